// Runs a shell command line and collects what it writes to its standard output.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vh::test {

struct RunResult {
  int status = -1;  // the exit code; -1 when the program did not exit by itself
  std::string out;  // what it wrote (add 2>&1 to the command for its stderr too)
};

inline RunResult RunShell(const std::string& command) {
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace vh::test

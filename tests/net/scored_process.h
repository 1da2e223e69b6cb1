// The real vexhollow-scored program (VH_SCORED), started as players start it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace vh::test {

// vexhollow-scored with the given arguments, its stdout on a pipe; stopped with SIGTERM.
class TScoredProcess {
 public:
  explicit TScoredProcess(std::vector<std::string> args) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    args.insert(args.begin(), VH_SCORED);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, VH_SCORED, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
  }
  ~TScoredProcess() {
    if (pid_ > 0) Stop();
    if (out_ >= 0) ::close(out_);
  }

  // The first line it prints, within a few seconds.
  std::string FirstLine() {
    std::string text;
    char c;
    while (text.find('\n') == std::string::npos) {
      pollfd waiting{out_, POLLIN, 0};
      if (::poll(&waiting, 1, 5000) <= 0 || ::read(out_, &c, 1) != 1) break;
      text += c;
    }
    return text;
  }
  // The address from "listening on http://127.0.0.1:PORT ...", or "".
  std::string Address() {
    const std::string line = FirstLine();
    const auto start = line.find("http://");
    if (start == std::string::npos) return {};
    return line.substr(start, line.find(' ', start) - start);
  }
  // SIGTERM, then its exit status (-1 when it did not end normally).
  int Stop() {
    ::kill(pid_, SIGTERM);
    return Wait();
  }
  // Its exit status once it ends by itself (-1 when it did not end normally).
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

}  // namespace vh::test

// vexhollow-sim: runs the real game headless from a script (docs/scenarios.md) and prints the
// game's state as JSON at the end.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "app/scenario.h"
#include "app/screen_table.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: vexhollow-sim [--workdir DIR] [--no-final-dump] [SCRIPT | -]\n"
               "Runs the game headless from DIR (default: the working directory), reading\n"
               "commands from SCRIPT or standard input; prints the final state as JSON.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  vh::TSessionOptions options;
  options.headless = true;
  std::string scriptPath = "-";
  bool finalDump = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--workdir") == 0 && i + 1 < argc) {
      options.workDir = argv[++i];
    } else if (std::strcmp(argv[i], "--no-final-dump") == 0) {
      finalDump = false;
    } else if (std::strcmp(argv[i], "--help") == 0 || (argv[i][0] == '-' && argv[i][1] != '\0')) {
      return Usage();
    } else {
      scriptPath = argv[i];
    }
  }

  try {
    vh::TGameSession session(options, vh::GameScreenTable());
    session.Form().FormCreate();
    vh::TScenario scenario(session, std::cout);
    if (scriptPath == "-") {
      scenario.Run(std::cin, "stdin");
    } else {
      std::ifstream script(scriptPath);
      if (!script) {
        std::fprintf(stderr, "vexhollow-sim: cannot open %s\n", scriptPath.c_str());
        return 1;
      }
      scenario.Run(script, scriptPath);
    }
    if (finalDump) std::cout << vh::DumpState(session.Form()) << '\n';
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexhollow-sim: %s\n", error.what());
    return 1;
  }
  return 0;
}

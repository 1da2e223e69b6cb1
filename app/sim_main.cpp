// vexhollow-sim: runs the real game headless from a script (docs/scenarios.md) and prints the
// game's state as JSON at the end.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/replay_file.h"
#include "app/scenario.h"
#include "app/screen_table.h"
#include "content/layout.h"
#include "platform/pictures.h"
#include "platform/signals.h"
#include "platform/system.h"

namespace {

// Asked for, the usage goes to standard output and the run ends well; after a mistake it goes
// to standard error with the reason, and the run ends with 2.
int Usage(const std::string& problem) {
  FILE* to = problem.empty() ? stdout : stderr;
  if (!problem.empty()) std::fprintf(stderr, "vexhollow-sim: %s\n", problem.c_str());
  std::fprintf(to,
               "usage: vexhollow-sim [--workdir DIR] [--no-final-dump] [--draw-every-tick]\n"
               "                     [--record FILE] [SCRIPT | FILE.vxr | -]\n"
               "Runs the game headless from DIR (default: the working directory), reading\n"
               "commands from SCRIPT or standard input; prints the final state as JSON.\n"
               "Frames are drawn only where a screenshot shows them, unless --draw-every-tick.\n"
               "A replay (a game the window recorded, such as last-game.vxr) is checked as it\n"
               "runs: the first state that differs from the recording stops it with exit 1.\n"
               "It reads and writes no Config.cfg. --record FILE records the game the script\n"
               "plays as a replay.\n");
  return problem.empty() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  vh::TSessionOptions options;
  options.headless = true;
  std::string scriptPath;
  bool finalDump = true;
  auto drawing = vh::TScenario::TDrawing::ForScreenshots;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--workdir") {
      if (i + 1 >= argc) return Usage("--workdir needs a folder");
      options.workDir = argv[++i];
    } else if (arg == "--no-final-dump") {
      finalDump = false;
    } else if (arg == "--record") {
      if (i + 1 >= argc) return Usage("--record needs a file");
      options.recordPath = argv[++i];
      options.recordHash = vh::PlayStateHash;
    } else if (arg == "--draw-every-tick") {
      drawing = vh::TScenario::TDrawing::EveryTick;
    } else if (arg == "--help" || arg == "-h") {
      return Usage("");
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option '" + arg + "'");
    } else if (!scriptPath.empty()) {
      return Usage("one script at a time: '" + scriptPath + "' and '" + arg + "' were both given");
    } else {
      scriptPath = arg;
    }
  }
  if (scriptPath.empty()) scriptPath = "-";

  // The script is opened before the game starts: a mistyped name must not leave a Config.cfg
  // written by a run that never happened.
  std::ifstream file;
  if (scriptPath != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(scriptPath, ec)) {
      std::fprintf(stderr, "vexhollow-sim: cannot open %s: it is a folder, not a script\n",
                   scriptPath.c_str());
      return 1;
    }
    file.open(scriptPath, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "vexhollow-sim: cannot open %s: %s\n", scriptPath.c_str(), std::strerror(errno));
      return 1;
    }
  }
  std::istream& script = scriptPath == "-" ? std::cin : file;
  // A replay brings the table and the name its game needs and must change no file: the
  // window's settings are neither read nor written.
  if (scriptPath != "-" && vh::IsReplayFile(scriptPath)) {
    options.readSettings = false;
    options.saveSettings = false;
  }
  const std::string scriptName = scriptPath == "-" ? "stdin" : scriptPath;

  vh::TPlatformScope platform;
  std::unique_ptr<vh::TGameSession> session;
  try {
    session = std::make_unique<vh::TGameSession>(options, vh::GameScreenTable());
    // Checked at start, as the game checks it.
    vh::TPictureList(session->Screen())
        .LoadFromFile(session->Form().PathOf(vh::layout::kGameArchive), vh::layout::kGameArchivePictures);
    session->Form().FormCreate();
    vh::TScenario scenario(*session, std::cout, drawing);
    scenario.Run(script, scriptName);
    if (script.bad()) throw std::runtime_error("cannot read " + scriptName);
    if (vh::StopRequested()) throw vh::TScenarioStopped(scriptName + ": stopped by a signal at its end");
    session->FinishRecording();
    if (finalDump) std::cout << vh::DumpState(session->Form()) << '\n';
  } catch (const vh::TReplayDiffers& differs) {
    std::fprintf(stderr, "%s\n", differs.what());
    if (finalDump && session) std::cout << vh::DumpState(session->Form()) << '\n' << std::flush;
    return 1;
  } catch (const vh::TScenarioStopped& stopped) {
    std::fprintf(stderr, "vexhollow-sim: %s\n", stopped.what());
    return vh::StopExitStatus();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexhollow-sim: %s\n", error.what());
    return vh::StopRequested() ? vh::StopExitStatus() : 1;
  }
  std::cout.flush();
  if (!std::cout) {
    std::fprintf(stderr, "vexhollow-sim: cannot write the state to standard output\n");
    return 1;
  }
  return 0;
}

// The game: a window on the desktop. Installed, it reads its data from the share folder beside
// the executable only and keeps Config.cfg in the player's own folder; a copy that is not
// installed runs from the folder that holds its Data/ and keeps Config.cfg there (app/paths.h).
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "app/paths.h"
#include "app/replay_file.h"
#include "app/scenario.h"
#include "app/screen_table.h"
#include "app/session.h"
#include "app/window_replay.h"
#include "content/layout.h"
#include "packaging/window_icon.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "platform/signals.h"
#include "platform/system.h"

namespace {

const char kUsage[] = "usage: vexhollow [--help] [--version] [--data DIR] [--record FILE] [--replay FILE]\n";

const char kHelp[] =
    "\n"
    "A top-down action game in endless catacombs.\n"
    "\n"
    "Walk with W A S D or the arrow keys, aim with the mouse and fire with the left button.\n"
    "P pauses, Escape asks whether to quit, F12 saves a screenshot.\n"
    "[ and ] make the sight slower and faster in play (1 to 20; 3, an eighth of the mouse, at\n"
    "first); the game keeps the speed in Settings.cfg as a line \"sight-speed = N\".\n"
    "A gamepad plays too: the left stick or the d-pad walks, the right stick aims, the right\n"
    "trigger fires, Start asks whether to quit, Back pauses; in the menus the left stick moves\n"
    "the pointer, A clicks and B goes back.\n"
    "\n"
    "Installed, the game reads Data/ and Music/ from its share folder only and keeps\n"
    "Config.cfg, Settings.cfg and screenshots in $XDG_CONFIG_HOME/vexhollow\n"
    "(~/.config/vexhollow). A copy that is not installed (a build, an unpacked copy) is\n"
    "started in the folder that holds its Data/ and keeps those files there.\n"
    "\n"
    "Every game is recorded, from Start Game to its end, in last-game.vxr in that same\n"
    "folder (the next game replaces it). Attach that file to a bug report: it lets us see\n"
    "the game exactly as it went. vexhollow --replay FILE shows a recorded game: Space or P\n"
    "pauses, N steps one tick while paused, F runs at 4x, Escape leaves.\n"
    "\n"
    "Options:\n"
    "  --data DIR       read Data/ and Music/ from DIR\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "  --record FILE    record each game in FILE instead of last-game.vxr\n"
    "  --replay FILE    show a recorded game in the window\n";

// Where the data is and where the player's files go; says once on stderr when settings
// cannot be saved.
vh::TSessionOptions LocateFiles(const std::optional<std::string>& dataDir) {
  vh::TPathEnvironment env;
  env.DataOverride = dataDir;
  env.WorkingDir = vh::WorkingFolder();
  // A working folder removed under the game still answers to "." (and has no Data/).
  if (env.WorkingDir.empty()) env.WorkingDir = ".";
  env.ExecutableDir = vh::ExecutableFolder();
  env.XdgConfigHome = vh::EnvironmentVariable("XDG_CONFIG_HOME");
  env.Home = vh::EnvironmentVariable("HOME");
  env.AccountHome = vh::AccountHomeFolder();
  const vh::TGamePaths paths =
      vh::ResolveGamePaths(env, [](const std::string& dir) { return vh::IsFolder(dir + "/Data"); });

  vh::TSessionOptions options;
  if (!paths.DataFound) {
    std::fprintf(stderr, "Vexhollow: %s\n", vh::DataSearchText(env).c_str());
    return options;
  }
  options.workDir = paths.DataDir;
  std::string why;
  if (!paths.UserDir) {
    // Nothing is written then; reading looks in the data folder, which has no Config.cfg.
    options.userDir = paths.DataDir;
    options.saveSettings = false;
    why = "there is no home folder (HOME is not set)";
  } else {
    options.userDir = *paths.UserDir;
    const std::string folder = paths.UserDir->empty() ? env.WorkingDir : *paths.UserDir;
    if (!vh::PrepareWritableFolder(folder, &why)) options.saveSettings = false;
  }
  if (!options.saveSettings) std::fprintf(stderr, "Vexhollow: settings will not be saved: %s\n", why.c_str());
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  // Options first: none of them opens a window.
  std::optional<std::string> dataDir;
  std::string recordPath, replayPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--data" || arg.starts_with("--data=")) {
      if (arg == "--data" && i + 1 >= argc) {
        std::fprintf(stderr, "vexhollow: --data needs a folder\n%s", kUsage);
        return 2;
      }
      dataDir = arg == "--data" ? std::string(argv[++i]) : std::string(arg.substr(7));
      if (dataDir->empty()) {
        std::fprintf(stderr, "vexhollow: --data needs a folder\n%s", kUsage);
        return 2;
      }
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("vexhollow %s\n", VEXHOLLOW_VERSION);
      return 0;
    }
    if ((arg == "--record" || arg == "--replay") && i + 1 < argc) {
      (arg == "--record" ? recordPath : replayPath) = argv[++i];
      continue;
    }
    if (arg == "--record" || arg == "--replay") {
      std::fprintf(stderr, "vexhollow: %s needs a file\n%sTry 'vexhollow --help' for more.\n", argv[i],
                   kUsage);
    } else {
      std::fprintf(stderr, "vexhollow: unknown option '%s'\n%sTry 'vexhollow --help' for more.\n", argv[i],
                   kUsage);
    }
    return 2;
  }
  if (!recordPath.empty() && !replayPath.empty()) {
    std::fprintf(stderr, "vexhollow: --record and --replay exclude each other\n%s", kUsage);
    return 2;
  }

  // Stop signals are ours before SDL starts; SDL is shut down on every way out of main.
  vh::TPlatformScope platform;
  std::unique_ptr<vh::TGameSession> session;
  try {
    vh::TSessionOptions options = LocateFiles(dataDir);
    options.windowIcon = vh::WindowIconPng();
    if (!replayPath.empty()) return vh::RunWindowReplay(replayPath, options);
    // Each game goes to the user folder's last-game.vxr; where that cannot be written, the game
    // ends with one line on stderr and nothing else is lost.
    options.recordPath =
        !recordPath.empty() ? recordPath : vh::LastGamePath(options.userDir.value_or(options.workDir));
    options.recordHash = vh::PlayStateHash;
    session = std::make_unique<vh::TGameSession>(options, vh::GameScreenTable());
  } catch (const std::exception& error) {
    // Without a display there is no message box to show; stderr is all there is.
    std::fprintf(stderr, "Vexhollow: %s\n", error.what());
    return 1;
  }
  try {
    session->Form().FormCreate();
    // Play loads the game archive only when it starts; it is checked at start, so that a damaged
    // or incomplete one is named before anyone can begin a game rather than when one begins,
    // but only once the splash is on screen: the first frame waits for nothing it does not show.
    vh::TGameSession& game = *session;
    session->Loop().AfterFirstFrame = [&game] {
      vh::TPictureList(game.Screen())
          .LoadFromFile(game.Form().PathOf(vh::layout::kGameArchive), vh::layout::kGameArchivePictures);
    };
    session->Loop().Run();
    session->FinishRecording();
  } catch (const std::exception& error) {
    // A stop signal closes the box at once; the clean-up is the same either way.
    vh::ShowMessage("Vexhollow", error.what());
    return vh::StopRequested() ? vh::StopExitStatus() : 1;
  }
  return vh::StopRequested() ? vh::StopExitStatus() : 0;
}

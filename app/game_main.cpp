// The game: a window on the desktop, built as the private library the front program opens
// (app/game_entry.h). Installed, it reads its data from the share folder beside the executable
// only and keeps Config.cfg in the player's own folder; a copy that is not installed runs from
// the folder that holds its Data/ and keeps Config.cfg there (app/paths.h).
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/game_entry.h"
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

// Where the data is and where the player's files go; says once on stderr when settings
// cannot be saved.
vh::TSessionOptions LocateFiles(const std::optional<std::string>& dataDir) {
  const vh::TPathEnvironment env = vh::SystemPathEnvironment(dataDir);
  const vh::TGamePaths paths = vh::ResolveSystemGamePaths(env);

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

// The front program has read the options already; they are read again here, where they are
// sure to be good, so the library needs nothing from the front but its arguments and the
// window it may already show.
int vexhollow_game_main(int argc, char** argv, const TEarlyWindowHandOver* early) {
  vh::TGameCommandLine commandLine;
  if (const std::optional<int> status = vh::ReadGameCommandLine(argc, argv, &commandLine)) return *status;
  const std::optional<std::string>& dataDir = commandLine.DataDir;
  const std::string& recordPath = commandLine.RecordPath;
  const std::string& replayPath = commandLine.ReplayPath;

  // Stop signals are ours before SDL starts; SDL is shut down on every way out of main.
  vh::TPlatformScope platform;
  std::unique_ptr<vh::TGameSession> session;
  try {
    vh::TSessionOptions options = LocateFiles(dataDir);
    options.windowIcon = vh::WindowIconPng();
    if (!replayPath.empty()) return vh::RunWindowReplay(replayPath, options);
    // The window the front already shows, when it made one, is the game's.
    if (early && early->window) {
      options.earlyWindow = early->window;
      options.earlyWindowAdopted = [early] { early->adopted(early->owner); };
      options.earlyWindowRefused = [&early] {
        early->refused(early->owner);
        early = nullptr;
      };
    }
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
    session->Loop().AfterFirstFrame = [&game, &early] {
      // The window's first picture was its background until now; the game repaints it itself.
      if (early && early->window) early->drawn(early->owner);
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

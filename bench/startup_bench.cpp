// Start-up. The game's own process answering --version (the front program alone), and opening
// the game's library: what the dynamic loader costs every start before the game's code runs. Then, in one
// process, from opening the display to the first frame on it (the splash): the session, the menu archive's
// check, the settings, the splash's pictures and the frame itself, on the headless software surface and, when
// a display is there, in a real window. Wall-clock times, since start-up is waited for; the machine's load
// shows in them, so compare builds side by side in one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen_table.h"
#include "app/session.h"

extern char** environ;

namespace {

// Runs the game with `arguments` until it exits with `expected`, output dropped. Without a
// display: SDL is asked for a video driver that does not exist, so no window ever opens.
void GameProcess(benchmark::State& state, std::vector<std::string> arguments, int expected) {
  std::vector<std::string> environment{"SDL_VIDEODRIVER=no-such-driver"};
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view text = *variable;
    if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
        !text.starts_with("SDL_VIDEODRIVER="))
      environment.emplace_back(text);
  }
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  arguments.insert(arguments.begin(), VEXHOLLOW_GAME);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != expected) {
      state.SkipWithError("the game did not end as expected");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
}

// The front program alone: no game library is opened.
void BM_VersionProcess(benchmark::State& state) { GameProcess(state, {"--version"}, 0); }
BENCHMARK(BM_VersionProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The front program, the game's library with its ~70 libraries, and the game up to where it
// opens the display (there is none: it ends with status 1).
void BM_GameLibraryProcess(benchmark::State& state) {
  GameProcess(state, {"--data", "/nonexistent/vexhollow-bench"}, 1);
}
BENCHMARK(BM_GameLibraryProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: a window on $DISPLAY (skipped without one); 0: the headless surface. The window runs
// first: a headless display keeps SDL on its dummy driver for the rest of the process.
void BM_StartToFirstFrame(benchmark::State& state) {
  const bool window = state.range(0) == 1;
  if (window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  vh::TSessionOptions options;
  options.headless = true;  // the scripted clock and input: nothing but the start is timed
  options.headlessInWindow = window;
  options.workDir = std::filesystem::path(VEXHOLLOW_MENU_ARCHIVE).parent_path().parent_path().string();
  options.readSettings = options.saveSettings = false;
  options.sound = vh::TSessionOptions::Sound::Silent;
  for (auto _ : state) {
    try {
      auto session = std::make_unique<vh::TGameSession>(options, vh::GameScreenTable());
      session->Form().FormCreate();
      session->Loop().Start();
      session->Loop().RunOnce(false);
      if (session->Screen().FramesShown() == 0) {
        state.SkipWithError("the first pass drew no frame");
        break;
      }
      state.PauseTiming();  // closing the window is not part of the start
      session.reset();
      state.ResumeTiming();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
}
BENCHMARK(BM_StartToFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();

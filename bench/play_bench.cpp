// Play at level 1 with its monsters, on the real main window with the game's pictures on the
// headless software renderer: one tick of play without drawing (every sprite's move and
// collision pass, the game frame's portal and position steps, the purge) and one whole frame
// tick with drawing, the texts and the present. Compare the medians with the 36 ms tick.
// Then the same frame while the hero walks, monsters turning after him, drawn in a window of
// SDL's in-memory video driver: the window's own surface format and drawing path (as on an X
// server), without the display server's share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "app/session.h"
#include "screens/play_state.h"

namespace vh {
namespace {

class PlayRig {
 public:
  explicit PlayRig(bool walkInWindow = false) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dir_ = std::filesystem::temp_directory_path() / ("vexhollow-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_ / "Data");
    for (const char* archive : {VEXHOLLOW_MENU_ARCHIVE, VEXHOLLOW_MAIN_ARCHIVE}) {
      std::filesystem::copy_file(archive, dir_ / "Data" / std::filesystem::path(archive).filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    TSessionOptions options;
    options.headless = true;
    options.headlessInWindow = walkInWindow;
    options.workDir = dir_.string();
    options.saveSettings = false;
    session_ = std::make_unique<TGameSession>(options, GameScreenTable());
    session_->Form().FormCreate();
    scenario_ = std::make_unique<TScenario>(*session_, out_);
    // Start Game from the main menu, then past the banner until the monsters have come: the
    // hero stands still and protected.
    std::istringstream script(
        std::string("tick 112\nmouse move 600 140\ntick\nmouse down left\nmouse up left\n"
                    "mouse move 600 200\n") +
        (walkInWindow ? "key down D\n" : "") + "tick 300\n");
    scenario_->Run(script);
  }
  ~PlayRig() {
    scenario_.reset();
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TMainForm& Form() { return session_->Form(); }
  // The clock and the monster timer go on as in play, so spawning keeps the monsters coming
  // however many ticks the benchmark runs.
  void Time() {
    session_->Manual()->Advance(36);
    Form().Timer_Monster.Poll(session_->Manual()->NowMs());
  }

 private:
  std::filesystem::path dir_;
  std::ostringstream out_;
  std::unique_ptr<TGameSession> session_;
  std::unique_ptr<TScenario> scenario_;
};

PlayRig& Rig() {
  static PlayRig rig;
  return rig;
}

PlayRig& WalkRig() {
  static PlayRig rig(true);
  return rig;
}

void Report(benchmark::State& state, TMainForm& form) {
  state.counters["sprites"] = form.SpriteEngine.ChildCount();
  state.counters["monsters"] = WorldOf(form).MonsterCount();
  state.counters["shown"] = static_cast<double>(form.SpriteEngine.Surface()->FramesShown());
}

void BM_PlayTickWithoutDrawing(benchmark::State& state) {
  PlayRig& rig = Rig();
  TMainForm& form = rig.Form();
  Display* surface = form.SpriteEngine.Surface();
  form.SpriteEngine.SetSurface(nullptr);  // DrawAll and the texts draw nothing
  const TScreenHandlers& play = form.Screens().Screens[ScreenGame];
  for (auto _ : state) {
    WorldOf(form).Health = 100;  // whatever a fire does, play goes on
    rig.Time();
    play.Frame(form.Context(), TFrame{1, 600, 200});
  }
  form.SpriteEngine.SetSurface(surface);
  Report(state, form);
}
// A fixed number of ticks: the world changes as it runs (fires break out, monsters come and go),
// so every run measures the same stretch of play.
BENCHMARK(BM_PlayTickWithoutDrawing)->Unit(benchmark::kMicrosecond)->Iterations(500);

// Whole frame ticks of the rig's play.
void FrameTicks(benchmark::State& state, PlayRig& rig) {
  TMainForm& form = rig.Form();
  for (auto _ : state) {
    WorldOf(form).Health = 100;
    rig.Time();
    form.DXTimerTimer(1);
  }
  Report(state, form);
}

void BM_PlayFrameTick(benchmark::State& state) { FrameTicks(state, Rig()); }
BENCHMARK(BM_PlayFrameTick)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_PlayWalkFrameInWindow(benchmark::State& state) { FrameTicks(state, WalkRig()); }
// Long enough for the walk to cross several screens of floor.
BENCHMARK(BM_PlayWalkFrameInWindow)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace
}  // namespace vh

BENCHMARK_MAIN();

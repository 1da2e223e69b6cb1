// Replays: how fast the runner replays each golden game (overall, and in its slowest 100 ticks
// of play, the peak load; a window with a level change, which composes a new floor, is counted
// apart), and what recording costs a tick of play, side by side with the same play unrecorded.
// Times are the process's CPU time: the shared machine's load would swamp wall-clock times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "screens/play_state.h"

namespace {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

std::string RunDir() {
  return std::filesystem::path(VEXHOLLOW_MENU_ARCHIVE).parent_path().parent_path().string();
}

std::unique_ptr<vh::TGameSession> Session(const std::string& record) {
  vh::TSessionOptions options;
  options.headless = true;
  options.workDir = RunDir();
  options.readSettings = options.saveSettings = false;
  options.recordPath = record;
  options.recordHash = vh::PlayStateHash;
  auto session = std::make_unique<vh::TGameSession>(options, vh::GameScreenTable());
  session->Form().FormCreate();
  return session;
}

void BM_ReplayGoldenGame(benchmark::State& state, const char* name) {
  std::ifstream file(std::string(VEXHOLLOW_GAMES_DIR) + "/" + name + ".vxr", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  double slowestWindow = 0;  // CPU seconds for 100 ticks of play on one level
  double slowestChange = 0;  // ... for 100 ticks with a level change
  uint64_t ticks = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto session = Session("");
    std::ostringstream out;
    vh::TScenario scenario(*session, out, vh::TScenario::TDrawing::ForScreenshots);
    vh::TMainForm& form = session->Form();
    uint64_t windowStart = form.TickCount();
    int32_t windowLevel = WorldOf(form).Level();
    double windowAt = CpuSeconds();
    scenario.BeforeClockMoves = [&](uint64_t) {
      if (form.TickCount() < windowStart + 100) return;
      const double now = CpuSeconds();
      double& slowest = WorldOf(form).Level() == windowLevel ? slowestWindow : slowestChange;
      slowest = std::max(slowest, now - windowAt);
      windowStart = form.TickCount();
      windowLevel = WorldOf(form).Level();
      windowAt = now;
    };
    std::istringstream in(text);
    const uint64_t before = form.TickCount();
    const double start = CpuSeconds();
    scenario.Run(in, name);
    const double spent = CpuSeconds() - start;
    state.SetIterationTime(spent);
    seconds += spent;
    ticks += form.TickCount() - before;
  }
  state.counters["ticks_per_s"] = static_cast<double>(ticks) / seconds;
  state.counters["peak_ticks_per_s"] = 100 / slowestWindow;
  state.counters["level_change_ticks_per_s"] = slowestChange > 0 ? 100 / slowestChange : 0;
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK_CAPTURE(BM_ReplayGoldenGame, short, "short")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayGoldenGame, boss, "boss")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayGoldenGame, gameover, "gameover")->UseManualTime()->Unit(benchmark::kMillisecond);

// The state hash a recording carries every 100 ticks, of the boss game's last state.
void BM_PlayStateHash(benchmark::State& state) {
  std::ifstream file(std::string(VEXHOLLOW_GAMES_DIR) + "/boss.vxr", std::ios::binary);
  auto session = Session("");
  std::ostringstream out;
  vh::TScenario scenario(*session, out, vh::TScenario::TDrawing::ForScreenshots);
  scenario.Run(file, "boss.vxr");
  for (auto _ : state) benchmark::DoNotOptimize(vh::PlayStateHash(session->Form()));
  state.counters["sprites"] = session->Form().SpriteEngine.SpriteCount;
}
BENCHMARK(BM_PlayStateHash)->Unit(benchmark::kMicrosecond);

// 2000 ticks of play with walking, aiming and a click every few ticks; recorded or not.
void BM_PlayTicks(benchmark::State& state) {
  const bool recorded = state.range(0) != 0;
  const std::string record = (std::filesystem::temp_directory_path() / "vh_bench_replay.vxr").string();
  std::string script = "tick 112\nmouse move 400 300\nkey press Return\n";
  for (int i = 0; i < 500; ++i) {
    script += std::string("key ") + (i % 40 < 20 ? "down D\n" : "up D\n");
    script += "mouse move " + std::to_string(300 + i % 200) + " " + std::to_string(200 + i % 150) + "\n";
    script += "mouse down left\nmouse up left\ntick 4\n";
  }
  uint64_t ticks = 0;
  for (auto _ : state) {
    auto session = Session(recorded ? record : "");
    std::ostringstream out;
    vh::TScenario scenario(*session, out, vh::TScenario::TDrawing::EveryTick);
    std::istringstream in(script);
    const uint64_t before = session->Form().TickCount();
    const double start = CpuSeconds();
    scenario.Run(in);
    session->FinishRecording();
    state.SetIterationTime(CpuSeconds() - start);
    ticks += session->Form().TickCount() - before;
  }
  state.counters["ns_per_tick"] = benchmark::Counter(
      static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove(record);
}
BENCHMARK(BM_PlayTicks)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

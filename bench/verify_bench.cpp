// Checking results by replaying their games (net/scored/replay_check.h): what one check costs,
// per minute of play and per verified result, in wall time and in CPU time of the service
// itself and of the replay it runs.
//
//   build/bench/vh_bench_verify --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "net/recording_upload.h"
#include "net/score_protocol.h"
#include "net/scored/replay_check.h"
#include "net/scored/service.h"
#include "net/scored/sqlite_store.h"
#include "store/text_encoding.h"
#include "tests/net/sent_game.h"

namespace {

int64_t Ticks(const std::string& recording) {
  return std::stoll(recording.substr(recording.rfind("end ") + 4));
}

double CpuSeconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

vh::TReplayCheckOptions CheckOptions() {
  vh::TReplayCheckOptions options;
  options.Simulator = VEXHOLLOW_SIM;
  options.GameData = VEXHOLLOW_RUN_DIR;
  options.Version = VEXHOLLOW_VERSION;
  return options;
}

// One replay of a golden game by the runner in its child process: the work of one check.
void BM_Replay(benchmark::State& state, const std::string& recording) {
  const vh::TReplayCheck check(CheckOptions());
  const vh::TScoreRow row{0, "BOT", 410, "", 0};
  const double playMinutes = static_cast<double>(Ticks(recording)) * 0.036 / 60;
  double replayCpu = 0, wall = 0;
  for (auto _ : state) {
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(check.Check(recording, row));
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    replayCpu += CpuSeconds(RUSAGE_CHILDREN) - before;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["play_min"] = playMinutes;
  state.counters["wall_s_per_play_min"] = wall / n / playMinutes;
  state.counters["replay_cpu_s_per_play_min"] = replayCpu / n / playMinutes;
}
BENCHMARK_CAPTURE(BM_Replay, gameover, vh::test::SentGoldenGameOver())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Replay, boss, vh::test::ReadWholeFile(VEXHOLLOW_GAMES_DIR "/boss.vxr"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A whole verified result through the service: the version check, the submission, the
// recording taken (expanded, looked at, stored), its replay by the worker, the row marked. The
// CPU of the service's own process and of the replay it ran, per result.
void BM_VerifiedResult(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "vh_bench_verify_XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  double serviceCpu = 0, replayCpu = 0;
  {
    vh::SqliteScoreStore store(folder + "/scores.sqlite");
    vh::TScoreServiceOptions options;
    options.Replays = CheckOptions();
    options.RecordingsPerMinute = 0;
    vh::TScoreService service(store, options);
    const std::string compressed = vh::CompressRecording(vh::test::SentGoldenGameOver());
    for (auto _ : state) {
      const double self = CpuSeconds(RUSAGE_SELF), children = CpuSeconds(RUSAGE_CHILDREN);
      const std::string p = vh::EchoValue(service.HandleScript({{"version", ""}, {"prg", "Vexhollow"}}).Body);
      service.HandleScript({{"hs", ""},
                            {"prg", "Vexhollow"},
                            {"inf", vh::EncodeText(vh::BuildScoreMessage({"BOT", 410, 'V', p, ""}))}});
      const auto taken = service.TakeRecording({{"p", p}}, compressed, "127.0.0.1");
      if (taken.Status != 202) state.SkipWithError(taken.Body.c_str());
      // Waiting costs next to nothing: a look at the newest row every 10 ms.
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        bool done = true;
        for (const auto& row : store.ListRows(0, 1000, false))
          done = done && row.Verification != vh::CheckingText;
        if (done) break;
      }
      serviceCpu += CpuSeconds(RUSAGE_SELF) - self;
      replayCpu += CpuSeconds(RUSAGE_CHILDREN) - children;
    }
    if (store.ListRows(0, 1000, true).size() != static_cast<std::size_t>(state.iterations()))
      state.SkipWithError("a result was not verified");
  }
  std::filesystem::remove_all(folder);
  const double n = static_cast<double>(state.iterations());
  state.counters["service_cpu_ms"] = serviceCpu / n * 1000;
  state.counters["replay_cpu_ms"] = replayCpu / n * 1000;
  state.counters["per_core_hour"] = 3600 / ((serviceCpu + replayCpu) / n);
}
BENCHMARK(BM_VerifiedResult)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

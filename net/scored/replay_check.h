// The check of a submitted result against the recording of its game: the game's own headless
// playback (vexhollow-sim) replays the recording in a child process under limits, and the
// state it comes to must be the game over whose result was submitted.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "net/scored/score_store.h"

namespace vh {

struct TReplayCheckOptions {
  std::string Simulator;      // the vexhollow-sim to run
  std::string GameData;       // the folder holding the game's Data/ and Music/
  std::string TempRoot;       // where each replay's own folder is made; "" is $TMPDIR or /tmp
  std::string Version;        // the game version this service checks
  int64_t MaxTicks = 120000;  // the longest game taken (over an hour of play)
  // The child's limits. A minute of play replays in well under a second of CPU.
  int CpuSeconds = 120;
  int WallSeconds = 180;
  uint64_t AddressSpaceBytes = uint64_t{2} << 30;  // 0: none (a sanitizer's shadow needs terabytes)
  uint64_t FileSizeBytes = 16u << 20;
  std::size_t MaxOutputBytes = 4u << 20;  // the final dump
};

// How a check ended: its text is the row's verification ("verified", "failed (why)",
// "unverified (why)").
struct TReplayVerdict {
  enum class TKind { Verified, Failed, Unverified };
  TKind Kind = TKind::Unverified;
  std::string Why;
  std::string Text() const;
};

// What can be told from the recording's text alone, before anything runs: its version (another
// version: unverified) and its end (missing: cut short; more ticks than MaxTicks: refused).
// nullopt when it is worth replaying.
std::optional<TReplayVerdict> PrecheckRecording(const std::string& recording,
                                                const TReplayCheckOptions& options);

// How the child is kept off the network: "a network namespace of its own" when the system lets
// this process make one, else "an empty environment only" (and why). Found once, by trying.
const std::string& ReplayIsolation();

class TReplayCheck {
 public:
  explicit TReplayCheck(TReplayCheckOptions options) : options_(std::move(options)) {}

  // Replays `recording` for the result `row` and judges it: verified when the replay ends on
  // the game-over screen with the row's score, the row's name in its name box and the send mark
  // ticked. A replay that differs or a recording that is not one fails; a child that is killed,
  // runs out of time or cannot be run leaves the row unverified. `stopping` is looked at while
  // the child runs: true kills it (the service is stopping).
  TReplayVerdict Check(const std::string& recording, const TScoreRow& row,
                       const std::atomic<bool>* stopping = nullptr) const;

  const TReplayCheckOptions& Options() const { return options_; }

 private:
  TReplayCheckOptions options_;
};

}  // namespace vh

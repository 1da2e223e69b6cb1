// The service's checks of recordings: a bounded queue and worker threads that replay each game
// (TReplayCheck) and mark its row. Nothing here runs on an HTTP thread but the queueing, which
// never waits for a check.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/scored/replay_check.h"
#include "net/scored/score_store.h"

namespace vh {

struct TVerifyJob {
  int64_t Id = 0;         // the row
  TScoreRow Row;          // as submitted
  std::string Recording;  // expanded
};

class TVerifier {
 public:
  // `capacity`: jobs waiting at most (beyond them, recordings are refused); `workers`: checks
  // at a time.
  TVerifier(ScoreStore& store, TReplayCheck check, int capacity, int workers);
  // Stops: a replay under way is killed, and its row and the rows still waiting are marked
  // unverified.
  ~TVerifier();
  TVerifier(const TVerifier&) = delete;
  TVerifier& operator=(const TVerifier&) = delete;

  // A place in the queue for one job, or false when it is full. Submit or Cancel follows.
  bool Reserve();
  void Cancel();
  void Submit(TVerifyJob job);

  const TReplayCheck& Check() const { return check_; }

 private:
  void Work();
  void Mark(int64_t id, const std::string& verification);

  ScoreStore& store_;
  TReplayCheck check_;
  const int capacity_;
  std::mutex mutex_;  // guards the queue and the reservations
  std::condition_variable wake_;
  std::deque<TVerifyJob> queue_;
  int reserved_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace vh

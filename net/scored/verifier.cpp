/*
 * Worker threads take jobs from a deque guarded by mutex_, replay each with TReplayCheck and store
 * the verdict text through ScoreStore::SetVerification. A caller first calls Reserve, then Submit
 * or Cancel, so queued jobs plus open reservations stay within capacity_. The destructor stops the
 * workers and marks every job left in the queue unverified.
 */
#include "net/scored/verifier.h"

#include <chrono>
#include <iostream>

namespace vh {

TVerifier::TVerifier(ScoreStore& store, TReplayCheck check, int capacity, int workers)
    : store_(store), check_(std::move(check)), capacity_(std::max(1, capacity)) {
  // Zero or negative counts become 1, so at least one worker always runs.
  for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { Work(); });
}

TVerifier::~TVerifier() {
  // The same flag is handed to each running check, which watches it to stop a replay under way.
  stopping_ = true;
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
  // Runs after every worker has joined, so no other thread touches queue_ here.
  for (const auto& job : queue_)
    Mark(job.Id, std::string(UnverifiedText) + " (the service stopped before checking it)");
}

bool TVerifier::Reserve() {
  std::lock_guard lock(mutex_);
  // Reservations count against capacity: with capacity 4, three queued jobs and one reservation,
  // the next Reserve fails.
  if (stopping_ || static_cast<int>(queue_.size()) + reserved_ >= capacity_) return false;
  ++reserved_;
  return true;
}

void TVerifier::Cancel() {
  std::lock_guard lock(mutex_);
  --reserved_;
}

void TVerifier::Submit(TVerifyJob job) {
  {
    std::lock_guard lock(mutex_);
    --reserved_;
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void TVerifier::Mark(int64_t id, const std::string& verification) {
  // A store failure is logged, not thrown, so neither a worker thread nor the destructor ends on
  // it.
  try {
    store_.SetVerification(id, verification);
  } catch (const std::exception& error) {
    std::cerr << "vexhollow-scored: the check of result " << id << " could not be stored: " << error.what()
              << std::endl;
  }
}

void TVerifier::Work() {
  for (;;) {
    TVerifyJob job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Leaves at once when stopping, even with jobs still queued; the destructor marks those.
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    const auto started = std::chrono::steady_clock::now();
    const TReplayVerdict verdict = check_.Check(job.Recording, job.Row, &stopping_);
    // Elapsed time in seconds, logged as whole milliseconds: 1.2345 s logs 1234 ms.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Mark(job.Id, verdict.Text());
    std::cerr << "vexhollow-scored: result " << job.Id << " (" << job.Row.Name << ", " << job.Row.Score
              << "): " << verdict.Text() << " in " << static_cast<int>(seconds * 1000) << " ms" << std::endl;
  }
}

}  // namespace vh

#include "platform/timers.h"

#include <limits>

namespace vh {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

// ---- TDXTimer ----

void TDXTimer::SetEnabled(bool on, uint64_t nowMs) {
  if (on && !enabled_) {
    lastTick_ = nowMs;
    nextDue_ = nowMs + (Interval > 0 ? Interval : 1);
    ticked_ = false;
  }
  enabled_ = on;
}

void TDXTimer::FirstTickNow(uint64_t nowMs) {
  if (enabled_ && !ticked_ && nowMs < nextDue_) nextDue_ = nowMs;
}

void TDXTimer::SetActive(bool on, uint64_t nowMs) {
  if (on && !active_) {
    // The time spent inactive is not lag: the world stood still and resumes where it was.
    lastTick_ = nowMs;
    nextDue_ = nowMs + (Interval > 0 ? Interval : 1);
  }
  active_ = on;
}

int TDXTimer::Poll(uint64_t nowMs) {
  if (!enabled_ || !active_ || nowMs < nextDue_) return 0;
  const uint64_t interval = Interval > 0 ? static_cast<uint64_t>(Interval) : 1;
  uint64_t lag = (nowMs - lastTick_) / interval;
  lastTick_ = nowMs;
  ticked_ = true;
  // Keep to the schedule, so a tick that came a little late does not push every later one;
  // a whole interval behind, the lag count has accounted for the lost time: start afresh
  // rather than firing a burst of catch-up ticks.
  nextDue_ += interval;
  if (nextDue_ <= nowMs) nextDue_ = nowMs + interval;
  return lag < 1 ? 1 : static_cast<int>(lag);
}

uint64_t TDXTimer::NextDue() const { return enabled_ && active_ ? nextDue_ : kNever; }

// ---- TTimer ----

void TTimer::SetEnabled(bool on, uint64_t nowMs) {
  if (on && !enabled_) nextDue_ = nowMs + (interval_ > 0 ? interval_ : 0);
  enabled_ = on;
}

void TTimer::SetInterval(int ms, uint64_t nowMs) {
  if (ms == interval_) return;
  interval_ = ms;
  if (enabled_) nextDue_ = nowMs + (interval_ > 0 ? interval_ : 0);
}

bool TTimer::Poll(uint64_t nowMs) {
  if (!enabled_ || interval_ <= 0 || nowMs < nextDue_) return false;
  const uint64_t interval = static_cast<uint64_t>(interval_);
  nextDue_ += interval;
  if (nextDue_ <= nowMs) nextDue_ = nowMs + interval;  // at most once per pass, no bursts
  if (OnTimer) OnTimer();
  return true;
}

uint64_t TTimer::NextDue() const { return enabled_ && interval_ > 0 ? nextDue_ : kNever; }

}  // namespace vh

// The millisecond clock the whole game reads. The real one follows the system; the manual one
// only moves when told, which makes a scripted run replay the same way every time.
#pragma once

#include <cstdint>

namespace vh {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowMs() const = 0;
  // Blocks the calling thread for ms milliseconds (a manual clock just moves on).
  virtual void SleepMs(uint32_t ms) = 0;
};

// Milliseconds since the program started (SDL_GetTicks64).
class RealClock final : public Clock {
 public:
  uint64_t NowMs() const override;
  void SleepMs(uint32_t ms) override;
};

// The real clock read once per loop pass: every reading within a pass (the events, the timers,
// the frame tick) sees the same millisecond, so a recording that keeps the pass's time replays
// exactly. Between passes (the loop's wait) it follows its source.
class PassClock final : public Clock {
 public:
  explicit PassClock(Clock& source) : source_(source) {}
  uint64_t NowMs() const override { return held_ ? now_ : source_.NowMs(); }
  // A sleep inside a pass moves the pass's time on by just that much, as a manual clock does.
  void SleepMs(uint32_t ms) override {
    source_.SleepMs(ms);
    if (held_) now_ += ms;
  }
  void BeginPass() {
    now_ = source_.NowMs();
    held_ = true;
  }
  void EndPass() { held_ = false; }

 private:
  Clock& source_;
  uint64_t now_ = 0;
  bool held_ = false;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(uint64_t startMs = 1000) : now_(startMs) {}
  uint64_t NowMs() const override { return now_; }
  void SleepMs(uint32_t ms) override { now_ += ms; }
  void Advance(uint64_t ms) { now_ += ms; }
  void Set(uint64_t ms) { now_ = ms; }

 private:
  uint64_t now_;
};

}  // namespace vh

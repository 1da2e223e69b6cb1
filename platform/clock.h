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

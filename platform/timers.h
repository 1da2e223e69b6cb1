// The frame timer and the interval timers, driven by the main loop from one clock.
#pragma once

#include <cstdint>
#include <functional>

namespace vh {

// Ticks whenever at least Interval ms have passed since the previous tick, with
// LagCount = elapsed / Interval (at least 1); only while enabled and the application is active.
// Due times are scheduled against a target so ticks do not drift.
class TDXTimer {
 public:
  // Everything that decides when the next ticks come and with what lag: a recording keeps it
  // at its start and a replay puts it back.
  struct TState {
    bool enabled = false, ticked = false, active = true;
    uint64_t lastTick = 0, nextDue = 0;
  };
  TState State() const { return {enabled_, ticked_, active_, lastTick_, nextDue_}; }
  void Restore(const TState& s) {
    enabled_ = s.enabled;
    ticked_ = s.ticked;
    active_ = s.active;
    lastTick_ = s.lastTick;
    nextDue_ = s.nextDue;
  }

  int Interval = 36;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on, uint64_t nowMs);
  void SetActive(bool on, uint64_t nowMs);
  // Lag count of the tick due at nowMs, or 0 when none is due. Consumes the tick.
  int Poll(uint64_t nowMs);
  // Time of the next tick; UINT64_MAX when the timer cannot tick.
  uint64_t NextDue() const;
  // Makes the next tick due at nowMs if none has come since the timer was enabled: the first
  // tick has no previous one to keep its distance from, and until it comes there is nothing
  // on screen. Later ticks keep the interval from then on.
  void FirstTickNow(uint64_t nowMs);

 private:
  bool enabled_ = false;
  bool ticked_ = false;
  bool active_ = true;
  uint64_t lastTick_ = 0;
  uint64_t nextDue_ = 0;
};

// An interval timer: fires every Interval ms while enabled, from the loop between ticks.
// Enabling it or changing the interval starts a new period, as window timers do.
class TTimer {
 public:
  explicit TTimer(int intervalMs = 1000) : interval_(intervalMs) {}
  std::function<void()> OnTimer;

  // Its phase, for recordings (see TDXTimer::TState).
  struct TState {
    bool enabled = false;
    int interval = 0;
    uint64_t nextDue = 0;
  };
  TState State() const { return {enabled_, interval_, nextDue_}; }
  void Restore(const TState& s) {
    enabled_ = s.enabled;
    interval_ = s.interval;
    nextDue_ = s.nextDue;
  }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on, uint64_t nowMs);
  int Interval() const { return interval_; }
  void SetInterval(int ms, uint64_t nowMs);
  // Fires OnTimer once if due at nowMs; returns whether it fired.
  bool Poll(uint64_t nowMs);
  uint64_t NextDue() const;  // UINT64_MAX when disabled

 private:
  bool enabled_ = false;
  int interval_;
  uint64_t nextDue_ = 0;
};

}  // namespace vh

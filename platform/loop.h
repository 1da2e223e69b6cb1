// The main loop: one thread. Each pass hands pending events to the application, fires due
// interval timers, and calls the frame tick when due; between ticks it waits for events or the
// next due time instead of spinning.
#pragma once

#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/timers.h"

namespace vh {

class TDXInput;

class TMainLoop {
 public:
  TMainLoop(Clock& clock, EventSource& events, TDXTimer& frameTimer);

  void AddTimer(TTimer* timer);

  std::function<void(const InputEvent&)> OnEvent;  // keys, mouse, window events
  std::function<void(int lagCount)> OnTick;        // the frame tick
  std::function<void()> OnActivate;                // the application gained focus
  std::function<void()> OnDeactivate;              // ... lost it
  // Called at the end of every pass that was not ended by Terminate: the lag count of the frame
  // tick it ran (0: none) and whether an interval timer fired. Recording keeps what it needs.
  std::function<void(int lagCount, bool timerFired)> OnPassEnd;
  // Called once, at the end of the first pass whose frame tick ran (after OnPassEnd, before the
  // wait): work the first frame need not wait for, done before any later input is taken. What
  // it throws leaves the loop, as a throwing tick does.
  std::function<void()> AfterFirstFrame;
  // When set, held for the whole pass (events, timers, tick) and let go for the wait.
  PassClock* PassTime = nullptr;
  // When set, key events keep its held keys up to date, and losing focus releases them all.
  TDXInput* Input = nullptr;

  // One pass: events, then due timers, then the tick if due. With wait set, then sleeps until
  // the next due time or the next event (not at all when something is due already). Activate/Deactivate
  // events also start and stop the frame timer (SetActive); a Quit event terminates the loop after OnEvent.
  void RunOnce(bool wait);
  // The loop's start: the first frame tick is due at once (TDXTimer::FirstTickNow), not one
  // interval later. Run calls it; a caller making its own passes calls it before the first.
  void Start();
  // Start, then passes until Terminate.
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // The clock's time when the current (or last) pass began.
  uint64_t PassStartMs() const { return passStart_; }

 private:
  Clock& clock_;
  EventSource& events_;
  TDXTimer& frameTimer_;
  std::vector<TTimer*> timers_;
  bool terminated_ = false;
  uint64_t passStart_ = 0;
};

}  // namespace vh

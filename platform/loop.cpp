#include "platform/loop.h"

#include <algorithm>
#include <limits>

#include "platform/input.h"

namespace vh {

namespace {
// Inactive, nothing is due; waking now and then costs nothing and bounds any surprise.
constexpr uint64_t kIdleWaitMs = 100;
}  // namespace

TMainLoop::TMainLoop(Clock& clock, EventSource& events, TDXTimer& frameTimer)
    : clock_(clock), events_(events), frameTimer_(frameTimer) {}

void TMainLoop::AddTimer(TTimer* timer) {
  if (timer && std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) {
    timers_.push_back(timer);
  }
}

void TMainLoop::RunOnce(bool wait) {
  if (PassTime) PassTime->BeginPass();
  struct EndPass {
    PassClock* clock;
    ~EndPass() {
      if (clock) clock->EndPass();
    }
  } endPass{PassTime};
  passStart_ = clock_.NowMs();
  InputEvent e;
  while (!terminated_ && events_.Poll(e)) {
    switch (e.kind) {
      case EventKind::Activate: frameTimer_.SetActive(true, clock_.NowMs()); break;
      case EventKind::Deactivate:
        frameTimer_.SetActive(false, clock_.NowMs());
        if (Input) Input->ReleaseAll();
        break;
      case EventKind::KeyDown:
        if (Input) Input->KeyDown(e.key);
        break;
      case EventKind::KeyUp:
        if (Input) Input->KeyUp(e.key);
        break;
      case EventKind::Quit: terminated_ = true; break;
      default: break;
    }
    if (OnEvent) OnEvent(e);
    if (e.kind == EventKind::Activate && OnActivate) OnActivate();
    if (e.kind == EventKind::Deactivate && OnDeactivate) OnDeactivate();
  }
  if (terminated_) return;

  // Interval timers, each at most once per pass, all before the tick and never inside it.
  const uint64_t now = clock_.NowMs();
  bool timerFired = false;
  for (size_t i = 0; i < timers_.size() && !terminated_; ++i) {
    timerFired = timers_[i]->Poll(now) || timerFired;
  }
  if (terminated_) return;

  const int lag = frameTimer_.Poll(clock_.NowMs());
  if (lag > 0 && OnTick) OnTick(lag);
  if (OnPassEnd && !terminated_) OnPassEnd(lag, timerFired);
  if (PassTime) PassTime->EndPass();
  if (lag > 0 && AfterFirstFrame && !terminated_) {
    // Cleared first: it runs once even when it throws or sets itself again.
    std::function<void()> afterFirst = std::move(AfterFirstFrame);
    AfterFirstFrame = nullptr;
    afterFirst();
  }

  // Even after work the pass ends in the wait: it returns at once when events came in
  // meanwhile, and a pass of its own just to look for them would ask the window system twice.
  if (!wait || terminated_) return;
  const uint64_t nextTick = frameTimer_.NextDue();
  const bool ticking = nextTick != std::numeric_limits<uint64_t>::max();
  uint64_t due = nextTick;
  for (TTimer* t : timers_) due = std::min(due, t->NextDue());
  uint64_t at = clock_.NowMs();
  uint64_t timeout = due == std::numeric_limits<uint64_t>::max() ? kIdleWaitMs : due > at ? due - at : 0;
  if (timeout == 0) return;
  const int ms = static_cast<int>(std::min<uint64_t>(timeout, 1000));
  // While frames tick, input that comes in meanwhile is taken at the next pass, still before
  // the tick that shows what it did: waking for each event of a moving mouse or of a held
  // key's repeats would cost a round of system calls and a switch of threads each.
  if (ticking) {
    events_.Sleep(ms);
  } else {
    events_.Wait(ms);
  }
}

void TMainLoop::Start() { frameTimer_.FirstTickNow(clock_.NowMs()); }

void TMainLoop::Run() {
  Start();
  while (!terminated_) RunOnce(true);
}

}  // namespace vh

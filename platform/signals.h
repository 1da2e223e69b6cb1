// SIGINT and SIGTERM ask the program to end. Nothing is torn down inside the signal handler:
// the main loop and the scenario runner look at the request between passes and end the way
// they always end, so a signal gets the same clean-up as the close button (the mouse speed put
// back, SDL shut down, files closed).
#pragma once

namespace vh {

// Installs the handlers once (later calls do nothing). Call before SDL starts: SDL then leaves
// both signals to us instead of turning them into a quit event that only a window loop reads.
void InstallStopSignals();

// The signal that asked the program to end, or 0 while none has come.
int StopSignal();
inline bool StopRequested() { return StopSignal() != 0; }

// The exit status of a program that ended because of StopSignal(): 128 + the signal, as the
// shell reports a program killed by it.
inline int StopExitStatus() { return 128 + StopSignal(); }

// Held around a modal message box. The box runs in a child process (the windowing library forks
// one to show it); while the guard lives, a stop signal ends that child, so the box closes and
// the call returns instead of waiting for a click that may never come.
class TMessageBoxGuard {
 public:
  TMessageBoxGuard();
  ~TMessageBoxGuard();
  TMessageBoxGuard(const TMessageBoxGuard&) = delete;
  TMessageBoxGuard& operator=(const TMessageBoxGuard&) = delete;
};

}  // namespace vh

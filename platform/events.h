// Events of the window as the game sees them: keys in the Windows virtual-key numbering, mouse
// positions in surface pixels (already mapped through any window scaling).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace vh {

enum class EventKind {
  KeyDown,
  KeyUp,
  MouseMove,
  MouseDown,
  MouseUp,
  Activate,      // the application gained focus
  Deactivate,    // the application lost focus
  CloseRequest,  // the window's close button, Alt+F4, the window manager's close
  Resized,       // window size or state changed (maximised, restored)
  Exposed,       // the window system lost what the window showed (uncovered, mapped again)
  Quit,          // the session is ending (SIGTERM, logout): leave the loop at once
};

enum class MouseButton { Left = 1, Middle = 2, Right = 3 };

struct InputEvent {
  EventKind kind = EventKind::KeyDown;
  int key = 0;       // virtual-key code for KeyDown/KeyUp
  bool alt = false;  // Alt held (keys and mouse)
  bool shift = false;
  int x = 0, y = 0;  // surface pixels for mouse events
  // MouseMove while the pointer is captured (Display::SetPointerCaptured): the motion in mouse
  // counts, already scaled to surface pixels at the desktop's speed.
  bool relative = false;
  int dx = 0, dy = 0;
  MouseButton button = MouseButton::Left;
};

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Takes the next pending event without waiting; false when there is none.
  virtual bool Poll(InputEvent& event) = 0;
  // Waits until an event is pending or timeoutMs has passed (0: return at once).
  virtual void Wait(int timeoutMs) = 0;
  // Waits timeoutMs whatever comes in meanwhile (it is taken at the next Poll). Not pure so
  // test doubles need not implement it.
  virtual void Sleep(int timeoutMs) { Wait(timeoutMs); }
};

// Events from the real window (SDL's event queue). Needs an open Display.
std::unique_ptr<EventSource> CreateSystemEventSource();

// Events pushed by a script or a test; Wait never blocks.
class ScriptedEventSource final : public EventSource {
 public:
  void Push(const InputEvent& event) { queue_.push_back(event); }
  bool Poll(InputEvent& event) override;
  void Wait(int) override {}
  void Sleep(int) override {}
  bool Empty() const { return queue_.empty(); }

 private:
  std::deque<InputEvent> queue_;
};

}  // namespace vh

#include "platform/events.h"

#include <SDL.h>

#include <algorithm>

#include "platform/errors.h"
#include "platform/keymap.h"
#include "platform/signals.h"

namespace vh {

bool ScriptedEventSource::Poll(InputEvent& event) {
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

namespace {

bool AltHeld(Uint16 mod) { return (mod & KMOD_ALT) != 0; }
bool ShiftHeld(Uint16 mod) { return (mod & KMOD_SHIFT) != 0; }

// SDL's events as the game's. False for events the game has no use for.
bool Translate(const SDL_Event& e, InputEvent& out) {
  out = InputEvent{};
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat as further key downs, as the game's key handling expects.
      int vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
      if (vk == 0) return false;
      out.kind = e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      out.key = vk;
      out.alt = AltHeld(e.key.keysym.mod);
      out.shift = ShiftHeld(e.key.keysym.mod);
      return true;
    }
    case SDL_MOUSEMOTION:
      // The renderer has already mapped window pixels to surface pixels (logical size).
      out.kind = EventKind::MouseMove;
      out.x = e.motion.x;
      out.y = e.motion.y;
      out.relative = SDL_GetRelativeMouseMode() == SDL_TRUE;
      out.dx = e.motion.xrel;
      out.dy = e.motion.yrel;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button < SDL_BUTTON_LEFT || e.button.button > SDL_BUTTON_RIGHT) return false;
      out.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
      out.button = e.button.button == SDL_BUTTON_LEFT     ? MouseButton::Left
                   : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                          : MouseButton::Right;
      out.x = e.button.x;
      out.y = e.button.y;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = EventKind::Activate; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = EventKind::Deactivate; return true;
        case SDL_WINDOWEVENT_CLOSE: out.kind = EventKind::CloseRequest; return true;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.kind = EventKind::Resized; return true;
        case SDL_WINDOWEVENT_EXPOSED: out.kind = EventKind::Exposed; return true;
        default: return false;
      }
    case SDL_QUIT:
      // The window's close button arrives as SDL_WINDOWEVENT_CLOSE alone (SDL is told not to
      // quit on the last window's close); this is a signal or the session ending.
      out.kind = EventKind::Quit;
      return true;
    default: return false;
  }
  Uint16 mod = static_cast<Uint16>(SDL_GetModState());
  out.alt = AltHeld(mod);
  out.shift = ShiftHeld(mod);
  return true;
}

class SystemEventSource final : public EventSource {
 public:
  SystemEventSource() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      throw PlatformError("window events need an open display");
    }
  }

  bool Poll(InputEvent& event) override {
    // A stop signal ends the loop as the session's end does, once.
    if (!stopSeen_ && StopRequested()) {
      stopSeen_ = true;
      event = InputEvent{};
      event.kind = EventKind::Quit;
      return true;
    }
    // The loop polls until nothing is left: the window system is asked once for each such
    // round, not once for every event, and not at all right after a wait, which has just
    // asked (each time is a round of calls to the X server).
    if (!pumped_) {
      SDL_PumpEvents();
      pumped_ = true;
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      if (Translate(e, event)) return true;
    }
    pumped_ = false;
    return false;
  }

  void Wait(int timeoutMs) override {
    if (timeoutMs <= 0) return;
    // Peeks only: the event stays queued for Poll. A signal does not cut the wait short, so
    // it is kept short enough for a stop request to be seen promptly.
    SDL_WaitEventTimeout(nullptr, std::min(timeoutMs, kStopCheckMs));
    pumped_ = true;
  }

  void Sleep(int timeoutMs) override {
    if (timeoutMs > 0) SDL_Delay(static_cast<Uint32>(std::min(timeoutMs, kStopCheckMs)));
  }

 private:
  static constexpr int kStopCheckMs = 100;
  bool stopSeen_ = false;
  bool pumped_ = false;  // the queue holds what the window system had at the last ask
};

}  // namespace

std::unique_ptr<EventSource> CreateSystemEventSource() { return std::make_unique<SystemEventSource>(); }

}  // namespace vh

#include "platform/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace vh {

namespace {

InputEvent Key(EventKind kind, int key) {
  InputEvent e;
  e.kind = kind;
  e.key = key;
  return e;
}

void PressKey(int key, std::vector<InputEvent>& out) {
  out.push_back(Key(EventKind::KeyDown, key));
  out.push_back(Key(EventKind::KeyUp, key));
}

InputEvent Mouse(EventKind kind, int x, int y) {
  InputEvent e;
  e.kind = kind;
  e.button = MouseButton::Left;
  e.x = x;
  e.y = y;
  return e;
}

// How far a stick is pushed beyond its dead zone, 0..1.
double Push(double magnitude) {
  const double dz = TGamepadMapper::kStickDeadZone;
  return magnitude <= dz ? 0 : std::min(1.0, (magnitude - dz) / (1 - dz));
}

// A threshold with a lower release point, so a value hovering at the edge does not chatter.
bool Held(bool wasHeld, float value, float on, float off) { return wasHeld ? value > off : value > on; }

}  // namespace

void TGamepadMapper::Walk(int key, bool& held, bool want, std::vector<InputEvent>& out) {
  if (want == held) return;
  held = want;
  out.push_back(Key(want ? EventKind::KeyDown : EventKind::KeyUp, key));
}

void TGamepadMapper::ReleaseWalking(std::vector<InputEvent>& out) {
  Walk(VK_UP, walkUp_, false, out);
  Walk(VK_DOWN, walkDown_, false, out);
  Walk(VK_LEFT, walkLeft_, false, out);
  Walk(VK_RIGHT, walkRight_, false, out);
}

void TGamepadMapper::MovePointer(double x, double y, std::vector<InputEvent>& out) {
  pointerX_ = std::clamp(x, 0.0, kWidth - 1.0);
  pointerY_ = std::clamp(y, 0.0, kHeight - 1.0);
  const int ix = static_cast<int>(std::lround(pointerX_)), iy = static_cast<int>(std::lround(pointerY_));
  if (ix == pointerSentX_ && iy == pointerSentY_) return;
  pointerSentX_ = ix;
  pointerSentY_ = iy;
  out.push_back(Mouse(EventKind::MouseMove, ix, iy));
}

void TGamepadMapper::Update(const TPadState& pad, const TPadContext& game, uint64_t elapsedMs,
                            std::vector<InputEvent>& out) {
  // The mouse may have moved the pointer since: go on from where the game has it.
  if (game.PointerX != pointerSentX_ || game.PointerY != pointerSentY_) {
    pointerX_ = pointerSentX_ = game.PointerX;
    pointerY_ = pointerSentY_ = game.PointerY;
  }
  // Entering or leaving play (or its exit prompt) lets go of what the other mode held.
  if (game.Play != lastPlay_) {
    ReleaseWalking(out);
    if (triggerHeld_ || clickHeld_) out.push_back(Mouse(EventKind::MouseUp, pointerSentX_, pointerSentY_));
    triggerHeld_ = clickHeld_ = false;
    lastPlay_ = game.Play;
  }
  const double seconds = static_cast<double>(std::min<uint64_t>(elapsedMs, 100)) / 1000.0;

  if (game.Play) {
    Walk(VK_UP, walkUp_, pad.Up || Held(walkUp_, -pad.LeftY, kWalkOn, kWalkOff), out);
    Walk(VK_DOWN, walkDown_, pad.Down || Held(walkDown_, pad.LeftY, kWalkOn, kWalkOff), out);
    Walk(VK_LEFT, walkLeft_, pad.Left || Held(walkLeft_, -pad.LeftX, kWalkOn, kWalkOff), out);
    Walk(VK_RIGHT, walkRight_, pad.Right || Held(walkRight_, pad.LeftX, kWalkOn, kWalkOff), out);

    // The sight goes where the stick points, further out the further it is pushed; let go,
    // it stays where it was.
    const double magnitude = std::hypot(pad.RightX, pad.RightY);
    if (const double push = Push(magnitude); push > 0) {
      const double distance = 40 + push * (kAimRadius - 40);
      const double x = kCentreX + pad.RightX / magnitude * distance,
                   y = kCentreY + pad.RightY / magnitude * distance;
      const double gap = std::hypot(x - pointerX_, y - pointerY_);
      // It swings there at the player's sight speed, as the mouse moves it at that speed.
      const double swing = kAimSwing * std::max(game.AimSpeed, 0.0) * seconds;
      if (gap <= swing) {
        MovePointer(x, y, out);
      } else {
        MovePointer(pointerX_ + (x - pointerX_) * swing / gap, pointerY_ + (y - pointerY_) * swing / gap,
                    out);
      }
    }

    bool trigger = Held(triggerHeld_, pad.RightTrigger, kTriggerOn, kTriggerOff);
    if (triggerBlocked_) {
      if (pad.RightTrigger <= kTriggerOff) triggerBlocked_ = false;
      trigger = false;
    }
    if (trigger != triggerHeld_) {
      triggerHeld_ = trigger;
      out.push_back(Mouse(trigger ? EventKind::MouseDown : EventKind::MouseUp, pointerSentX_, pointerSentY_));
    }
    if (pad.Start && !last_.Start) PressKey(VK_ESCAPE, out);
    if (pad.Back && !last_.Back) PressKey('P', out);
  } else {
    double dx = pad.Right - pad.Left, dy = pad.Down - pad.Up;
    const double magnitude = std::hypot(pad.LeftX, pad.LeftY);
    if (const double push = Push(magnitude); push > 0) {
      // Squared, so a small push moves the pointer slowly enough to hit a button.
      dx += pad.LeftX / magnitude * push * push;
      dy += pad.LeftY / magnitude * push * push;
    }
    if (dx != 0 || dy != 0) {
      MovePointer(pointerX_ + std::clamp(dx, -1.0, 1.0) * kPointerSpeed * seconds,
                  pointerY_ + std::clamp(dy, -1.0, 1.0) * kPointerSpeed * seconds, out);
    }
    bool click = pad.A;
    if (clickBlocked_) {
      if (!click) clickBlocked_ = false;
      click = false;
    }
    if (click != clickHeld_) {
      clickHeld_ = click;
      out.push_back(Mouse(click ? EventKind::MouseDown : EventKind::MouseUp, pointerSentX_, pointerSentY_));
    }
    if (pad.B && !last_.B) PressKey(VK_ESCAPE, out);
  }
  last_ = pad;
}

void TGamepadMapper::Release(std::vector<InputEvent>& out) {
  ReleaseWalking(out);
  if (triggerHeld_ || clickHeld_) out.push_back(Mouse(EventKind::MouseUp, pointerSentX_, pointerSentY_));
  triggerHeld_ = clickHeld_ = false;
  // Buttons held now count as pressed already; the trigger and A must be let go first.
  last_.A = last_.B = last_.Start = last_.Back = true;
  triggerBlocked_ = clickBlocked_ = true;
}

void TGamepadMapper::Unplugged(const TPadContext& game, std::vector<InputEvent>& out) {
  Release(out);
  // Play goes on without the player otherwise.
  if (game.Play && !game.Paused) PressKey('P', out);
  last_ = TPadState{};
  triggerBlocked_ = clickBlocked_ = false;
}

// ---------------------------------------------------------------------------------------------

struct GamepadDevices::Impl {
  bool tried = false;  // Start has run
  bool ready = false;
  std::vector<SDL_GameController*> open;
  std::set<SDL_JoystickID> ignored;  // reported once each

  bool IsOpen(SDL_JoystickID id) const {
    return std::any_of(open.begin(), open.end(), [id](SDL_GameController* c) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
    });
  }
};

GamepadDevices::GamepadDevices() : impl_(std::make_unique<Impl>()) {}

bool GamepadDevices::Start() {
  if (impl_->tried) return impl_->ready;
  impl_->tried = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::cerr << "Vexhollow: gamepads cannot be used: " << SDL_GetError() << std::endl;
    return false;
  }
  // The pads are read, not listened to: no events pile up in a queue nobody empties (headless).
  SDL_GameControllerEventState(SDL_IGNORE);
  SDL_JoystickEventState(SDL_IGNORE);
  impl_->ready = true;
  return true;
}

GamepadDevices::~GamepadDevices() {
  if (!impl_->ready) return;
  for (SDL_GameController* c : impl_->open) SDL_GameControllerClose(c);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadDevices::Read(TPadState& state, bool search) {
  Impl& d = *impl_;
  if (!Start()) return false;
  // Reads the open pads and finds plugged and unplugged devices too. With no pad open there is
  // nothing to read, and the search for new ones is most of what the menus cost between frames.
  const bool updated = !d.open.empty() || search;
  if (updated) SDL_GameControllerUpdate();
  std::erase_if(d.open, [](SDL_GameController* c) {
    if (SDL_GameControllerGetAttached(c)) return false;
    SDL_GameControllerClose(c);
    return true;
  });
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    if (id < 0 || d.IsOpen(id) || d.ignored.count(id)) continue;
    if (!SDL_IsGameController(i)) {
      const char* name = SDL_JoystickNameForIndex(i);
      std::cerr << "Vexhollow: gamepad \"" << (name ? name : "unknown")
                << "\" ignored: it has no standard button mapping" << std::endl;
      d.ignored.insert(id);
      continue;
    }
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      d.open.push_back(c);
      // A pad just opened is read as it is now, not as it was at the last update.
      if (!updated) SDL_GameControllerUpdate();
    } else {
      std::cerr << "Vexhollow: gamepad cannot be opened: " << SDL_GetError() << std::endl;
      d.ignored.insert(id);
    }
  }
  if (d.open.empty()) return false;

  // Several pads play as one: any button, the stick pushed furthest.
  state = TPadState{};
  auto axis = [](SDL_GameController* c, SDL_GameControllerAxis a) {
    return std::clamp(SDL_GameControllerGetAxis(c, a) / 32767.0f, -1.0f, 1.0f);
  };
  auto further = [](float& into, float value) {
    if (std::fabs(value) > std::fabs(into)) into = value;
  };
  for (SDL_GameController* c : d.open) {
    const float lx = axis(c, SDL_CONTROLLER_AXIS_LEFTX), ly = axis(c, SDL_CONTROLLER_AXIS_LEFTY);
    if (std::hypot(lx, ly) > std::hypot(state.LeftX, state.LeftY)) state.LeftX = lx, state.LeftY = ly;
    const float rx = axis(c, SDL_CONTROLLER_AXIS_RIGHTX), ry = axis(c, SDL_CONTROLLER_AXIS_RIGHTY);
    if (std::hypot(rx, ry) > std::hypot(state.RightX, state.RightY)) state.RightX = rx, state.RightY = ry;
    further(state.RightTrigger, axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    state.Up |= button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    state.Down |= button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    state.Left |= button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    state.Right |= button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    state.A |= button(SDL_CONTROLLER_BUTTON_A);
    state.B |= button(SDL_CONTROLLER_BUTTON_B);
    state.Start |= button(SDL_CONTROLLER_BUTTON_START);
    state.Back |= button(SDL_CONTROLLER_BUTTON_BACK);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------

struct VirtualGamepad::Impl {
  SDL_Joystick* joystick = nullptr;
};

VirtualGamepad::VirtualGamepad(bool standard) : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    throw PlatformError(std::string("cannot make a virtual gamepad: ") + SDL_GetError());
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // SDL maps a virtual game controller's axes and buttons in its own standard order.
  desc.type = standard ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = standard ? SDL_CONTROLLER_AXIS_MAX : 2;
  desc.nbuttons = standard ? SDL_CONTROLLER_BUTTON_MAX : 3;
  desc.name = standard ? "Virtual pad" : "Odd virtual stick";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index >= 0) impl_->joystick = SDL_JoystickOpen(index);
  if (!impl_->joystick) {
    const std::string error = SDL_GetError();
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    throw PlatformError("cannot make a virtual gamepad: " + error);
  }
  if (standard) {
    Set(Axis::LeftTrigger, 0);
    Set(Axis::RightTrigger, 0);
  }
}

VirtualGamepad::~VirtualGamepad() {
  Unplug();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualGamepad::Set(Axis axis, float value) {
  static constexpr SDL_GameControllerAxis kAxes[] = {
      SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
      SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
  if (!impl_->joystick) return;
  // A trigger's whole raw range is its travel: SDL reads the raw middle as half pulled.
  const bool trigger = axis == Axis::LeftTrigger || axis == Axis::RightTrigger;
  const double raw =
      trigger ? std::clamp(value, 0.0f, 1.0f) * 65535.0 - 32768.0 : std::clamp(value, -1.0f, 1.0f) * 32767.0;
  SDL_JoystickSetVirtualAxis(impl_->joystick, kAxes[static_cast<int>(axis)],
                             static_cast<Sint16>(std::clamp(std::lround(raw), -32768L, 32767L)));
}

void VirtualGamepad::Set(Button button, bool down) {
  static constexpr SDL_GameControllerButton kButtons[] = {
      SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_BACK,
      SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
      SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
  if (!impl_->joystick) return;
  SDL_JoystickSetVirtualButton(impl_->joystick, kButtons[static_cast<int>(button)], down ? 1 : 0);
}

void VirtualGamepad::Unplug() {
  if (!impl_->joystick) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(impl_->joystick);
  SDL_JoystickClose(impl_->joystick);
  impl_->joystick = nullptr;
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
}

// ---------------------------------------------------------------------------------------------

namespace {
// Often enough for a smooth pointer, rarely enough to cost nothing.
constexpr uint64_t kReadIntervalMs = 8;
// With no pad open, how often the system's devices are searched for one plugged in: soon
// enough for a player who has just plugged one in.
constexpr uint64_t kSearchIntervalMs = 500;
}  // namespace

GamepadEventSource::GamepadEventSource(std::unique_ptr<EventSource> inner, Clock& clock, Display& display,
                                       std::function<TPadContext()> context)
    : inner_(std::move(inner)), clock_(clock), display_(display), context_(std::move(context)) {}

bool GamepadEventSource::Poll(InputEvent& event) {
  if (inner_->Poll(event)) {
    // In the background the pad is not the game's: what it held is let go (the loop releases
    // the keys too), and reading stops until the focus is back.
    if (event.kind == EventKind::Deactivate && active_) {
      active_ = false;
      std::vector<InputEvent> events;
      mapper_.Release(events);
      pending_.insert(pending_.end(), events.begin(), events.end());
    } else if (event.kind == EventKind::Activate) {
      active_ = true;
    }
    return true;
  }
  // The pad subsystem takes tens of milliseconds to start (it scans the input devices): the
  // window's first frame does not wait for it. A display that draws nothing starts it at once.
  const bool started = display_.FramesShown() > 0 || !display_.Drawing();
  if (pending_.empty() && active_ && started) {
    const uint64_t now = clock_.NowMs();
    if (everRead_ && now - lastRead_ < kReadIntervalMs) return false;
    const uint64_t elapsed = everRead_ ? now - lastRead_ : 0;
    everRead_ = true;
    lastRead_ = now;
    TPadState pad;
    std::vector<InputEvent> events;
    const bool search = connected_ || !everSearched_ || now - lastSearch_ >= kSearchIntervalMs;
    if (search) {
      everSearched_ = true;
      lastSearch_ = now;
    }
    const bool connected = devices_.Read(pad, search);
    if (connected) {
      mapper_.Update(pad, context_(), elapsed, events);
    } else if (connected_) {
      mapper_.Unplugged(context_(), events);
    }
    connected_ = connected;
    pending_.insert(pending_.end(), events.begin(), events.end());
  }
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  // The system's pointer follows, so it is where the player sees the game's.
  if (event.kind == EventKind::MouseMove) display_.MovePointer(event.x, event.y);
  return true;
}

void GamepadEventSource::Wait(int timeoutMs) {
  // A pad being played is read at least every tick; the loop wakes for those anyway.
  inner_->Wait(connected_ ? std::min(timeoutMs, 36) : timeoutMs);
}

}  // namespace vh

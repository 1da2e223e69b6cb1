// Gamepads through SDL's game-controller API, turned into the key and mouse events the game
// already understands, so no screen needs to know about them.
//
//   in play:   left stick / d-pad  the walking keys (arrows), held while pushed
//              right stick         the sight (the pointer), around the hero in the stick's direction,
//                                  swinging there at the player's sight speed
//              right trigger       a left click at the sight (one shot per pull, as the mouse)
//              Start               Escape (the exit prompt)      Back   P (pause)
//   in menus (and the exit prompt during play):
//              left stick / d-pad  the pointer, faster the further it is pushed
//              A                   a left click at the pointer   B      Escape
//
// Plugged in before or during play; read only while the game has the focus. Unplugging releases everything
// the pad held and, during play, pauses the game so nothing is lost while it is away. A device SDL has no
// standard mapping for is ignored with one line on stderr.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/clock.h"
#include "platform/events.h"

namespace vh {

class Display;

// One reading of the pad; sticks and triggers -1..1 (0..1), right and down positive.
struct TPadState {
  float LeftX = 0, LeftY = 0, RightX = 0, RightY = 0, RightTrigger = 0;
  bool Up = false, Down = false, Left = false, Right = false;  // d-pad
  bool A = false, B = false, Start = false, Back = false;
};

// What the game is doing, as the pad needs to know it.
struct TPadContext {
  bool Play = false;               // the game screen with no prompt open: sticks walk and aim
  bool Paused = false;             // play is paused
  int PointerX = 0, PointerY = 0;  // where the game has the pointer now (surface pixels)
  // The player's sight speed as a factor of play's default one (1, from the pointer-speed
  // table): the rate at which the sight swings to where the right stick points.
  double AimSpeed = 1;
};

// Turns pad readings into events. Pure: no SDL, no clock of its own.
class TGamepadMapper {
 public:
  static constexpr float kStickDeadZone = 0.25f;           // sticks rest a little off centre
  static constexpr float kWalkOn = 0.5f, kWalkOff = 0.4f;  // walking key pressed / released
  static constexpr float kTriggerOn = 0.5f, kTriggerOff = 0.3f;
  static constexpr double kPointerSpeed = 900;  // pixels per second, stick pushed fully
  static constexpr double kAimRadius = 220;     // sight distance from the hero, stick pushed fully
  // The sight swings towards the stick's point at this many pixels per second times the sight
  // speed's factor: 3000 at the slowest, 12000 at play's default (a flick to the opposite side,
  // 440 pixels, in about one frame, as the jump it once was), 336000 at the fastest.
  static constexpr double kAimSwing = 12000;
  static constexpr int kCentreX = 400, kCentreY = 300;  // the hero
  static constexpr int kWidth = 800, kHeight = 600;     // the surface

  // A new reading `elapsedMs` after the previous one. Appends the events to deliver.
  void Update(const TPadState& pad, const TPadContext& game, uint64_t elapsedMs,
              std::vector<InputEvent>& out);
  // The pad is gone: releases all it held (and pauses play).
  void Unplugged(const TPadContext& game, std::vector<InputEvent>& out);
  // The game lost the focus: releases all the pad held; a button still down when the focus
  // comes back is not a new press.
  void Release(std::vector<InputEvent>& out);

 private:
  void ReleaseWalking(std::vector<InputEvent>& out);
  void Walk(int key, bool& held, bool want, std::vector<InputEvent>& out);
  void MovePointer(double x, double y, std::vector<InputEvent>& out);

  TPadState last_;
  bool lastPlay_ = false;
  bool walkUp_ = false, walkDown_ = false, walkLeft_ = false, walkRight_ = false;
  bool triggerHeld_ = false, clickHeld_ = false;
  bool triggerBlocked_ = false, clickBlocked_ = false;  // held through a release: let go first
  double pointerX_ = 0, pointerY_ = 0;                  // with the fraction a slow stick has moved so far
  int pointerSentX_ = -1, pointerSentY_ = -1;
};

// The controllers SDL sees, opened as they come and closed as they go.
class GamepadDevices {
 public:
  // SDL's game-controller subsystem starts at the first Read; without it (reported once on
  // stderr) no pad is ever read.
  GamepadDevices();
  ~GamepadDevices();
  GamepadDevices(const GamepadDevices&) = delete;
  GamepadDevices& operator=(const GamepadDevices&) = delete;

  // Notices plugged and unplugged devices and reads the open ones (merged). False when no
  // pad is open. With none open, SDL's device search (a pass over its drivers) runs only when
  // `search` is set; devices SDL already lists (virtual ones, ones found by an earlier search)
  // are opened either way.
  bool Read(TPadState& state, bool search = true);

 private:
  bool Start();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A pad made in software (SDL's virtual joysticks), for tests and scripted runs: it is seen
// and read exactly as a plugged-in one.
class VirtualGamepad {
 public:
  enum class Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };  // -1..1 / 0..1
  enum class Button { A, B, Back, Start, Up, Down, Left, Right };
  // Standard: a pad SDL knows the buttons of. Unmapped: a device it has no mapping for.
  // Plugs the pad in; throws PlatformError when SDL cannot make it.
  explicit VirtualGamepad(bool standard = true);
  ~VirtualGamepad();  // unplugs it
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  void Set(Axis axis, float value);
  void Set(Button button, bool down);
  void Unplug();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The game's event source with the pad's events added: the real events come first; when there
// are none, the pad is read (at most every few milliseconds) and its events follow.
class GamepadEventSource final : public EventSource {
 public:
  GamepadEventSource(std::unique_ptr<EventSource> inner, Clock& clock, Display& display,
                     std::function<TPadContext()> context);
  bool Poll(InputEvent& event) override;
  void Wait(int timeoutMs) override;
  void Sleep(int timeoutMs) override { inner_->Sleep(timeoutMs); }

 private:
  std::unique_ptr<EventSource> inner_;
  Clock& clock_;
  Display& display_;
  std::function<TPadContext()> context_;
  GamepadDevices devices_;
  TGamepadMapper mapper_;
  std::deque<InputEvent> pending_;
  bool connected_ = false;
  bool active_ = true;  // the game has the focus (a headless game always has)
  uint64_t lastRead_ = 0;
  bool everRead_ = false;
  uint64_t lastSearch_ = 0;
  bool everSearched_ = false;
};

}  // namespace vh

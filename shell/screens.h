// The screen contract: screen numbers and the table of each screen's handlers. The table is
// filled by the game's wiring (app/screen_table.cpp), so the window does not depend on the
// screens it shows and a test can run it with handlers of its own. Each screen's handlers come
// from its slot of the table, so nothing needs to switch on the current screen. Handlers are
// given the screen context (shell/screen_context.h), never the window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events.h"
#include "shell/settings.h"

namespace vh {

class TMainForm;
class TScreenContext;

enum TScreen : uint8_t {
  ScreenNone = 0,
  ScreenSplash = 1,
  ScreenMainMenu = 2,
  ScreenGame = 3,
  ScreenHelp = 4,
  ScreenOptions = 5,
  ScreenHighScore = 6,
  // No screen has the number 7.
  ScreenGameOver = 8,
};

const char* ScreenName(uint8_t screen);

// What one frame tick hands the current screen's frame handler.
struct TFrame {
  int LagCount = 1;  // intervals elapsed since the previous tick (animations of play only)
  int MouseX = 0;    // the pointer on the surface, as the last mouse move left it
  int MouseY = 0;
};

using TScreenHandler = void (*)(TScreenContext&);
using TFrameHandler = void (*)(TScreenContext&, const TFrame&);
// key: virtual-key code; alt: Alt held.
using TKeyHandler = void (*)(TScreenContext&, int key, bool alt);
// Called after the window has recorded the position (TScreenContext::MouseX, MouseY).
using TMouseMoveHandler = void (*)(TScreenContext&);
// Uses the position of the last move, not where the button went down.
using TMouseDownHandler = void (*)(TScreenContext&, MouseButton button);

struct TScreenHandlers {
  TScreenHandler Enter = nullptr;
  // The game's frame handler moves the world itself, with the frame's lag count.
  TFrameHandler Frame = nullptr;
  TScreenHandler Leave = nullptr;
  // Runs first in every tick while the screen is current, before the window's own steps (the
  // text cursor's blink).
  TScreenHandler BeforeFrame = nullptr;
  TKeyHandler KeyDown = nullptr;  // the window adds Alt+Enter on every screen afterwards
  TMouseMoveHandler MouseMove = nullptr;
  TMouseDownHandler MouseDown = nullptr;
  // The screen takes the pointer over (play): while it is current, the window active and no
  // state frees the pointer (the exit prompt), the mouse's relative motion moves the pointer
  // position, scaled from the desktop's speed (10) to the mouse speed the game has set;
  // otherwise the desktop's pointer is left as it is.
  bool CapturesPointer = false;
};

// State a screen keeps for the life of the window (a text being typed, the help page, the
// world of play). The window owns one of each kind the table lists; the screens find theirs
// with TScreenContext::State<T>(). The parts of "Config.cfg" a state holds (the country and
// the name being edited) it reads and writes as a TConfigPart.
class TScreenState : public TConfigPart {
 public:
  // True while the state wants the desktop's pointer back (a prompt open over play).
  virtual bool FreesPointer() const { return false; }
  // The display changed between window and full screen (a text being typed stops).
  virtual void DisplayModeChanged() {}
};

// Makes a state for the window; the game's wiring may build it on the window's pieces.
using TScreenStateMaker = std::unique_ptr<TScreenState> (*)(TMainForm&);

struct TScreenTable {
  std::array<TScreenHandlers, 9> Screens{};
  std::vector<TScreenStateMaker> States;
  // The window's close request; nullptr ends the program.
  TScreenHandler FormClose = nullptr;
  // The window is going (the program ends): play gives the desktop its mouse speed back.
  TScreenHandler FormDestroy = nullptr;
  // Handlers of the four interval timers.
  TScreenHandler Timer1Timer = nullptr;
  TScreenHandler Timer_LevelTimer = nullptr;
  TScreenHandler Timer_WeaponTimer = nullptr;
  TScreenHandler Timer_MonsterTimer = nullptr;
  // The level whose song play uses (the audio asks); nullptr: level 0.
  int32_t (*MusicLevel)(TScreenContext&) = nullptr;
};

}  // namespace vh

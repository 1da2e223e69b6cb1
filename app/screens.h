// Screen numbers and the table of each screen's handlers. The table is filled by the game's
// wiring (app/screen_table.cpp), so the main window does not depend on the screens it shows
// and a test can run it with handlers of its own.
#pragma once

#include <array>
#include <cstdint>

namespace vh {

class TMainForm;
class TSprite;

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

using TScreenHandler = void (*)(TMainForm&);

struct TScreenHandlers {
  TScreenHandler Enter = nullptr;
  TScreenHandler Frame = nullptr;  // for ScreenGame: runs after the tick's MoveAll
  TScreenHandler Leave = nullptr;
};

struct TScreenTable {
  std::array<TScreenHandlers, 9> Screens{};
  // The text cursor bar blinked by the frame tick on the options and game-over screens.
  TSprite* (*CreateCursorBar)(TMainForm&) = nullptr;
  bool (*IsCursorBar)(const TSprite*) = nullptr;
  // Key and mouse handlers of the screens; nullptr ignores the event.
  void (*FormKeyDown)(TMainForm&, int key, bool alt) = nullptr;
  void (*FormMouseMove)(TMainForm&, int x, int y) = nullptr;
  void (*FormMouseDown)(TMainForm&, int button, int x, int y) = nullptr;
  // The window's close request; nullptr ends the program.
  void (*FormClose)(TMainForm&) = nullptr;
  // Handlers of the four interval timers.
  TScreenHandler Timer1Timer = nullptr;
  TScreenHandler Timer_LevelTimer = nullptr;
  TScreenHandler Timer_WeaponTimer = nullptr;
  TScreenHandler Timer_MonsterTimer = nullptr;
};

}  // namespace vh

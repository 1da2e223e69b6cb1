// The blink of the text cursor bar on the options and game-over screens: visible on 14 frames
// and hidden on 16 of every 30 while editing is on.
#pragma once

#include <cstdint>

#include "shell/screens.h"

namespace vh {

class TScreenContext;

// Also whether typing goes into the field of the screen shown (the country or the name): a
// change between window and full screen ends it.
struct TCursorBlinkState final : TScreenState {
  uint8_t CursorBlink = 0;
  bool Editing = false;
  void DisplayModeChanged() override { Editing = false; }
};

// Typing goes into the field (the options' country, the game-over name).
bool& Editing(TScreenContext& ctx);

// The options screen starts the count at 30, so an empty field shows its bar at once.
void StartCursorBlink(TScreenContext& ctx);
// The game-over screen starts it at 0, as the game screen before it leaves it.
void ResetCursorBlink(TScreenContext& ctx);
// One step, run first in each tick of the two screens.
void CountryCursorBlink(TScreenContext& ctx);
void NameCursorBlink(TScreenContext& ctx);

}  // namespace vh

// The blink of the text cursor bar on the options and game-over screens: visible on 14 frames
// and hidden on 16 of every 30 while editing is on.
#pragma once

#include <cstdint>

#include "app/screens.h"

namespace vh {

class TMainForm;

struct TCursorBlinkState final : TScreenState {
  uint8_t CursorBlink = 0;
};

// The options screen starts the count at 30, so an empty field shows its bar at once.
void StartCursorBlink(TMainForm& form);
// The game-over screen starts it at 0, as the game screen before it leaves it.
void ResetCursorBlink(TMainForm& form);
// One step, run first in each tick of the two screens.
void CountryCursorBlink(TMainForm& form);
void NameCursorBlink(TMainForm& form);

}  // namespace vh

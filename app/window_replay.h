// `vexhollow --replay FILE`: a recorded game shown in the window at the recorded speed. The
// player's input only steers the showing: Space or P pauses, N (or Right) steps one tick while
// paused, F (or 4) switches between 1x and 4x, Escape or the close button leaves.
#pragma once

#include <string>

#include "app/session.h"

namespace vh {

// Returns the exit status: 0 when the replay ran out or was left, 1 when it could not be
// read or its game went otherwise than recorded (said in a message box and on stderr).
int RunWindowReplay(const std::string& path, TSessionOptions options);

}  // namespace vh

// The high-score table screen, with its clear prompt.
#pragma once

#include "app/screens.h"

namespace vh {

class TMainForm;

void EnterHighScoreScreen(TMainForm& form);
void HighScoreFrame(TMainForm& form, const TFrame& frame);
void LeaveHighScoreScreen(TMainForm& form);
void HighScoreKeyDown(TMainForm& form, int key, bool alt);
void HighScoreMouseMove(TMainForm& form);
void HighScoreMouseDown(TMainForm& form, MouseButton button);

}  // namespace vh

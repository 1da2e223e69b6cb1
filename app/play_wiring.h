// Play's handlers as the window calls them: the game screen's slot of the screen table and the
// play timers, each handing the window's TWorld to world/.
#pragma once

#include "app/screens.h"

namespace vh {

class TMainForm;

void EnterPlay(TMainForm& form);
void PlayFrame(TMainForm& form, const TFrame& frame);
void LeavePlay(TMainForm& form);
// The left button fires, unless the exit prompt took the click.
void PlayMouseDown(TMainForm& form, MouseButton button);
void PlayLevelTimer(TMainForm& form);
void PlayWeaponTimer(TMainForm& form);
void PlayMonsterTimer(TMainForm& form);

}  // namespace vh

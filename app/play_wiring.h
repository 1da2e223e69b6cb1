// Play's handlers as the window calls them: the game screen's slot of the screen table, the
// play timers and the play state the table lists, each handing the window's TWorld to world/.
#pragma once

#include <cstdint>
#include <memory>

#include "shell/screens.h"

namespace vh {

class TMainForm;
class TScreenContext;

// The world of play, made on the window's pieces with its requests going through the window.
std::unique_ptr<TScreenState> MakePlayState(TMainForm& form);

void EnterPlay(TScreenContext& ctx);
void PlayFrame(TScreenContext& ctx, const TFrame& frame);
void LeavePlay(TScreenContext& ctx);
// The left button fires, unless the exit prompt took the click.
void PlayMouseDown(TScreenContext& ctx, MouseButton button);
void PlayLevelTimer(TScreenContext& ctx);
void PlayWeaponTimer(TScreenContext& ctx);
void PlayMonsterTimer(TScreenContext& ctx);
// The program ends: the desktop gets back the mouse speed play found.
void PlayWindowDestroy(TScreenContext& ctx);
// The level whose song play uses.
int32_t PlayMusicLevel(TScreenContext& ctx);

}  // namespace vh

// The keys and the mouse during play: pause, the exit prompt over the frozen world, and firing.
#pragma once

#include "shell/screens.h"

namespace vh {

class TScreenContext;

// P pauses and resumes (not while the level banner runs or the prompt is open); Escape freezes
// the world and opens the exit prompt (not while paused, under the banner or with the prompt
// already open); "[" and "]" step the sight speed down and up (not with the prompt open), show it
// for a second and keep it in Settings.cfg.
void GameKeyDown(TScreenContext& ctx, int key, bool alt);
// With the exit prompt open, its Yes and No light up (without ever arming the hover sound).
void GameMouseMove(TScreenContext& ctx);
// With the prompt open, any button answers Yes (the game ends) or No (play goes on) and the
// click is taken (true); otherwise nothing happens here and the left button is play's, to fire.
bool GamePromptMouseDown(TScreenContext& ctx, MouseButton button);

}  // namespace vh

// The splash picture shown at start and the main menu.
#pragma once

#include "shell/screens.h"

namespace vh {

class TScreenContext;

// Play has ended: the next main menu or high-score screen restarts the menu music.
struct TMenuMusicState final : TScreenState {
  bool Pending = false;
};

bool& MenuMusicPending(TScreenContext& ctx);

void EnterSplashScreen(TScreenContext& ctx);
void SplashFrame(TScreenContext& ctx, const TFrame& frame);
void LeaveSplashScreen(TScreenContext& ctx);
void SplashKeyDown(TScreenContext& ctx, int key, bool alt);
void SplashMouseDown(TScreenContext& ctx, MouseButton button);

void EnterMainMenuScreen(TScreenContext& ctx);
void MainMenuFrame(TScreenContext& ctx, const TFrame& frame);
void LeaveMainMenuScreen(TScreenContext& ctx);
void MainMenuKeyDown(TScreenContext& ctx, int key, bool alt);
void MainMenuMouseMove(TScreenContext& ctx);
void MainMenuMouseDown(TScreenContext& ctx, MouseButton button);

// Timer1: the splash's four seconds and the game-over screen's five.
void Timer1Timer(TScreenContext& ctx);

// The frame of every menu screen: move with the fixed count 16, free the dead, draw (on black
// when clearFirst; the splash and the main menu are covered by their tiled backdrop).
void MenuFrame(TScreenContext& ctx, bool clearFirst);

}  // namespace vh

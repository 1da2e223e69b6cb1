// The splash picture shown at start and the main menu.
#pragma once

#include "app/screens.h"

namespace vh {

class TMainForm;

void EnterSplashScreen(TMainForm& form);
void SplashFrame(TMainForm& form, const TFrame& frame);
void LeaveSplashScreen(TMainForm& form);
void SplashKeyDown(TMainForm& form, int key, bool alt);
void SplashMouseDown(TMainForm& form, MouseButton button);

void EnterMainMenuScreen(TMainForm& form);
void MainMenuFrame(TMainForm& form, const TFrame& frame);
void LeaveMainMenuScreen(TMainForm& form);
void MainMenuKeyDown(TMainForm& form, int key, bool alt);
void MainMenuMouseMove(TMainForm& form);
void MainMenuMouseDown(TMainForm& form, MouseButton button);

// Timer1: the splash's four seconds and the game-over screen's five.
void Timer1Timer(TMainForm& form);

// The frame of every menu screen: move with the fixed count 16, free the dead, draw (on black
// when clearFirst; the splash and the main menu are covered by their tiled backdrop).
void MenuFrame(TMainForm& form, bool clearFirst);

}  // namespace vh

// The splash picture shown at start and the main menu.
#pragma once

namespace vh {

class TMainForm;

void EnterSplashScreen(TMainForm& form);
void SplashFrame(TMainForm& form);
void LeaveSplashScreen(TMainForm& form);

void EnterMainMenuScreen(TMainForm& form);
void MainMenuFrame(TMainForm& form);
void LeaveMainMenuScreen(TMainForm& form);

void Timer1Timer(TMainForm& form);

// The frame of every menu screen: move with the fixed count 16, free the dead, draw.
void MenuFrame(TMainForm& form, bool clearFirst);

}  // namespace vh

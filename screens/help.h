// The help screen: three pages of text on the panel, with previous, back and next buttons.
#pragma once

#include <cstdint>

#include "app/screens.h"

namespace vh {

class TMainForm;

// The page shown (1..3); the main menu turns it back to 1 whenever it is entered.
struct THelpState final : TScreenState {
  uint8_t Page = 1;
};

void EnterHelpScreen(TMainForm& form);
void HelpFrame(TMainForm& form, const TFrame& frame);
void LeaveHelpScreen(TMainForm& form);
void HelpKeyDown(TMainForm& form, int key, bool alt);
void HelpMouseMove(TMainForm& form);
void HelpMouseDown(TMainForm& form, MouseButton button);

void DrawHelpOverview(TMainForm& form);
void DrawHelpControls(TMainForm& form);
void DrawHelpAbout(TMainForm& form);

}  // namespace vh

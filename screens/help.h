// The help screen: three pages of text on the panel, with previous, back and next buttons.
#pragma once

#include <cstdint>

#include "shell/screens.h"

namespace vh {

class TScreenContext;

// The page shown (1..3); the main menu turns it back to 1 whenever it is entered.
struct THelpState final : TScreenState {
  uint8_t Page = 1;
};

void EnterHelpScreen(TScreenContext& ctx);
void HelpFrame(TScreenContext& ctx, const TFrame& frame);
void LeaveHelpScreen(TScreenContext& ctx);
void HelpKeyDown(TScreenContext& ctx, int key, bool alt);
void HelpMouseMove(TScreenContext& ctx);
void HelpMouseDown(TScreenContext& ctx, MouseButton button);

void DrawHelpOverview(TScreenContext& ctx);
void DrawHelpControls(TScreenContext& ctx);
void DrawHelpAbout(TScreenContext& ctx);

}  // namespace vh

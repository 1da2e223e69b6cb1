// The pieces of mouse handling the screens share: the hover-sound latch, the highlight test,
// the logo, the main-menu strip and the yes/no prompt, and the click sound.
#pragma once

#include "content/layout.h"
#include "screens/menu_sprites.h"
#include "shell/screens.h"

namespace vh {

class TScreenContext;

// The hover-sound latch: a highlight plays "button_up" only when it is armed. It keeps its value
// across screens and starts clear.
struct TMouseState final : TScreenState {
  bool HoverSoundArmed = false;
};

// Kills every highlight, as each mouse move does first.
void KillHighlights(TScreenContext& ctx);

// The highlight test: when `inside`, the hand pointer, the highlight, and the hover sound if
// the latch is armed (the latch is cleared in any case). Returns `inside`.
bool TestHighlight(TScreenContext& ctx, bool inside, THighlightKind kind);
// Sets the latch ("else arm").
void Arm(TScreenContext& ctx);

// Each tests its members and, when the pointer is on none of them, arms the latch.
void TestLogoElseArm(TScreenContext& ctx);
void TestStripElseArm(TScreenContext& ctx);
// Yes or No of a prompt; arming is optional (the game screen's test never arms).
void TestPrompt(TScreenContext& ctx, bool armElse);

// The strip item under the pointer (layout::StripItem), or -1.
int StripItemAt(int x, int y);
bool OnLogo(const TScreenContext& ctx);
bool OnYes(const TScreenContext& ctx);
bool OnNo(const TScreenContext& ctx);

// "button_down", heard while sound is on.
void ClickSound(TScreenContext& ctx);

// A click on a strip item, as every screen with the strip answers it.
void ClickStrip(TScreenContext& ctx);
// A click of any button on the logo: the web site, then the click sound.
void ClickLogo(TScreenContext& ctx);

// The submenu screens' shared move: the arrow; back to the main menu when the pointer enters
// the strip (unless `stayInStrip`); the logo; then the prompt or the strip.
void SubmenuMouseMove(TScreenContext& ctx, bool leaveInStrip);
// The submenu screens' shared click: the logo, then the exit prompt's Yes/No or the strip.
void SubmenuMouseDown(TScreenContext& ctx);

// First step of the submenu screens' enter handlers: a pointer that came in over the strip is
// put back into the left part of the window, so the next move does not leave again at once.
void MoveSubmenuPointer(TScreenContext& ctx);

}  // namespace vh

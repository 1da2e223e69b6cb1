// The two yes/no prompts and the window's close request.
#pragma once

#include "shell/screens.h"

namespace vh {

class TScreenContext;

// The exit prompt is open (over a menu or over play, whose world it freezes). Open, it gives
// the pointer back to the desktop.
struct TExitPromptState final : TScreenState {
  bool Open = false;
  bool FreesPointer() const override { return Open; }
};

bool ExitPromptOpen(const TScreenContext& ctx);

// Opens the exit prompt, or closes it when it is open. Nothing on the splash and game-over
// screens, nor while play is paused.
void GameMainExitClick(TScreenContext& ctx);
// Opens or closes the high-score screen's clear prompt.
void GameClearHighScoreClick(TScreenContext& ctx);
// The close button, the window manager's close and Alt+F4: the window stays; the exit prompt
// opens (ending a pause first), and the mouse is given back to the desktop.
void FormClose(TScreenContext& ctx);
// Yes in the exit prompt on a menu screen: the program ends through the loop.
void EndProgram(TScreenContext& ctx);

}  // namespace vh

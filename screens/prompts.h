// The two yes/no prompts and the window's close request.
#pragma once

namespace vh {

class TMainForm;

// Opens the exit prompt, or closes it when it is open. Nothing on the splash and game-over
// screens, nor while play is paused.
void GameMainExitClick(TMainForm& form);
// Opens or closes the high-score screen's clear prompt.
void GameClearHighScoreClick(TMainForm& form);
// The close button, the window manager's close and Alt+F4: the window stays; the exit prompt
// opens (ending a pause first), and the mouse is given back to the desktop.
void FormClose(TMainForm& form);
// Yes in the exit prompt on a menu screen: the program ends through the loop.
void EndProgram(TMainForm& form);

}  // namespace vh

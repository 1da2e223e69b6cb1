#include "app/play_wiring.h"

#include "app/main_form.h"
#include "screens/cursor.h"
#include "screens/game_input.h"
#include "world/game_screen.h"
#include "world/levels.h"
#include "world/spawning.h"
#include "world/weapons.h"

namespace vh {

void EnterPlay(TMainForm& form) {
  ResetCursorBlink(form);
  EnterGameScreen(form.World);
}

void PlayFrame(TMainForm& form, const TFrame& frame) {
  TPlayFrame play;
  play.LagCount = frame.LagCount;
  play.MouseX = frame.MouseX;
  play.MouseY = frame.MouseY;
  play.ExitPromptOpen = form.GameMainExit;
  play.FontName = form.TextFontName;
  play.GameOverScreen = ScreenGameOver;
  GameFrame(form.World, play);
}

void LeavePlay(TMainForm& form) { LeaveGameScreen(form.World); }

void PlayMouseDown(TMainForm& form, MouseButton button) {
  if (GamePromptMouseDown(form, button)) return;
  if (button == MouseButton::Left) FireWeapon(form.World);
}

void PlayLevelTimer(TMainForm& form) { Timer_LevelTimer(form.World, form.GameMainExit); }

void PlayWeaponTimer(TMainForm& form) { Timer_WeaponTimer(form.World); }

void PlayMonsterTimer(TMainForm& form) {
  Timer_MonsterTimer(form.World, form.CurrentScreen == ScreenGame && !form.GameMainExit);
}

}  // namespace vh

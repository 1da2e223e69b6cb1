#include "screens/game_input.h"

#include "app/main_form.h"
#include "platform/keys.h"
#include "screens/mouse.h"
#include "screens/prompts.h"
#include "world/game_screen.h"

namespace vh {

namespace {

// The keys of "[" and "]" (by their place on the keyboard).
constexpr int kKeySightSlower = 0xDB, kKeySightFaster = 0xDD;

}  // namespace

void GameKeyDown(TMainForm& form, int key, bool) {
  TWorld& world = form.World;
  if ((key == kKeySightSlower || key == kKeySightFaster) && !form.GameMainExit) {
    if (StepSightSpeed(world, key == kKeySightFaster ? 1 : -1, true)) form.SaveSettings();
  }
  if (key == 'P' && !form.Timer_Level.Enabled() && !form.GameMainExit) {
    world.GamePaused = !world.GamePaused;
    world.WorldLive = !world.WorldLive;
    form.Timer1.SetEnabled(!form.Timer1.Enabled(), form.Clock_.NowMs());
  }
  if (key == VK_ESCAPE && !form.Timer_Level.Enabled() && !world.GamePaused && !form.GameMainExit) {
    world.WorldLive = false;
    GameMainExitClick(form);
  }
}

void GameMouseMove(TMainForm& form) {
  KillHighlights(form);
  if (form.GameMainExit) TestPrompt(form, false);
}

bool GamePromptMouseDown(TMainForm& form, MouseButton) {
  if (form.GameMainExit) {
    if (OnYes(form)) {
      ClickSound(form);
      GameMainExitClick(form);
      form.SwitchScreen(ScoreBeatsLastRow(form.HighScores, form.Score) ? ScreenGameOver
                                                                       : ScreenMainMenu);
    } else if (OnNo(form)) {
      ClickSound(form);
      GameMainExitClick(form);
      form.World.WorldLive = true;
    }
    return true;
  }
  return false;
}

}  // namespace vh

#include "screens/prompts.h"

#include "app/main_form.h"
#include "platform/loop.h"
#include "screens/menu_sprites.h"

namespace vh {

namespace {

bool HasExitPrompt(uint8_t screen) {
  return screen == ScreenMainMenu || screen == ScreenGame || screen == ScreenHelp ||
         screen == ScreenOptions || screen == ScreenHighScore;
}

void ToggleTimer1(TMainForm& form) {
  form.Timer1.SetEnabled(!form.Timer1.Enabled(), form.Clock_.NowMs());
}

}  // namespace

void GameMainExitClick(TMainForm& form) {
  if (!HasExitPrompt(form.CurrentScreen)) return;
  if (form.GamePaused) return;
  form.GameMainExit = !form.GameMainExit;
  ToggleTimer1(form);
  if (form.GameMainExit) {
    form.DXDraw.SetCaption("Vexhollow [Pause]");
    form.DXDraw.SetPointer(PointerShape::Hand);
    form.Audio().PlaySound("pause");
    new TMenuBox(&form.SpriteEngine, form.ImageList, TBoxKind::TMainExit);
    new TMenuBox(&form.SpriteEngine, form.ImageList, TBoxKind::TMainExit_Word);
  } else {
    form.DXDraw.SetCaption("Vexhollow");
    form.DXDraw.SetPointer(PointerShape::Hidden);
    form.Audio().PlaySound("after_pause");
    // The prompt and every highlight; the screen's own pictures stay.
    KillAll<TMenu>(form.SpriteEngine);
    KillAll<TMenuGame>(form.SpriteEngine);
  }
}

void GameClearHighScoreClick(TMainForm& form) {
  form.GameClearHighScore = !form.GameClearHighScore;
  if (form.GameClearHighScore) {
    new TMenuBox(&form.SpriteEngine, form.ImageList, TBoxKind::TClearHighScore);
    new TMenuBox(&form.SpriteEngine, form.ImageList, TBoxKind::TClearHighScore_Word);
  } else {
    KillAll<TMenu>(form.SpriteEngine);
    KillAll<TMenuGame>(form.SpriteEngine);
  }
}

void FormClose(TMainForm& form) {
  if (!form.GameMainExit) {
    form.GamePaused = false;
    GameMainExitClick(form);
  }
  form.SystemMouseSpeed.Set(form.SavedMouseSpeed);
}

void EndProgram(TMainForm& form) {
  if (form.Loop) form.Loop->Terminate();
}

}  // namespace vh

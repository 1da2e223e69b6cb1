/*
 * The exit prompt, the high-score clear prompt and the window's close request. Each prompt is a
 * flag in a screen state that a click toggles. Opening a prompt adds its two box sprites, and
 * closing it kills every TMenu and TMenuGame sprite. The exit prompt also flips Timer1, the
 * caption, the pointer shape and a pause sound.
 */
#include "screens/prompts.h"

#include "screens/high_score.h"
#include "screens/menu_sprites.h"
#include "screens/play_state.h"
#include "shell/screen_context.h"

namespace vh {

namespace {

bool HasExitPrompt(uint8_t screen) {
  return screen == ScreenMainMenu || screen == ScreenGame || screen == ScreenHelp ||
         screen == ScreenOptions || screen == ScreenHighScore;
}

void ToggleTimer1(TScreenContext& ctx) { ctx.Timer1.SetEnabled(!ctx.Timer1.Enabled(), ctx.Clock_.NowMs()); }

bool& Open(TScreenContext& ctx) { return ctx.State<TExitPromptState>().Open; }

}  // namespace

bool ExitPromptOpen(const TScreenContext& ctx) { return ctx.State<TExitPromptState>().Open; }

// The splash and game-over screens, and a paused world, leave the prompt as it is. Timer1 is
// flipped along with the flag, so its running state is inverted in both directions.
void GameMainExitClick(TScreenContext& ctx) {
  if (!HasExitPrompt(ctx.CurrentScreen())) return;
  if (WorldOf(ctx).GamePaused) return;
  Open(ctx) = !Open(ctx);
  ToggleTimer1(ctx);
  if (ExitPromptOpen(ctx)) {
    ctx.DXDraw.SetCaption("Vexhollow [Pause]");
    ctx.DXDraw.SetPointer(PointerShape::Hand);
    ctx.Audio().PlaySound("pause");
    new TMenuBox(&ctx.SpriteEngine, ctx.ImageList, TBoxKind::TMainExit);
    new TMenuBox(&ctx.SpriteEngine, ctx.ImageList, TBoxKind::TMainExit_Word);
  } else {
    ctx.DXDraw.SetCaption("Vexhollow");
    ctx.DXDraw.SetPointer(PointerShape::Hidden);
    ctx.Audio().PlaySound("after_pause");
    // The prompt and every highlight; the screen's own pictures stay.
    KillAll<TMenu>(ctx.SpriteEngine);
    KillAll<TMenuGame>(ctx.SpriteEngine);
  }
}

void GameClearHighScoreClick(TScreenContext& ctx) {
  ClearPromptOpen(ctx) = !ClearPromptOpen(ctx);
  if (ClearPromptOpen(ctx)) {
    new TMenuBox(&ctx.SpriteEngine, ctx.ImageList, TBoxKind::TClearHighScore);
    new TMenuBox(&ctx.SpriteEngine, ctx.ImageList, TBoxKind::TClearHighScore_Word);
  } else {
    KillAll<TMenu>(ctx.SpriteEngine);
    KillAll<TMenuGame>(ctx.SpriteEngine);
  }
}

// A close request while the prompt is open leaves it open. Otherwise the pause is cleared first so
// that GameMainExitClick does not return early. The desktop mouse speed is restored in both cases.
void FormClose(TScreenContext& ctx) {
  if (!ExitPromptOpen(ctx)) {
    WorldOf(ctx).GamePaused = false;
    GameMainExitClick(ctx);
  }
  ctx.SystemMouseSpeed.Set(WorldOf(ctx).SavedMouseSpeed);
}

void EndProgram(TScreenContext& ctx) { ctx.EndProgram(); }

}  // namespace vh

#include "screens/splash_menu.h"

#include "platform/keys.h"
#include "screens/game_over.h"
#include "screens/help.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/prompts.h"
#include "screens/web_links.h"
#include "shell/screen_context.h"

namespace vh {

bool& MenuMusicPending(TScreenContext& ctx) { return ctx.State<TMenuMusicState>().Pending; }

void MenuFrame(TScreenContext& ctx, bool clearFirst) {
  ctx.SpriteEngine.MoveAll(16);
  ctx.SpriteEngine.Purge();
  if (clearFirst) ctx.DXDraw.Fill(0x000000);
  ctx.SpriteEngine.DrawAll();
}

// --- Splash --------------------------------------------------------------------------------------

void EnterSplashScreen(TScreenContext& ctx) {
  MenuMusicPending(ctx) = false;
  ctx.Audio().PlayMusic(MusicContext::Menu);
  AddTiledBackdrop(ctx, layout::kSplashBackdrop);
  AddPicture(ctx, layout::kSplashTitle);
  ctx.Timer1.SetEnabled(true, ctx.Clock_.NowMs());
}

void SplashFrame(TScreenContext& ctx, const TFrame&) { MenuFrame(ctx, false); }

void LeaveSplashScreen(TScreenContext& ctx) {
  ctx.SpriteEngine.Clear();
  // The splash shows once, at start. Its backdrop alone is a window's worth of pixels: let go
  // before the main menu decodes its own, so the two are never held together.
  ctx.ImageList.ReleasePixels(layout::kSplashBackdrop);
  ctx.ImageList.ReleasePixels(layout::kSplashTitle.picture);
}

void SplashKeyDown(TScreenContext& ctx, int key, bool alt) {
  // Timer1 keeps running; its later tick does nothing on the main menu.
  if (key == VK_ESCAPE) ctx.SwitchScreen(ScreenMainMenu);
  if (key == VK_RETURN && !alt) ctx.SwitchScreen(ScreenMainMenu);
}

void SplashMouseDown(TScreenContext& ctx, MouseButton button) {
  if (button != MouseButton::Left) return;
  ctx.SwitchScreen(ScreenMainMenu);
  ctx.Timer1.SetEnabled(false, ctx.Clock_.NowMs());
}

// --- Main menu -----------------------------------------------------------------------------------

void EnterMainMenuScreen(TScreenContext& ctx) {
  ctx.DXDraw.SetPointer(PointerShape::Arrow);
  if (MenuMusicPending(ctx)) ctx.Audio().PlayMusic(MusicContext::Menu);
  MenuMusicPending(ctx) = false;
  ctx.State<THelpState>().Page = 1;
  AddStrip(ctx);
  AddPicture(ctx, layout::kLogoPicture, layout::kLogoMenuX, layout::kLogoMenuY, 0);
  // Created last on the same layer, so it is drawn beneath everything above.
  AddTiledBackdrop(ctx, layout::kMenuBackdrop);
}

void MainMenuFrame(TScreenContext& ctx, const TFrame&) { MenuFrame(ctx, false); }

void LeaveMainMenuScreen(TScreenContext& ctx) { ctx.SpriteEngine.Clear(); }

void MainMenuKeyDown(TScreenContext& ctx, int key, bool alt) {
  if (key == VK_ESCAPE) GameMainExitClick(ctx);
  if (key == VK_RETURN && !alt) {
    // Enter starts a game also while the exit prompt is open. The prompt is closed first: left
    // open, its flag would follow into play, where every click would go to an invisible Yes or
    // No, the weapon could not fire and neither Escape nor P would answer.
    if (ExitPromptOpen(ctx)) GameMainExitClick(ctx);
    ctx.SwitchScreen(ScreenGame);
  }
}

void MainMenuMouseMove(TScreenContext& ctx) {
  KillHighlights(ctx);
  ctx.DXDraw.SetPointer(PointerShape::Arrow);
  TestLogoElseArm(ctx);
  if (ExitPromptOpen(ctx)) {
    TestPrompt(ctx, true);
  } else {
    TestStripElseArm(ctx);
  }
}

void MainMenuMouseDown(TScreenContext& ctx, MouseButton button) {
  if (OnLogo(ctx)) ClickLogo(ctx);  // any button
  if (button != MouseButton::Left) return;
  if (ExitPromptOpen(ctx)) {
    if (OnYes(ctx)) {
      ClickSound(ctx);
      GameMainExitClick(ctx);
      OpenPlayUrlOnQuit(ctx);
      EndProgram(ctx);
    } else if (OnNo(ctx)) {
      ClickSound(ctx);
      GameMainExitClick(ctx);
      ctx.SwitchScreen(ScreenMainMenu);
    }
    return;
  }
  ClickStrip(ctx);
}

void Timer1Timer(TScreenContext& ctx) {
  ctx.Timer1.SetEnabled(false, ctx.Clock_.NowMs());
  if (ctx.CurrentScreen() == ScreenSplash) ctx.SwitchScreen(ScreenMainMenu);
  if (ctx.CurrentScreen() == ScreenGameOver) GameOverTimerEnds(ctx);
}

}  // namespace vh

#include "screens/splash_menu.h"

#include "app/main_form.h"
#include "platform/keys.h"
#include "screens/game_over.h"
#include "screens/help.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/prompts.h"
#include "screens/web_links.h"

namespace vh {

void MenuFrame(TMainForm& form, bool clearFirst) {
  form.SpriteEngine.MoveAll(16);
  form.SpriteEngine.Purge();
  if (clearFirst) form.DXDraw.Fill(0x000000);
  form.SpriteEngine.DrawAll();
}

// --- Splash --------------------------------------------------------------------------------------

void EnterSplashScreen(TMainForm& form) {
  form.MenuMusicPending = false;
  form.Audio().PlayMusic(MusicContext::Menu);
  AddTiledBackdrop(form, layout::kSplashBackdrop);
  AddPicture(form, layout::kSplashTitle);
  form.Timer1.SetEnabled(true, form.Clock_.NowMs());
}

void SplashFrame(TMainForm& form, const TFrame&) { MenuFrame(form, false); }

void LeaveSplashScreen(TMainForm& form) { form.SpriteEngine.Clear(); }

void SplashKeyDown(TMainForm& form, int key, bool alt) {
  // Timer1 keeps running; its later tick does nothing on the main menu.
  if (key == VK_ESCAPE) form.SwitchScreen(ScreenMainMenu);
  if (key == VK_RETURN && !alt) form.SwitchScreen(ScreenMainMenu);
}

void SplashMouseDown(TMainForm& form, MouseButton button) {
  if (button != MouseButton::Left) return;
  form.SwitchScreen(ScreenMainMenu);
  form.Timer1.SetEnabled(false, form.Clock_.NowMs());
}

// --- Main menu -----------------------------------------------------------------------------------

void EnterMainMenuScreen(TMainForm& form) {
  form.DXDraw.SetPointer(PointerShape::Arrow);
  if (form.MenuMusicPending) form.Audio().PlayMusic(MusicContext::Menu);
  form.MenuMusicPending = false;
  form.State<THelpState>().Page = 1;
  AddStrip(form);
  AddPicture(form, layout::kLogoPicture, layout::kLogoMenuX, layout::kLogoMenuY, 0);
  // Created last on the same layer, so it is drawn beneath everything above.
  AddTiledBackdrop(form, layout::kMenuBackdrop);
}

void MainMenuFrame(TMainForm& form, const TFrame&) { MenuFrame(form, false); }

void LeaveMainMenuScreen(TMainForm& form) { form.SpriteEngine.Clear(); }

void MainMenuKeyDown(TMainForm& form, int key, bool alt) {
  if (key == VK_ESCAPE) GameMainExitClick(form);
  if (key == VK_RETURN && !alt) {
    // Enter starts a game also while the exit prompt is open. The prompt is closed first: left
    // open, its flag would follow into play, where every click would go to an invisible Yes or
    // No, the weapon could not fire and neither Escape nor P would answer.
    if (form.GameMainExit) GameMainExitClick(form);
    form.SwitchScreen(ScreenGame);
  }
}

void MainMenuMouseMove(TMainForm& form) {
  KillHighlights(form);
  form.DXDraw.SetPointer(PointerShape::Arrow);
  TestLogoElseArm(form);
  if (form.GameMainExit) {
    TestPrompt(form, true);
  } else {
    TestStripElseArm(form);
  }
}

void MainMenuMouseDown(TMainForm& form, MouseButton button) {
  if (OnLogo(form)) ClickLogo(form);  // any button
  if (button != MouseButton::Left) return;
  if (form.GameMainExit) {
    if (OnYes(form)) {
      ClickSound(form);
      GameMainExitClick(form);
      OpenPlayUrlOnQuit(form);
      EndProgram(form);
    } else if (OnNo(form)) {
      ClickSound(form);
      GameMainExitClick(form);
      form.SwitchScreen(ScreenMainMenu);
    }
    return;
  }
  ClickStrip(form);
}

void Timer1Timer(TMainForm& form) {
  form.Timer1.SetEnabled(false, form.Clock_.NowMs());
  if (form.CurrentScreen == ScreenSplash) form.SwitchScreen(ScreenMainMenu);
  if (form.CurrentScreen == ScreenGameOver) GameOverTimerEnds(form);
}

}  // namespace vh

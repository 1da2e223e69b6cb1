#include "screens/splash_menu.h"

#include "app/main_form.h"

namespace vh {

namespace {

TImageSprite* AddPicture(TMainForm& form, const char* name, double x, double y, int layer) {
  auto* sprite = new TImageSprite(&form.SpriteEngine);
  sprite->Picture = form.ImageList.FindPicture(name);
  sprite->Width = sprite->Picture->PatternWidth();
  sprite->Height = sprite->Picture->PatternHeight();
  sprite->PosX = x;
  sprite->PosY = y;
  sprite->SetLayer(layer);
  return sprite;
}

// A 1 x 1 map repeated over the whole surface.
void AddTiledBackdrop(TMainForm& form, const char* name) {
  auto* backdrop = new TBackgroundSprite(&form.SpriteEngine);
  backdrop->SetMapSize(1, 1);
  backdrop->Picture = form.ImageList.FindPicture(name);
  backdrop->Wrap = true;
}

struct StripItem {
  const char* picture;
  int y;
};

constexpr StripItem kStrip[] = {
    {"Start Game_n", 118}, {"Options_n", 188},        {"High Score_n", 258},
    {"Help_n", 328},       {"Visit Web Site_n", 398}, {"Exit_n", 468},
};

}  // namespace

void MenuFrame(TMainForm& form, bool clearFirst) {
  form.SpriteEngine.MoveAll(16);
  form.SpriteEngine.Purge();
  if (clearFirst) form.DXDraw.Fill(0x000000);
  form.SpriteEngine.DrawAll();
}

void EnterSplashScreen(TMainForm& form) {
  form.MenuMusicPending = false;
  form.Audio().PlayMusic(MusicContext::Menu);
  AddTiledBackdrop(form, "mySplash_fon");
  AddPicture(form, "mySplash", 150, 250, 100);
  form.Timer1.SetEnabled(true, form.Clock_.NowMs());
}

void SplashFrame(TMainForm& form) { MenuFrame(form, false); }

void LeaveSplashScreen(TMainForm& form) { form.SpriteEngine.Clear(); }

void EnterMainMenuScreen(TMainForm& form) {
  form.DXDraw.SetPointer(PointerShape::Arrow);
  if (form.MenuMusicPending) form.Audio().PlayMusic(MusicContext::Menu);
  form.MenuMusicPending = false;
  form.HelpPage = 1;
  for (const StripItem& item : kStrip) AddPicture(form, item.picture, 514, item.y, 0);
  AddPicture(form, "kiv_inactiv", 682, 531, 0);
  // Created last on the same layer, so it is drawn beneath everything above.
  AddTiledBackdrop(form, "menu");
}

void MainMenuFrame(TMainForm& form) { MenuFrame(form, false); }

void LeaveMainMenuScreen(TMainForm& form) { form.SpriteEngine.Clear(); }

void Timer1Timer(TMainForm& form) {
  form.Timer1.SetEnabled(false, form.Clock_.NowMs());
  if (form.CurrentScreen == ScreenSplash) form.SwitchScreen(ScreenMainMenu);
}

}  // namespace vh

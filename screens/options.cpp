#include "screens/options.h"

#include "app/main_form.h"
#include "platform/keys.h"
#include "screens/cursor.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/splash_menu.h"
#include "screens/text_field.h"

namespace vh {

namespace {

TOptionsState& State(TMainForm& form) { return form.State<TOptionsState>(); }

void Text(TMainForm& form, const std::string& text, int x, int y, TColor color) {
  TextCanvas& canvas = form.DXDraw.Canvas();
  canvas.SetBrushClear();
  canvas.Font = TFont{form.TextFontName, layout::kOptionsTextSize, color};
  canvas.TextOut(x, y, text);
}

void Text(TMainForm& form, const layout::TextAt& t, TColor color) {
  Text(form, t.text, t.x, t.y, color);
}

}  // namespace

void TOptionsState::ReadSettings(const TConfigData& data) { Country = data.Country; }
void TOptionsState::WriteSettings(TConfigData& data) const { data.Country = Country; }

void EnterOptionsScreen(TMainForm& form) {
  MoveSubmenuPointer(form);
  AddPicture(form, layout::kPanel);
  AddStrip(form);
  AddPicture(form, layout::kLogoPicture, layout::kLogoSubmenuX, layout::kLogoSubmenuY, 0);
  AddTiledBackdrop(form, layout::kMenuBackdrop);
  AddPicture(form, layout::kCountryFrame);
  AddPicture(form, layout::kOptionsBack);
  StartCursorBlink(form);
  // Typing starts at once when there is no country yet.
  form.GamegoEdit = State(form).Country.empty();
}

void OptionsFrame(TMainForm& form, const TFrame&) {
  MenuFrame(form, true);
  form.PlayerCountry = State(form).Country;
  const bool open = !form.GameMainExit;
  using namespace layout;
  if (open) Text(form, form.PlayerCountry, kCountryTextX, kCountryTextY, kMoneyGreen);
  Text(form, kOptionsTitle, kGreen);
  if (!open) return;
  Text(form, kDisplayLabel, kMoneyGreen);
  Text(form, form.GameFullScreen ? kDisplayFull : kDisplayWindow, kGreen);
  Text(form, kMusicLabel, kMoneyGreen);
  Text(form, form.GameMusic ? kMusicOn : kMusicOff, kGreen);
  Text(form, kSoundLabel, kMoneyGreen);
  Text(form, form.GameSound ? kSoundOn : kSoundOff, kGreen);
  Text(form, kCountryLabel, kMoneyGreen);
}

void LeaveOptionsScreen(TMainForm& form) {
  form.SpriteEngine.Clear();
  form.GamegoEdit = false;
  form.SaveConfig();
}

void OptionsKeyDown(TMainForm& form, int key, bool) {
  if (key == VK_ESCAPE) form.SwitchScreen(ScreenMainMenu);
  // After Escape the leave handler has ended editing, so the steps below do nothing.
  if (!form.GamegoEdit) return;
  TOptionsState& state = State(form);
  if (key == VK_BACK) DeleteLastCharacter(state.Country);
  // The width is the cursor bar's last measurement; PlayerCountry the last frame's copy.
  if (state.CountryTextWidth + layout::kCountryWidthMargin <= layout::kCountryWidthLimit &&
      form.PlayerCountry.size() < static_cast<size_t>(layout::kCountryMaxLength)) {
    AppendKey(state.Country, key);
  }
}

void OptionsMouseMove(TMainForm& form) {
  KillHighlights(form);
  SubmenuMouseMove(form, true);
  if (form.GameMainExit) return;
  using namespace layout;
  const int x = form.MouseX, y = form.MouseY;
  // The option lines show the hand (the country field the I-beam) and leave the latch alone.
  if (kDisplayWindowHit.HoldsY(y)) {
    if (kDisplayWindowHit.HoldsX(x) || kDisplayFullHit.HoldsX(x)) form.DXDraw.SetPointer(PointerShape::Hand);
  } else if (kMusicOnHit.HoldsY(y)) {
    if (kMusicOnHit.HoldsX(x) || kMusicOffHit.HoldsX(x)) form.DXDraw.SetPointer(PointerShape::Hand);
  } else if (kSoundOnHit.HoldsY(y)) {
    if (kSoundOnHit.HoldsX(x) || kSoundOffHit.HoldsX(x)) form.DXDraw.SetPointer(PointerShape::Hand);
  } else if (kCountryHit.HoldsY(y)) {
    if (kCountryHit.HoldsX(x)) form.DXDraw.SetPointer(PointerShape::IBeam);
  } else if (kButtonMiddleHit.HoldsY(y)) {
    if (!TestHighlight(form, kButtonMiddleHit.HoldsX(x), THighlightKind::HelpGame_Back)) Arm(form);
  } else {
    Arm(form);
  }
}

void OptionsMouseDown(TMainForm& form, MouseButton button) {
  if (button != MouseButton::Left) return;
  SubmenuMouseDown(form);
  if (!State(form).Country.empty()) form.GamegoEdit = false;
  using namespace layout;
  const int x = form.MouseX, y = form.MouseY;
  if (form.GameFullScreen ? kDisplayWindowHit.Contains(x, y) : kDisplayFullHit.Contains(x, y)) {
    form.GameFullScreenClick();
    ClickSound(form);
  } else if (!form.GameMusic && kMusicOnHit.Contains(x, y)) {
    form.GameMusicClick();
    ClickSound(form);
    form.Audio().PlayMusic(MusicContext::Menu);
  } else if (form.GameMusic && kMusicOffHit.Contains(x, y)) {
    form.GameMusicClick();
    ClickSound(form);
    form.Audio().StopMusic();
  } else if (form.GameSound ? kSoundOffHit.Contains(x, y) : kSoundOnHit.Contains(x, y)) {
    form.GameSoundClick();
    ClickSound(form);  // heard only when sound is now on
  } else if (kCountryHit.Contains(x, y)) {
    form.GamegoEdit = true;
    ClickSound(form);
  } else if (kButtonMiddleHit.Contains(x, y)) {
    form.SwitchScreen(ScreenMainMenu);
    ClickSound(form);
  }
}

}  // namespace vh

/*
 * Handlers for the options screen. Entering builds the panel, strip, logo and option pictures and
 * starts the cursor blink. Each frame draws the sprites and then the option lines, and copies
 * Country into PlayerCountry, which the key handler's length limit reads. Moves and clicks run the
 * shared submenu steps first and then test the option rows. A click flips one setting in
 * ctx.Settings, and leaving saves the configuration so the typed country is kept.
 */
#include "screens/options.h"

#include "platform/keys.h"
#include "screens/cursor.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/prompts.h"
#include "screens/splash_menu.h"
#include "screens/text_field.h"
#include "shell/screen_context.h"

namespace vh {

namespace {

TOptionsState& State(TScreenContext& ctx) { return ctx.State<TOptionsState>(); }

// The brush and font are set on every call, so each line is drawn without a background box and in
// its own colour.
void Text(TScreenContext& ctx, const std::string& text, int x, int y, TColor color) {
  TextCanvas& canvas = ctx.DXDraw.Canvas();
  canvas.SetBrushClear();
  canvas.Font = TFont{ctx.TextFontName(), layout::kOptionsTextSize, color};
  canvas.TextOut(x, y, text);
}

void Text(TScreenContext& ctx, const layout::TextAt& t, TColor color) { Text(ctx, t.text, t.x, t.y, color); }

}  // namespace

// Both copies start from the saved country, so the typing limit sees it before the first frame has
// run.
void TOptionsState::ReadSettings(const TConfigData& data) { Country = PlayerCountry = data.Country; }
void TOptionsState::WriteSettings(TConfigData& data) const { data.Country = Country; }

void EnterOptionsScreen(TScreenContext& ctx) {
  MoveSubmenuPointer(ctx);
  AddPicture(ctx, layout::kPanel);
  AddStrip(ctx);
  AddPicture(ctx, layout::kLogoPicture, layout::kLogoSubmenuX, layout::kLogoSubmenuY, 0);
  AddTiledBackdrop(ctx, layout::kMenuBackdrop);
  AddPicture(ctx, layout::kCountryFrame);
  AddPicture(ctx, layout::kOptionsBack);
  StartCursorBlink(ctx);
  // Typing starts at once when there is no country yet.
  Editing(ctx) = State(ctx).Country.empty();
}

void OptionsFrame(TScreenContext& ctx, const TFrame&) {
  MenuFrame(ctx, true);
  State(ctx).PlayerCountry = State(ctx).Country;
  // While the exit prompt is open, only the title is drawn, and the country and option lines do
  // not show over the prompt.
  const bool open = !ExitPromptOpen(ctx);
  using namespace layout;
  if (open) Text(ctx, State(ctx).PlayerCountry, kCountryTextX, kCountryTextY, kMoneyGreen);
  Text(ctx, kOptionsTitle, kGreen);
  if (!open) return;
  Text(ctx, kDisplayLabel, kMoneyGreen);
  Text(ctx, ctx.Settings.FullScreen ? kDisplayFull : kDisplayWindow, kGreen);
  Text(ctx, kMusicLabel, kMoneyGreen);
  Text(ctx, ctx.Settings.Music ? kMusicOn : kMusicOff, kGreen);
  Text(ctx, kSoundLabel, kMoneyGreen);
  Text(ctx, ctx.Settings.Sound ? kSoundOn : kSoundOff, kGreen);
  Text(ctx, kCountryLabel, kMoneyGreen);
}

void LeaveOptionsScreen(TScreenContext& ctx) {
  ctx.SpriteEngine.Clear();
  Editing(ctx) = false;
  ctx.Settings.SaveConfig();
}

void OptionsKeyDown(TScreenContext& ctx, int key, bool) {
  if (key == VK_ESCAPE) ctx.SwitchScreen(ScreenMainMenu);
  // After Escape the leave handler has ended editing, so the steps below do nothing.
  if (!Editing(ctx)) return;
  TOptionsState& state = State(ctx);
  // Backspace then reaches the append step, which adds nothing for it because its code is neither
  // a letter nor a digit.
  if (key == VK_BACK) DeleteLastCharacter(state.Country);
  // The width is the cursor bar's last measurement; PlayerCountry the last frame's copy.
  if (state.CountryTextWidth + layout::kCountryWidthMargin <= layout::kCountryWidthLimit &&
      State(ctx).PlayerCountry.size() < static_cast<size_t>(layout::kCountryMaxLength)) {
    // Both limits use values from before this key: the width measured by the cursor bar and the
    // copy shown by the last frame.
    AppendKey(state.Country, key);
  }
}

// Only one row is tested per move, chosen by y; x then picks either option of that row. Only the
// Back row and empty space change the hover latch.
void OptionsMouseMove(TScreenContext& ctx) {
  KillHighlights(ctx);
  SubmenuMouseMove(ctx, true);
  if (ExitPromptOpen(ctx)) return;
  using namespace layout;
  const int x = ctx.MouseX(), y = ctx.MouseY();
  // The option lines show the hand (the country field the I-beam) and leave the latch alone.
  if (kDisplayWindowHit.HoldsY(y)) {
    if (kDisplayWindowHit.HoldsX(x) || kDisplayFullHit.HoldsX(x)) ctx.DXDraw.SetPointer(PointerShape::Hand);
  } else if (kMusicOnHit.HoldsY(y)) {
    if (kMusicOnHit.HoldsX(x) || kMusicOffHit.HoldsX(x)) ctx.DXDraw.SetPointer(PointerShape::Hand);
  } else if (kSoundOnHit.HoldsY(y)) {
    if (kSoundOnHit.HoldsX(x) || kSoundOffHit.HoldsX(x)) ctx.DXDraw.SetPointer(PointerShape::Hand);
  } else if (kCountryHit.HoldsY(y)) {
    if (kCountryHit.HoldsX(x)) ctx.DXDraw.SetPointer(PointerShape::IBeam);
  } else if (kButtonMiddleHit.HoldsY(y)) {
    if (!TestHighlight(ctx, kButtonMiddleHit.HoldsX(x), THighlightKind::HelpGame_Back)) Arm(ctx);
  } else {
    Arm(ctx);
  }
}

void OptionsMouseDown(TScreenContext& ctx, MouseButton button) {
  if (button != MouseButton::Left) return;
  SubmenuMouseDown(ctx);
  // Any left click ends typing unless the country is still empty, so an empty field keeps taking
  // keys.
  if (!State(ctx).Country.empty()) Editing(ctx) = false;
  using namespace layout;
  const int x = ctx.MouseX(), y = ctx.MouseY();
  // Only the option that is not selected answers: in full screen the Window text toggles the mode,
  // and in a window the Full text does.
  if (ctx.Settings.FullScreen ? kDisplayWindowHit.Contains(x, y) : kDisplayFullHit.Contains(x, y)) {
    ctx.ToggleFullScreen();
    ClickSound(ctx);
  } else if (!ctx.Settings.Music && kMusicOnHit.Contains(x, y)) {
    ctx.Settings.Music = !ctx.Settings.Music;
    ClickSound(ctx);
    ctx.Audio().PlayMusic(MusicContext::Menu);
  } else if (ctx.Settings.Music && kMusicOffHit.Contains(x, y)) {
    ctx.Settings.Music = !ctx.Settings.Music;
    ClickSound(ctx);
    ctx.Audio().StopMusic();
  } else if (ctx.Settings.Sound ? kSoundOffHit.Contains(x, y) : kSoundOnHit.Contains(x, y)) {
    ctx.Settings.Sound = !ctx.Settings.Sound;
    ClickSound(ctx);  // heard only when sound is now on
  } else if (kCountryHit.Contains(x, y)) {
    // A click on the field turns typing back on, even when the step above has just ended it.
    Editing(ctx) = true;
    ClickSound(ctx);
  } else if (kButtonMiddleHit.Contains(x, y)) {
    // Back returns to the main menu, as Escape does.
    ctx.SwitchScreen(ScreenMainMenu);
    ClickSound(ctx);
  }
}

}  // namespace vh

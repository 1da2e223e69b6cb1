#include "screens/game_over.h"

#include "app/main_form.h"
#include "platform/keys.h"
#include "screens/cursor.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/splash_menu.h"
#include "screens/text_field.h"
#include "screens/web_links.h"

namespace vh {

namespace {

std::string& Name(TMainForm& form) { return form.State<TGameOverState>().Name; }

void Centred(TMainForm& form, const std::string& text, int y) {
  TextCanvas& canvas = form.DXDraw.Canvas();
  canvas.SetBrushClear();
  canvas.Font = TFont{form.TextFontName, layout::kGameOverTextSize, layout::kBlack};
  const int w = canvas.TextWidth(text);
  canvas.TextOut(layout::kGameOverCentreX - RoundHalfEven(w / 2.0), y, text);
}

// The short wait before leaving, on the window's thread: no tick runs during it.
void ShortWait(TMainForm& form) { form.Clock_.SleepMs(200); }

}  // namespace

void TGameOverState::ReadSettings(const TConfigData& data) { Name = data.Name; }
void TGameOverState::WriteSettings(TConfigData& data) const { data.Name = Name; }

void EnterGameOverScreen(TMainForm& form) {
  AddPicture(form, layout::kGameOverPicture);
  form.Audio().StopMusic();
  form.Audio().PlayMusic(MusicContext::GameOver);
  const uint64_t now = form.Clock_.NowMs();
  form.Timer1.SetEnabled(false, now);
  form.Timer1.SetEnabled(true, now);
  form.Timer1.SetInterval(layout::kGameOverMs, now);
  ResetCursorBlink(form);
}

void GameOverFrame(TMainForm& form, const TFrame&) {
  MenuFrame(form, true);
  if (!form.GameEnterName) return;
  form.PlayerName = Name(form);
  Centred(form, std::to_string(form.Score), layout::kScoreTextY);
  Centred(form, form.PlayerName, layout::kNameTextY);
}

void LeaveGameOverScreen(TMainForm& form) {
  form.SpriteEngine.Clear();
  form.GameOverPending = false;
  form.GameEnterName = false;
  form.GamegoEdit = false;
  form.GameSendResult = false;
  form.SaveConfig();
}

void GameOverTimerEnds(TMainForm& form) {
  form.DXDraw.SetPointer(PointerShape::Arrow);
  // The default table, not the live one: the box opens for every score above its last row.
  if (ScoreOpensNameBox(form.Score)) GameEnterNameClick(form);
}

void GameEnterNameClick(TMainForm& form) {
  form.GameEnterName = !form.GameEnterName;
  if (!form.GameEnterName) return;
  new TMenuBox(&form.SpriteEngine, form.ImageList, TBoxKind::TEnter_Name);
  form.GamegoEdit = Name(form).empty();
}

void GameSendResultClick(TMainForm& form) {
  form.GameSendResult = !form.GameSendResult;
  KillAll<TEnter_Name_Send>(form.SpriteEngine);
  if (form.GameSendResult) new TEnter_Name_Send(&form.SpriteEngine, form.ImageList);
}

void GameOverKeyDown(TMainForm& form, int key, bool alt) {
  if ((key == VK_ESCAPE || key == VK_RETURN) &&
      !ScoreBeatsLastRow(form.HighScores, form.Score) && !form.Timer1.Enabled()) {
    ShortWait(form);
    form.SwitchScreen(ScreenMainMenu);
  }
  std::string& name = Name(form);
  if (form.GamegoEdit && key == VK_BACK) DeleteLastCharacter(name);
  if (form.GamegoEdit && name.size() < static_cast<size_t>(layout::kNameMaxLength)) {
    AppendKey(name, key);
  }
  if (key == VK_RETURN && !alt && !form.PlayerName.empty() &&
      ScoreBeatsLastRow(form.HighScores, form.Score)) {
    // A replayed game shows the way to the table but enters nothing and sends nothing.
    if (!form.Replaying) {
      InsertHighScore(form.HighScores, form.PlayerName, form.Score);
      if (form.GameSendResult) SendScore(form);
    }
    form.SwitchScreen(ScreenHighScore);
  }
}

void GameOverMouseMove(TMainForm& form) {
  KillHighlights(form);
  form.DXDraw.SetPointer(PointerShape::Arrow);
  if (layout::kNameFieldHit.Contains(form.MouseX, form.MouseY)) {
    form.DXDraw.SetPointer(PointerShape::IBeam);
  }
}

void GameOverMouseDown(TMainForm& form, MouseButton button) {
  if (button != MouseButton::Left) return;
  if (form.Timer1.Enabled()) return;  // the first five seconds
  if (ScoreBelowLastRow(form.HighScores, form.Score)) {
    ShortWait(form);
    form.SwitchScreen(ScreenMainMenu);
    return;
  }
  if (!Name(form).empty()) form.GamegoEdit = false;
  if (layout::kNameFieldHit.Contains(form.MouseX, form.MouseY)) {
    form.GamegoEdit = true;
    ClickSound(form);
  } else if (layout::kSendHit.Contains(form.MouseX, form.MouseY)) {
    GameSendResultClick(form);
    ClickSound(form);
  }
}

}  // namespace vh

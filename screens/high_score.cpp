#include "screens/high_score.h"

#include "app/main_form.h"
#include "platform/keys.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/prompts.h"
#include "screens/splash_menu.h"
#include "screens/web_links.h"

namespace vh {

namespace {

void Text(TMainForm& form, const std::string& text, int x, int y, int size) {
  TextCanvas& canvas = form.DXDraw.Canvas();
  canvas.SetBrushClear();
  canvas.Font = TFont{form.TextFontName, size, layout::kGreen};
  canvas.TextOut(x, y, text);
}

}  // namespace

void EnterHighScoreScreen(TMainForm& form) {
  MoveSubmenuPointer(form);
  if (form.MenuMusicPending) form.Audio().PlayMusic(MusicContext::Menu);
  form.MenuMusicPending = false;
  using namespace layout;
  AddPicture(form, kPanel);
  AddPicture(form, kTableHead);
  AddPicture(form, kHighScoreClear);
  AddPicture(form, kHighScoreView);
  AddPicture(form, kHighScoreBack);
  for (int i = 0; i < HighScoreRowCount; ++i) {
    AddPicture(form, kTableRow, kTableX, kTableRowY + kTableRowPitch * i, 1);
  }
  AddStrip(form);
  AddPicture(form, kLogoPicture, kLogoSubmenuX, kLogoSubmenuY, 0);
  AddTiledBackdrop(form, kMenuBackdrop);
}

void HighScoreFrame(TMainForm& form, const TFrame&) {
  MenuFrame(form, true);
  using namespace layout;
  if (!form.GameClearHighScore) Text(form, kHighScoreTitle.text, kHighScoreTitle.x, kHighScoreTitle.y, kHighScoreTitle.size);
  if (form.GameClearHighScore || form.GameMainExit) return;
  for (int i = 0; i < HighScoreRowCount; ++i) {
    const int y = kTableRowY + kTableRowPitch * i;
    const TLocal_HighScores& row = form.HighScores[i];
    Text(form, std::to_string(i + 1), kTableColumns[0], y, kTableTextSize);
    Text(form, row.Name, kTableColumns[1], y, kTableTextSize);
    Text(form, std::to_string(row.Points), kTableColumns[2], y, kTableTextSize);
  }
}

void LeaveHighScoreScreen(TMainForm& form) {
  form.SpriteEngine.Clear();
  // Written on every leave, changed or not: this is how a reset or a new entry reaches disk.
  form.SaveConfig();
}

void HighScoreKeyDown(TMainForm& form, int key, bool) {
  if (key != VK_ESCAPE) return;
  if (form.GameClearHighScore) {
    // Built again without the prompt's pictures, then the prompt's flag goes.
    form.SwitchScreen(ScreenHighScore);
    GameClearHighScoreClick(form);
  } else {
    form.SwitchScreen(ScreenMainMenu);
  }
}

void HighScoreMouseMove(TMainForm& form) {
  KillHighlights(form);
  SubmenuMouseMove(form, !form.GameClearHighScore);
  if (form.GameClearHighScore || form.GameMainExit) {
    // With the exit prompt open this is its second test in the same move.
    TestPrompt(form, true);
    return;
  }
  const int x = form.MouseX, y = form.MouseY;
  using namespace layout;
  if (TestHighlight(form, kButtonLeftHit.Contains(x, y), THighlightKind::HighScore_Clear)) return;
  if (TestHighlight(form, kButtonMiddleHit.Contains(x, y), THighlightKind::HighScore_Back)) return;
  if (TestHighlight(form, kButtonRightHit.Contains(x, y), THighlightKind::HighScore_View)) return;
  Arm(form);
}

void HighScoreMouseDown(TMainForm& form, MouseButton button) {
  if (button != MouseButton::Left) return;
  // The strip answers whenever the exit prompt is closed, even under the clear prompt.
  SubmenuMouseDown(form);
  const int x = form.MouseX, y = form.MouseY;
  using namespace layout;
  if (!form.GameClearHighScore) {
    if (kButtonLeftHit.Contains(x, y)) {
      GameClearHighScoreClick(form);
      ClickSound(form);
    } else if (kHighScoreBackClick.Contains(x, y)) {
      form.SwitchScreen(ScreenMainMenu);
      ClickSound(form);
    } else if (kButtonRightClick.Contains(x, y)) {
      GoOnlineTable(form);
      ClickSound(form);
    }
    return;  // the Clear button is on neither Yes nor No
  }
  if (OnYes(form)) {
    // The table becomes the default; the screen is left (which saves it) and entered again.
    form.ResetHighScores();
    GameClearHighScoreClick(form);
    ClickSound(form);
  } else if (OnNo(form)) {
    GameClearHighScoreClick(form);
    ClickSound(form);
  }
}

}  // namespace vh

#include "screens/high_score.h"

#include "platform/keys.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/prompts.h"
#include "screens/splash_menu.h"
#include "screens/web_links.h"
#include "shell/screen_context.h"

namespace vh {

namespace {

void Text(TScreenContext& ctx, const std::string& text, int x, int y, int size) {
  TextCanvas& canvas = ctx.DXDraw.Canvas();
  canvas.SetBrushClear();
  canvas.Font = TFont{ctx.TextFontName(), size, layout::kGreen};
  canvas.TextOut(x, y, text);
}

}  // namespace

bool& ClearPromptOpen(TScreenContext& ctx) { return ctx.State<THighScoreState>().ClearPromptOpen; }

void EnterHighScoreScreen(TScreenContext& ctx) {
  MoveSubmenuPointer(ctx);
  if (MenuMusicPending(ctx)) ctx.Audio().PlayMusic(MusicContext::Menu);
  MenuMusicPending(ctx) = false;
  using namespace layout;
  AddPicture(ctx, kPanel);
  AddPicture(ctx, kTableHead);
  AddPicture(ctx, kHighScoreClear);
  AddPicture(ctx, kHighScoreView);
  AddPicture(ctx, kHighScoreBack);
  for (int i = 0; i < HighScoreRowCount; ++i) {
    AddPicture(ctx, kTableRow, kTableX, kTableRowY + kTableRowPitch * i, 1);
  }
  AddStrip(ctx);
  AddPicture(ctx, kLogoPicture, kLogoSubmenuX, kLogoSubmenuY, 0);
  AddTiledBackdrop(ctx, kMenuBackdrop);
}

void HighScoreFrame(TScreenContext& ctx, const TFrame&) {
  MenuFrame(ctx, true);
  using namespace layout;
  if (!ClearPromptOpen(ctx))
    Text(ctx, kHighScoreTitle.text, kHighScoreTitle.x, kHighScoreTitle.y, kHighScoreTitle.size);
  if (ClearPromptOpen(ctx) || ExitPromptOpen(ctx)) return;
  for (int i = 0; i < HighScoreRowCount; ++i) {
    const int y = kTableRowY + kTableRowPitch * i;
    const TLocal_HighScores& row = ctx.Settings.HighScores[i];
    Text(ctx, std::to_string(i + 1), kTableColumns[0], y, kTableTextSize);
    Text(ctx, row.Name, kTableColumns[1], y, kTableTextSize);
    Text(ctx, std::to_string(row.Points), kTableColumns[2], y, kTableTextSize);
  }
}

void LeaveHighScoreScreen(TScreenContext& ctx) {
  ctx.SpriteEngine.Clear();
  // Written on every leave, changed or not: this is how a reset or a new entry reaches disk.
  ctx.Settings.SaveConfig();
}

void HighScoreKeyDown(TScreenContext& ctx, int key, bool) {
  if (key != VK_ESCAPE) return;
  if (ClearPromptOpen(ctx)) {
    // Built again without the prompt's pictures, then the prompt's flag goes.
    ctx.SwitchScreen(ScreenHighScore);
    GameClearHighScoreClick(ctx);
  } else {
    ctx.SwitchScreen(ScreenMainMenu);
  }
}

void HighScoreMouseMove(TScreenContext& ctx) {
  KillHighlights(ctx);
  SubmenuMouseMove(ctx, !ClearPromptOpen(ctx));
  if (ClearPromptOpen(ctx) || ExitPromptOpen(ctx)) {
    // With the exit prompt open this is its second test in the same move.
    TestPrompt(ctx, true);
    return;
  }
  const int x = ctx.MouseX(), y = ctx.MouseY();
  using namespace layout;
  if (TestHighlight(ctx, kButtonLeftHit.Contains(x, y), THighlightKind::HighScore_Clear)) return;
  if (TestHighlight(ctx, kButtonMiddleHit.Contains(x, y), THighlightKind::HighScore_Back)) return;
  if (TestHighlight(ctx, kButtonRightHit.Contains(x, y), THighlightKind::HighScore_View)) return;
  Arm(ctx);
}

void HighScoreMouseDown(TScreenContext& ctx, MouseButton button) {
  if (button != MouseButton::Left) return;
  // The strip answers whenever the exit prompt is closed, even under the clear prompt.
  SubmenuMouseDown(ctx);
  const int x = ctx.MouseX(), y = ctx.MouseY();
  using namespace layout;
  if (!ClearPromptOpen(ctx)) {
    if (kButtonLeftHit.Contains(x, y)) {
      GameClearHighScoreClick(ctx);
      ClickSound(ctx);
    } else if (kHighScoreBackClick.Contains(x, y)) {
      ctx.SwitchScreen(ScreenMainMenu);
      ClickSound(ctx);
    } else if (kButtonRightClick.Contains(x, y)) {
      GoOnlineTable(ctx);
      ClickSound(ctx);
    }
    return;  // the Clear button is on neither Yes nor No
  }
  if (OnYes(ctx)) {
    // The table becomes the default; the screen is left (which saves it) and entered again.
    ctx.ResetHighScores();
    GameClearHighScoreClick(ctx);
    ClickSound(ctx);
  } else if (OnNo(ctx)) {
    GameClearHighScoreClick(ctx);
    ClickSound(ctx);
  }
}

}  // namespace vh

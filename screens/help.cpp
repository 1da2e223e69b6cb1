/*
 * Builds and runs the help screen. Entering adds the panel, three buttons, the strip, the logo and
 * the backdrop, and each frame draws the current page's text unless the exit prompt is open. The
 * page number lives in THelpState. Changing the page switches to ScreenHelp again, so the sprites
 * are rebuilt for the new page, including the about logo that appears only on page 3.
 */
#include "screens/help.h"

#include "platform/keys.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/prompts.h"
#include "screens/splash_menu.h"
#include "screens/web_links.h"
#include "shell/screen_context.h"

namespace vh {

namespace {

// The brush is cleared so that only the glyphs cover what the frame has already drawn.
void Text(TScreenContext& ctx, const char* text, int x, int y, int size, TColor color) {
  TextCanvas& canvas = ctx.DXDraw.Canvas();
  canvas.SetBrushClear();
  canvas.Font = TFont{ctx.TextFontName(), size, color};
  canvas.TextOut(x, y, text);
}

void Text(TScreenContext& ctx, const layout::TextAt& t, TColor color) {
  Text(ctx, t.text, t.x, t.y, t.size, color);
}

uint8_t& Page(TScreenContext& ctx) { return ctx.State<THelpState>().Page; }

}  // namespace

void EnterHelpScreen(TScreenContext& ctx) {
  MoveSubmenuPointer(ctx);
  AddPicture(ctx, layout::kPanel);
  AddPicture(ctx, layout::kHelpPrev);
  AddPicture(ctx, layout::kHelpBack);
  AddPicture(ctx, layout::kHelpNext);
  AddStrip(ctx);
  AddPicture(ctx, layout::kLogoPicture, layout::kLogoSubmenuX, layout::kLogoSubmenuY, 0);
  // One logo for as long as page 3 is shown; it goes with the screen.
  if (Page(ctx) == 3) AddPicture(ctx, layout::kAboutLogo);
  AddTiledBackdrop(ctx, layout::kMenuBackdrop);
}

void HelpFrame(TScreenContext& ctx, const TFrame&) {
  MenuFrame(ctx, true);
  switch (Page(ctx)) {
    case 1: DrawHelpOverview(ctx); break;
    case 2: DrawHelpControls(ctx); break;
    case 3: DrawHelpAbout(ctx); break;
    // A page outside 1..3 draws no body text, only the title.
    default: break;
  }
  Text(ctx, layout::kHelpTitle, layout::kGreen);
}

void LeaveHelpScreen(TScreenContext& ctx) { ctx.SpriteEngine.Clear(); }

void DrawHelpOverview(TScreenContext& ctx) {
  // No page text is drawn under the exit prompt.
  if (ExitPromptOpen(ctx)) return;
  Text(ctx, layout::kOverviewHeading, layout::kMoneyGreen);
  int y = layout::kOverviewY;
  for (const char* line : layout::kOverviewLines) {
    Text(ctx, line, layout::kOverviewX, y, layout::kOverviewSize, layout::kMoneyGreen);
    // Each line sits one kOverviewPitch below the last, so line n is at kOverviewY plus n times
    // the pitch.
    y += layout::kOverviewPitch;
  }
}

void DrawHelpControls(TScreenContext& ctx) {
  if (ExitPromptOpen(ctx)) return;
  for (const layout::TextAt& t : layout::kControlsTexts) Text(ctx, t, layout::kMoneyGreen);
}

void DrawHelpAbout(TScreenContext& ctx) {
  if (ExitPromptOpen(ctx)) return;
  Text(ctx, layout::kAboutHeading, layout::kMoneyGreen);
  Text(ctx, layout::kAboutProduct, layout::kMoneyGreen);
  Text(ctx, layout::kAboutRights, layout::kAboutX, layout::kAboutRightsY, layout::kAboutSize,
       layout::kMoneyGreen);
  Text(ctx, layout::kAboutPublisher, layout::kAboutX, layout::kAboutPublisherY, layout::kAboutSize,
       layout::kMoneyGreen);
  Text(ctx, WebSiteAddress(ctx).c_str(), layout::kAboutX, layout::kAboutWebY, layout::kAboutSize,
       layout::kMoneyGreen);
}

void HelpKeyDown(TScreenContext& ctx, int key, bool) {
  if (key == VK_ESCAPE) ctx.SwitchScreen(ScreenMainMenu);
}

void HelpMouseMove(TScreenContext& ctx) {
  KillHighlights(ctx);
  SubmenuMouseMove(ctx, true);
  if (ExitPromptOpen(ctx)) {
    // With the exit prompt open, no button lights up and Arm is still called.
    Arm(ctx);
    return;
  }
  const int x = ctx.MouseX(), y = ctx.MouseY();
  // The first button hit lights up and ends the test; a pointer off all three buttons falls
  // through to Arm.
  if (TestHighlight(ctx, layout::kButtonLeftHit.Contains(x, y), THighlightKind::HelpGame_Down)) return;
  if (TestHighlight(ctx, layout::kButtonMiddleHit.Contains(x, y), THighlightKind::HelpGame_Back)) return;
  if (TestHighlight(ctx, layout::kButtonRightHit.Contains(x, y), THighlightKind::HelpGame_Up)) return;
  Arm(ctx);
}

void HelpMouseDown(TScreenContext& ctx, MouseButton button) {
  if (button != MouseButton::Left) return;
  SubmenuMouseDown(ctx);
  // Whatever the prompt or the strip did, the bottom buttons answer too.
  const int x = ctx.MouseX(), y = ctx.MouseY();
  uint8_t& page = Page(ctx);
  if (layout::kButtonMiddleHit.Contains(x, y)) {
    ctx.SwitchScreen(ScreenMainMenu);
    ClickSound(ctx);
  } else if (layout::kButtonLeftHit.Contains(x, y)) {
    if (page > 1) {
      --page;
      ctx.SwitchScreen(ScreenHelp);
      ClickSound(ctx);
    }
  } else if (layout::kButtonRightClick.Contains(x, y)) {
    if (page < layout::kHelpPages) {
      ++page;
      ctx.SwitchScreen(ScreenHelp);
      ClickSound(ctx);
    }
  }
}

}  // namespace vh

#include "screens/help.h"

#include "app/main_form.h"
#include "platform/keys.h"
#include "screens/menu_sprites.h"
#include "screens/mouse.h"
#include "screens/splash_menu.h"
#include "screens/web_links.h"

namespace vh {

namespace {

void Text(TMainForm& form, const char* text, int x, int y, int size, TColor color) {
  TextCanvas& canvas = form.DXDraw.Canvas();
  canvas.SetBrushClear();
  canvas.Font = TFont{form.TextFontName, size, color};
  canvas.TextOut(x, y, text);
}

void Text(TMainForm& form, const layout::TextAt& t, TColor color) {
  Text(form, t.text, t.x, t.y, t.size, color);
}

uint8_t& Page(TMainForm& form) { return form.State<THelpState>().Page; }

}  // namespace

void EnterHelpScreen(TMainForm& form) {
  MoveSubmenuPointer(form);
  AddPicture(form, layout::kPanel);
  AddPicture(form, layout::kHelpPrev);
  AddPicture(form, layout::kHelpBack);
  AddPicture(form, layout::kHelpNext);
  AddStrip(form);
  AddPicture(form, layout::kLogoPicture, layout::kLogoSubmenuX, layout::kLogoSubmenuY, 0);
  // One logo for as long as page 3 is shown; it goes with the screen.
  if (Page(form) == 3) AddPicture(form, layout::kAboutLogo);
  AddTiledBackdrop(form, layout::kMenuBackdrop);
}

void HelpFrame(TMainForm& form, const TFrame&) {
  MenuFrame(form, true);
  switch (Page(form)) {
    case 1: DrawHelpOverview(form); break;
    case 2: DrawHelpControls(form); break;
    case 3: DrawHelpAbout(form); break;
    default: break;
  }
  Text(form, layout::kHelpTitle, layout::kGreen);
}

void LeaveHelpScreen(TMainForm& form) { form.SpriteEngine.Clear(); }

void DrawHelpOverview(TMainForm& form) {
  if (form.GameMainExit) return;
  Text(form, layout::kOverviewHeading, layout::kMoneyGreen);
  int y = layout::kOverviewY;
  for (const char* line : layout::kOverviewLines) {
    Text(form, line, layout::kOverviewX, y, layout::kOverviewSize, layout::kMoneyGreen);
    y += layout::kOverviewPitch;
  }
}

void DrawHelpControls(TMainForm& form) {
  if (form.GameMainExit) return;
  for (const layout::TextAt& t : layout::kControlsTexts) Text(form, t, layout::kMoneyGreen);
}

void DrawHelpAbout(TMainForm& form) {
  if (form.GameMainExit) return;
  Text(form, layout::kAboutHeading, layout::kMoneyGreen);
  Text(form, layout::kAboutProduct, layout::kMoneyGreen);
  Text(form, layout::kAboutRights, layout::kAboutX, layout::kAboutRightsY, layout::kAboutSize,
       layout::kMoneyGreen);
  Text(form, layout::kAboutPublisher, layout::kAboutX, layout::kAboutPublisherY,
       layout::kAboutSize, layout::kMoneyGreen);
  Text(form, WebSiteAddress(form).c_str(), layout::kAboutX, layout::kAboutWebY,
       layout::kAboutSize, layout::kMoneyGreen);
}

void HelpKeyDown(TMainForm& form, int key, bool) {
  if (key == VK_ESCAPE) form.SwitchScreen(ScreenMainMenu);
}

void HelpMouseMove(TMainForm& form) {
  KillHighlights(form);
  SubmenuMouseMove(form, true);
  if (form.GameMainExit) {
    Arm(form);
    return;
  }
  const int x = form.MouseX, y = form.MouseY;
  if (TestHighlight(form, layout::kButtonLeftHit.Contains(x, y), THighlightKind::HelpGame_Down)) return;
  if (TestHighlight(form, layout::kButtonMiddleHit.Contains(x, y), THighlightKind::HelpGame_Back)) return;
  if (TestHighlight(form, layout::kButtonRightHit.Contains(x, y), THighlightKind::HelpGame_Up)) return;
  Arm(form);
}

void HelpMouseDown(TMainForm& form, MouseButton button) {
  if (button != MouseButton::Left) return;
  SubmenuMouseDown(form);
  // Whatever the prompt or the strip did, the bottom buttons answer too.
  const int x = form.MouseX, y = form.MouseY;
  uint8_t& page = Page(form);
  if (layout::kButtonMiddleHit.Contains(x, y)) {
    form.SwitchScreen(ScreenMainMenu);
    ClickSound(form);
  } else if (layout::kButtonLeftHit.Contains(x, y)) {
    if (page > 1) {
      --page;
      form.SwitchScreen(ScreenHelp);
      ClickSound(form);
    }
  } else if (layout::kButtonRightClick.Contains(x, y)) {
    if (page < layout::kHelpPages) {
      ++page;
      form.SwitchScreen(ScreenHelp);
      ClickSound(form);
    }
  }
}

}  // namespace vh

#include "screens/mouse.h"

#include "app/main_form.h"
#include "screens/prompts.h"
#include "screens/web_links.h"

namespace vh {

void KillHighlights(TMainForm& form) { KillAll<TMenuGame>(form.SpriteEngine); }

void Arm(TMainForm& form) { form.State<TMouseState>().HoverSoundArmed = true; }

bool TestHighlight(TMainForm& form, bool inside, THighlightKind kind) {
  if (!inside) return false;
  form.DXDraw.SetPointer(PointerShape::Hand);
  new THighlight(&form.SpriteEngine, form.ImageList, kind);
  bool& armed = form.State<TMouseState>().HoverSoundArmed;
  if (armed) {
    form.Audio().StopSound("button_up");
    form.Audio().PlaySound("button_up");
  }
  armed = false;
  return true;
}

int StripItemAt(int x, int y) {
  for (int i = 0; i < layout::kStripCount; ++i) {
    // The item whose rows hold y; then x must be on it too.
    if (layout::kStripHit[i].HoldsY(y)) return layout::kStripHit[i].HoldsX(x) ? i : -1;
  }
  return -1;
}

bool OnLogo(const TMainForm& form) { return layout::kLogoHit.Contains(form.MouseX, form.MouseY); }
bool OnYes(const TMainForm& form) { return layout::kYesHit.Contains(form.MouseX, form.MouseY); }
bool OnNo(const TMainForm& form) { return layout::kNoHit.Contains(form.MouseX, form.MouseY); }

void TestLogoElseArm(TMainForm& form) {
  if (!TestHighlight(form, OnLogo(form), THighlightKind::kivActive)) Arm(form);
}

void TestStripElseArm(TMainForm& form) {
  const int item = StripItemAt(form.MouseX, form.MouseY);
  if (item < 0) {
    Arm(form);
    return;
  }
  TestHighlight(form, true, StripHighlight(item));
}

void TestPrompt(TMainForm& form, bool armElse) {
  // The x range picks Yes or No; then the rows are tested.
  if (layout::kYesHit.HoldsX(form.MouseX)) {
    if (TestHighlight(form, OnYes(form), THighlightKind::TMainExit_Yes)) return;
  } else if (layout::kNoHit.HoldsX(form.MouseX)) {
    if (TestHighlight(form, OnNo(form), THighlightKind::TMainExit_No)) return;
  }
  if (armElse) Arm(form);
}

void ClickSound(TMainForm& form) { form.Audio().PlaySound("button_down"); }

void ClickLogo(TMainForm& form) {
  GoWebSite(form);
  ClickSound(form);
}

void ClickStrip(TMainForm& form) {
  switch (StripItemAt(form.MouseX, form.MouseY)) {
    case layout::kStartGame:
      ClickSound(form);
      form.SwitchScreen(ScreenGame);
      break;
    case layout::kOptions:
      form.SwitchScreen(ScreenOptions);
      ClickSound(form);
      break;
    case layout::kHighScore:
      form.SwitchScreen(ScreenHighScore);
      ClickSound(form);
      break;
    case layout::kHelp:
      form.SwitchScreen(ScreenHelp);
      ClickSound(form);
      break;
    case layout::kVisitWebSite:
      GoWebSite(form);
      ClickSound(form);
      break;
    case layout::kExit:
      GameMainExitClick(form);
      ClickSound(form);
      break;
    default:
      break;
  }
}

void SubmenuMouseMove(TMainForm& form, bool stripActive) {
  form.DXDraw.SetPointer(PointerShape::Arrow);
  // The rest of the move still runs, on the main menu just entered.
  if (stripActive && form.MouseX > layout::kStripEnterX) form.SwitchScreen(ScreenMainMenu);
  TestLogoElseArm(form);
  if (form.GameMainExit) {
    TestPrompt(form, true);
  } else if (stripActive) {
    TestStripElseArm(form);
  } else {
    Arm(form);
  }
}

void SubmenuMouseDown(TMainForm& form) {
  if (OnLogo(form)) ClickLogo(form);
  if (form.GameMainExit) {
    if (OnYes(form)) {
      ClickSound(form);
      GameMainExitClick(form);
      EndProgram(form);
    } else if (OnNo(form)) {
      ClickSound(form);
      GameMainExitClick(form);
      form.SwitchScreen(ScreenMainMenu);
    }
  } else {
    ClickStrip(form);
  }
}

void MoveSubmenuPointer(TMainForm& form) {
  if (form.MouseX > layout::kSubmenuPointerFromX) {
    form.DXDraw.MovePointer(layout::kSubmenuPointerX, layout::kSubmenuPointerY);
  }
}

}  // namespace vh

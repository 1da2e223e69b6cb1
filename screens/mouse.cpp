/*
 * Hover and click handling shared by the menu screens. Each move kills the highlights, then runs
 * hit tests that call TestHighlight: a hit sets the hand pointer, adds a highlight sprite and
 * plays the hover sound only while the TMouseState latch is armed, and a miss calls Arm. So the
 * sound plays once per entry into a button, and only a move over empty space sets the latch again.
 * Clicks test the same layout rectangles and answer with a screen switch, the web site or the exit
 * prompt.
 */
#include "screens/mouse.h"

#include "screens/prompts.h"
#include "screens/web_links.h"
#include "shell/screen_context.h"

namespace vh {

void KillHighlights(TScreenContext& ctx) { KillAll<TMenuGame>(ctx.SpriteEngine); }

void Arm(TScreenContext& ctx) { ctx.State<TMouseState>().HoverSoundArmed = true; }

// Stopping first restarts "button_up" if it is still sounding. For example, a move from empty
// space onto Start finds the latch armed and plays the sound; the next move on Start finds it
// cleared and stays silent.
bool TestHighlight(TScreenContext& ctx, bool inside, THighlightKind kind) {
  if (!inside) return false;
  ctx.DXDraw.SetPointer(PointerShape::Hand);
  new THighlight(&ctx.SpriteEngine, ctx.ImageList, kind);
  bool& armed = ctx.State<TMouseState>().HoverSoundArmed;
  if (armed) {
    ctx.Audio().StopSound("button_up");
    ctx.Audio().PlaySound("button_up");
  }
  armed = false;
  return true;
}

// Only the first item whose rows hold y is tried; when x misses it, the answer is -1 without
// testing later items.
int StripItemAt(int x, int y) {
  for (int i = 0; i < layout::kStripCount; ++i) {
    // The item whose rows hold y; then x must be on it too.
    if (layout::kStripHit[i].HoldsY(y)) return layout::kStripHit[i].HoldsX(x) ? i : -1;
  }
  return -1;
}

bool OnLogo(const TScreenContext& ctx) { return layout::kLogoHit.Contains(ctx.MouseX(), ctx.MouseY()); }
bool OnYes(const TScreenContext& ctx) { return layout::kYesHit.Contains(ctx.MouseX(), ctx.MouseY()); }
bool OnNo(const TScreenContext& ctx) { return layout::kNoHit.Contains(ctx.MouseX(), ctx.MouseY()); }

void TestLogoElseArm(TScreenContext& ctx) {
  if (!TestHighlight(ctx, OnLogo(ctx), THighlightKind::kivActive)) Arm(ctx);
}

void TestStripElseArm(TScreenContext& ctx) {
  const int item = StripItemAt(ctx.MouseX(), ctx.MouseY());
  if (item < 0) {
    Arm(ctx);
    return;
  }
  TestHighlight(ctx, true, StripHighlight(item));
}

void TestPrompt(TScreenContext& ctx, bool armElse) {
  // The x range picks Yes or No; then the rows are tested.
  if (layout::kYesHit.HoldsX(ctx.MouseX())) {
    if (TestHighlight(ctx, OnYes(ctx), THighlightKind::TMainExit_Yes)) return;
  } else if (layout::kNoHit.HoldsX(ctx.MouseX())) {
    if (TestHighlight(ctx, OnNo(ctx), THighlightKind::TMainExit_No)) return;
  }
  // A pointer inside Yes's or No's column but outside its rows also reaches this step.
  if (armElse) Arm(ctx);
}

void ClickSound(TScreenContext& ctx) { ctx.Audio().PlaySound("button_down"); }

void ClickLogo(TScreenContext& ctx) {
  GoWebSite(ctx);
  ClickSound(ctx);
}

// The -1 for no item falls to the default case and nothing happens.
void ClickStrip(TScreenContext& ctx) {
  switch (StripItemAt(ctx.MouseX(), ctx.MouseY())) {
    case layout::kStartGame:
      ClickSound(ctx);
      ctx.SwitchScreen(ScreenGame);
      break;
    case layout::kOptions:
      ctx.SwitchScreen(ScreenOptions);
      ClickSound(ctx);
      break;
    case layout::kHighScore:
      ctx.SwitchScreen(ScreenHighScore);
      ClickSound(ctx);
      break;
    case layout::kHelp:
      ctx.SwitchScreen(ScreenHelp);
      ClickSound(ctx);
      break;
    case layout::kVisitWebSite:
      GoWebSite(ctx);
      ClickSound(ctx);
      break;
    case layout::kExit:
      GameMainExitClick(ctx);
      ClickSound(ctx);
      break;
    default: break;
  }
}

// The arrow is set first so that a later hit in this move can replace it with the hand.
void SubmenuMouseMove(TScreenContext& ctx, bool stripActive) {
  ctx.DXDraw.SetPointer(PointerShape::Arrow);
  // The rest of the move still runs, on the main menu just entered.
  if (stripActive && ctx.MouseX() > layout::kStripEnterX) ctx.SwitchScreen(ScreenMainMenu);
  TestLogoElseArm(ctx);
  if (ExitPromptOpen(ctx)) {
    TestPrompt(ctx, true);
  } else if (stripActive) {
    TestStripElseArm(ctx);
  } else {
    Arm(ctx);
  }
}

// The logo click is not exclusive, so the prompt or strip steps below still run for the same
// click.
void SubmenuMouseDown(TScreenContext& ctx) {
  if (OnLogo(ctx)) ClickLogo(ctx);
  if (ExitPromptOpen(ctx)) {
    if (OnYes(ctx)) {
      ClickSound(ctx);
      GameMainExitClick(ctx);
      EndProgram(ctx);
    } else if (OnNo(ctx)) {
      ClickSound(ctx);
      GameMainExitClick(ctx);
      ctx.SwitchScreen(ScreenMainMenu);
    }
  } else {
    ClickStrip(ctx);
  }
}

void MoveSubmenuPointer(TScreenContext& ctx) {
  if (ctx.MouseX() > layout::kSubmenuPointerFromX) {
    ctx.DXDraw.MovePointer(layout::kSubmenuPointerX, layout::kSubmenuPointerY);
  }
}

}  // namespace vh

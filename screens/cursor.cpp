/*
 * Keeps one blink count per context and, on each tick, shows or removes the Palka cursor bar by
 * it. StartCursorBlink and ResetCursorBlink set the count, and each screen's blink step passes the
 * place of its own bar.
 */
#include "screens/cursor.h"

#include "screens/menu_sprites.h"
#include "shell/screen_context.h"

namespace vh {

namespace {

bool HasLiveBar(const TSprite& root) {
  for (int i = 0; i < root.ChildCount(); ++i) {
    const TSprite* child = root.Child(i);
    // Only live bars count, so a killed bar still listed among the children does not stop a new
    // one.
    if (!child->Dead && dynamic_cast<const Palka*>(child)) return true;
  }
  return false;
}

void Blink(TScreenContext& ctx, TCursorPlace place) {
  uint8_t& count = ctx.State<TCursorBlinkState>().CursorBlink;
  if (count > 0) --count;
  // One bar through the visible phase: a bar per frame, all at the same place, would look the
  // same.
  if (Editing(ctx) && count > 15 && !HasLiveBar(ctx.SpriteEngine)) {
    new Palka(&ctx.SpriteEngine, ctx, place);
  }
  if (count <= 15) {
    // Zero reloads 30, so the bar is visible on counts 29..16 (14 ticks) and hidden on counts
    // 15..0 (16 ticks).
    if (count == 0) count = 30;
    KillAll<Palka>(ctx.SpriteEngine);
  }
}

}  // namespace

bool& Editing(TScreenContext& ctx) { return ctx.State<TCursorBlinkState>().Editing; }

void StartCursorBlink(TScreenContext& ctx) { ctx.State<TCursorBlinkState>().CursorBlink = 30; }
void ResetCursorBlink(TScreenContext& ctx) { ctx.State<TCursorBlinkState>().CursorBlink = 0; }
void CountryCursorBlink(TScreenContext& ctx) { Blink(ctx, TCursorPlace::Country); }
void NameCursorBlink(TScreenContext& ctx) { Blink(ctx, TCursorPlace::Name); }

}  // namespace vh

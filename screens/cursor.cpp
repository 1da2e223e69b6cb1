#include "screens/cursor.h"

#include "app/main_form.h"
#include "screens/menu_sprites.h"

namespace vh {

namespace {

bool HasLiveBar(const TSprite& root) {
  for (int i = 0; i < root.ChildCount(); ++i) {
    const TSprite* child = root.Child(i);
    if (!child->Dead && dynamic_cast<const Palka*>(child)) return true;
  }
  return false;
}

void Blink(TMainForm& form, TCursorPlace place) {
  uint8_t& count = form.State<TCursorBlinkState>().CursorBlink;
  if (count > 0) --count;
  // One bar through the visible phase: a bar per frame, all at the same place, would look the
  // same.
  if (form.GamegoEdit && count > 15 && !HasLiveBar(form.SpriteEngine)) {
    new Palka(&form.SpriteEngine, form, place);
  }
  if (count <= 15) {
    if (count == 0) count = 30;
    KillAll<Palka>(form.SpriteEngine);
  }
}

}  // namespace

void StartCursorBlink(TMainForm& form) { form.State<TCursorBlinkState>().CursorBlink = 30; }
void ResetCursorBlink(TMainForm& form) { form.State<TCursorBlinkState>().CursorBlink = 0; }
void CountryCursorBlink(TMainForm& form) { Blink(form, TCursorPlace::Country); }
void NameCursorBlink(TMainForm& form) { Blink(form, TCursorPlace::Name); }

}  // namespace vh

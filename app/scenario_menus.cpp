/*
 * Builds the menu part of the state dump as one JSON object. The mouse position, pointer shape,
 * pointer capture, full-screen flag and mouse speed are always read from the form. Each remaining
 * key comes from one screen state through With. With calls State<T>, and a std::logic_error from
 * that call means the window lacks the state, so its keys are left out rather than failing the
 * dump.
 */
#include "app/scenario_menus.h"

#include <stdexcept>

#include "net/online.h"
#include "screens/cursor.h"
#include "screens/game_over.h"
#include "screens/help.h"
#include "screens/mouse.h"
#include "screens/options.h"
#include "screens/splash_menu.h"
#include "screens/web_links.h"
#include "shell/main_form.h"

namespace vh {

namespace {

// The four enumerators map to their own names. "Unknown" is returned only for a value outside
// them, such as an integer cast to PointerShape, so the dump never holds an empty pointer name.
const char* PointerName(PointerShape shape) {
  switch (shape) {
    case PointerShape::Arrow: return "Arrow";
    case PointerShape::Hand: return "Hand";
    case PointerShape::IBeam: return "IBeam";
    case PointerShape::Hidden: return "Hidden";
  }
  return "Unknown";
}

// Adds what `add` reads from the state T, when the window has one.
template <class T, class F>
void With(TMainForm& form, F add) {
  try {
    // The lambda runs only when State<T> returns. Any keys it would have set stay absent.
    add(form.State<T>());
  } catch (const std::logic_error&) {
    // A table of its own (a test's) without this state.
  }
}

}  // namespace

nlohmann::json MenuFields(TMainForm& form) {
  nlohmann::json m = {
      {"MouseX", form.MouseX},
      {"MouseY", form.MouseY},
      {"Pointer", PointerName(form.DXDraw.Pointer())},
      {"PointerCaptured", form.DXDraw.PointerCaptured()},
      {"DisplayFullScreen", form.DXDraw.IsFullScreen()},
      {"MouseSpeed", form.SystemMouseSpeed.Get()},
  };
  With<TOptionsState>(form, [&](TOptionsState& s) {
    m["Edit1"] = s.Country;
    m["CountryTextWidth"] = s.CountryTextWidth;
  });
  With<TGameOverState>(form, [&](TGameOverState& s) { m["Edit2"] = s.Name; });
  With<THelpState>(form, [&](THelpState& s) { m["HelpPage"] = s.Page; });
  With<TCursorBlinkState>(form, [&](TCursorBlinkState& s) { m["CursorBlink"] = s.CursorBlink; });
  With<TMenuMusicState>(form, [&](TMenuMusicState& s) { m["MenuMusicPending"] = s.Pending; });
  With<TMouseState>(form, [&](TMouseState& s) { m["HoverSoundArmed"] = s.HoverSoundArmed; });
  // Without an Online object LastOpened is dumped as an empty string, so the key is present
  // whenever the state is.
  With<TOnlineState>(
      form, [&](TOnlineState& s) { m["LastOpened"] = s.Online ? s.Online->LastOpened() : std::string(); });
  return m;
}

}  // namespace vh

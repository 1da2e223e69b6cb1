// The state dump's view of the menu screens: the texts being typed, the help page, the cursor
// blink, the hover-sound latch, the pointer and the last web link handed to the desktop.
#pragma once

#include <nlohmann/json.hpp>

namespace vh {

class TMainForm;

// Under the game's established names where the game has them (Edit1, Edit2, HelpPage, CursorBlink,
// CountryTextWidth, HoverSoundArmed, MouseX, MouseY, MenuMusicPending); a state the window's
// screen table lacks is left out.
nlohmann::json MenuFields(TMainForm& form);

}  // namespace vh

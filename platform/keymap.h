// Inside the platform layer (and its tests): SDL's key numbering to the Windows virtual-key
// numbering the game is written in. SDL's types are passed as plain integers so that this
// header does not pull SDL into its users.
#pragma once

#include <cstdint>
#include <string>

namespace vh {

// The virtual-key code of a key SDL reports by keycode and scancode; 0 for keys the game has
// no code for.
int VirtualKeyFromSdl(int32_t sdlKeycode, int sdlScancode);

// The keycode and scancode SDL uses for one of its key names ("Return", "Keypad 5", "A"),
// so tests can name keys the way SDL does.
struct SdlKey {
  int32_t keycode = 0;
  int scancode = 0;
};
SdlKey SdlKeyFromName(const std::string& sdlName);

}  // namespace vh

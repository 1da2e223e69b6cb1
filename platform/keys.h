// Key codes in the Windows virtual-key numbering, which the game's key handling is written in.
#pragma once

#include <string>

namespace vh {

enum VirtualKey : int {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_PAUSE = 0x13,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_DELETE = 0x2E,
  // '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A.
  VK_NUMPAD0 = 0x60,
  VK_F1 = 0x70,
};

// Name used by scripts and dumps ("Escape", "Return", "A", "F1", ...); "0x.." when unnamed.
std::string VirtualKeyName(int vk);
// Inverse of VirtualKeyName, also accepting decimal or 0x-hex codes; -1 when unknown.
int VirtualKeyFromName(const std::string& name);

}  // namespace vh

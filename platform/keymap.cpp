/*
 * Maps SDL's keycode and scancode to the game's virtual-key codes through a fixed order of checks:
 * letters, the digit row, function and keypad keys, named keys by keycode, then punctuation by
 * scancode, with 0 for whatever is left. SdlKeyFromName turns one SDL key name into both numbers,
 * for tests.
 */
#include "platform/keymap.h"

#include <SDL.h>

#include "platform/keys.h"

namespace vh {

int VirtualKeyFromSdl(int32_t sdlKeycode, int sdlScancode) {
  const SDL_Keycode k = sdlKeycode;
  const auto sc = static_cast<SDL_Scancode>(sdlScancode);

  // Letters follow the layout, as Windows' codes do; on a layout without Latin letters the
  // key's position on a US keyboard decides.
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  // A key in a letter position whose keycode is not an ASCII letter (0, or 0x80 and above) takes
  // the letter of its US position: the scancode for D gives 'A' + 3 = 'D'.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z && (k <= 0 || k >= 0x80)) {
    return 'A' + (sc - SDL_SCANCODE_A);
  }
  // The digit row gives digit codes on every layout (on AZERTY its keys type symbols).
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';
  // This line is reached only for digit keycodes that come from keys off the digit row.
  if (k >= SDLK_0 && k <= SDLK_9) return k;

  if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
  // F13..F24 continue the F1 run at VK_F1 + 12. Keypad 1..9 likewise follow VK_NUMPAD0, which
  // keypad 0 gets in the switch below.
  if (k >= SDLK_F13 && k <= SDLK_F24) return VK_F1 + 12 + (k - SDLK_F13);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (k - SDLK_KP_1);

  switch (k) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return 0x2C;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LGUI: return 0x5B;
    case SDLK_RGUI: return 0x5C;
    case SDLK_APPLICATION: return 0x5D;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_NUMLOCKCLEAR: return 0x90;
    case SDLK_SCROLLLOCK: return 0x91;
    default: break;
  }
  // Punctuation: the US keyboard's codes, by position.
  switch (sc) {
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0xE2;
    default: break;
  }
  // Any key not matched above gives 0, the game's "no code".
  return 0;
}

SdlKey SdlKeyFromName(const std::string& sdlName) {
  SdlKey key;
  // Keycode and scancode are looked up separately. A name SDL does not know yields SDL's unknown
  // value for that field, which is passed on as it is.
  key.keycode = SDL_GetKeyFromName(sdlName.c_str());
  key.scancode = SDL_GetScancodeFromName(sdlName.c_str());
  return key;
}

}  // namespace vh

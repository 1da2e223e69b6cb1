#include "platform/system.h"

#include <SDL.h>

#include <iostream>

namespace vh {

void ShowMessage(const std::string& title, const std::string& text) {
  std::cerr << title << ": " << text << std::endl;
  // Works without a window (and without an initialised SDL); under the dummy driver or with
  // no desktop it fails, and stderr has the text already.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

bool OpenURL(const std::string& url) {
  if (url.empty()) return false;
  if (SDL_OpenURL(url.c_str()) != 0) {
    std::cerr << "Vexhollow: cannot open \"" << url << "\": " << SDL_GetError() << std::endl;
    return false;
  }
  return true;
}

}  // namespace vh

#include "platform/system.h"

#include <SDL.h>
#include <malloc.h>

#include <cstring>
#include <iostream>

#include "platform/signals.h"

namespace vh {

namespace {

bool Invisible(const char* driver) {
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

TPlatformScope::TPlatformScope() {
  // Pictures are decoded into buffers of a megabyte or more that live a moment (an opaque
  // picture is copied once more into the window's format). With a fixed threshold such blocks
  // always come from and go back to the system; glibc's moving one would keep them in the
  // heap after the first is freed, and the process's memory would stay at its highest.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  InstallStopSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

TPlatformScope::~TPlatformScope() { SDL_Quit(); }

void ShowMessage(const std::string& title, const std::string& text) {
  std::cerr << title << ": " << text << std::endl;
  // Headless runs (tests, the scenario runner) must never wait on a box nobody can click,
  // even when an X display happens to be there.
  if (Invisible(SDL_GetCurrentVideoDriver()) || Invisible(SDL_getenv("SDL_VIDEODRIVER"))) return;
  // The program is ending on a signal: nobody is there to answer a box.
  if (StopRequested()) return;
  TMessageBoxGuard closesOnStop;
  // Works without a window and without an initialised SDL; with no desktop it fails, and
  // stderr has the text already.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

bool OpenURL(const std::string& url) {
  if (url.empty()) return false;
  // Headless runs (tests, the scenario runner) never start a browser on the machine's desktop.
  if (Invisible(SDL_GetCurrentVideoDriver()) || Invisible(SDL_getenv("SDL_VIDEODRIVER"))) {
    std::cerr << "Vexhollow: headless, not opening \"" << url << "\"" << std::endl;
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    std::cerr << "Vexhollow: cannot open \"" << url << "\": " << SDL_GetError() << std::endl;
    return false;
  }
  return true;
}

}  // namespace vh

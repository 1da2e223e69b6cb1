#include "platform/adopted_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>

#include <cstdlib>
#include <cstring>

namespace vh {

namespace {

// What SDL selects on a window it makes (its input context asks for key events only, which
// this already holds).
constexpr long kSdlWindowEvents = FocusChangeMask | EnterWindowMask | LeaveWindowMask | ExposureMask |
                                  ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                                  KeyReleaseMask | PropertyChangeMask | StructureNotifyMask | KeymapStateMask;

// An event sent with this mask reaches SDL's connection alone: the window manager does not
// select it on its clients, and the front's connection selects nothing.
constexpr long kSdlOnly = KeymapStateMask;

// SDL asks for touches on its windows when the server speaks XInput 2.2.
void SelectTouches(::Display* d, ::Window w) {
  int opcode = 0, event = 0, error = 0;
  if (!XQueryExtension(d, "XInputExtension", &opcode, &event, &error)) return;
  int major = 2, minor = 2;
  if (XIQueryVersion(d, &major, &minor) != Success || major * 100 + minor < 202) return;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_TouchBegin);
  XISetMask(bits, XI_TouchUpdate);
  XISetMask(bits, XI_TouchEnd);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  XISelectEvents(d, w, &mask, 1);
}

// SDL read the window's place relative to the window manager's frame, and the messages that
// tell it where the window is on screen came before it listened. A synthetic ConfigureNotify
// carries the place on the screen, as window managers send it.
void TellPlace(::Display* d, ::Window w) {
  XWindowAttributes a{};
  ::Window child = 0;
  int x = 0, y = 0;
  if (!XGetWindowAttributes(d, w, &a) || !XTranslateCoordinates(d, w, a.root, 0, 0, &x, &y, &child)) return;
  XEvent e{};
  e.xconfigure.type = ConfigureNotify;
  e.xconfigure.event = w;
  e.xconfigure.window = w;
  e.xconfigure.x = x;
  e.xconfigure.y = y;
  e.xconfigure.width = a.width;
  e.xconfigure.height = a.height;
  XSendEvent(d, w, False, kSdlOnly, &e);
}

// The frame's extents: an empty append to the property changes nothing and sends SDL the
// PropertyNotify it missed, on which it reads them.
void TellFrame(::Display* d, ::Window w) {
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", True);
  if (extents == None) return;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  if (XGetWindowProperty(d, w, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &value) !=
      Success) {
    return;
  }
  if (value) XFree(value);
  if (type == XA_CARDINAL && format == 32) {
    XChangeProperty(d, w, extents, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
  }
}

// Whether a window manager runs, the way SDL asks: the root names a window that names itself.
bool WindowManagerRuns(::Display* d) {
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  auto named = [d, check](::Window on) -> ::Window {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    ::Window w = 0;
    if (XGetWindowProperty(d, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &value) ==
            Success &&
        value) {
      if (type == XA_WINDOW && format == 32 && count == 1) w = *reinterpret_cast<::Window*>(value);
      XFree(value);
    }
    return w;
  };
  const ::Window wm = named(DefaultRootWindow(d));
  return wm != 0 && named(wm) == wm;
}

// SDL asked who has the focus before it listened for changes: if that changed in between, it
// is told now. With no window manager to give the focus, SDL takes it for a window it shows;
// so does the game for the one it adopts.
void TellFocus(::Display* d, ::Window w, SDL_Window* window) {
  if (!WindowManagerRuns(d)) {
    XSetInputFocus(d, w, RevertToNone, CurrentTime);
    return;
  }
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  const bool has = focus == w, thinks = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  if (has == thinks) return;
  XEvent e{};
  e.xfocus.type = has ? FocusIn : FocusOut;
  e.xfocus.window = w;
  e.xfocus.mode = NotifyNormal;
  e.xfocus.detail = NotifyNonlinear;
  XSendEvent(d, w, False, kSdlOnly, &e);
}

}  // namespace

SDL_Window* AdoptWindow(unsigned long xid) {
  SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(xid)));
  if (!window) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  ::Display* d = info.info.x11.display;
  const ::Window w = info.info.x11.window;
  SelectTouches(d, w);
  XSelectInput(d, w, kSdlWindowEvents);
  TellPlace(d, w);
  TellFrame(d, w);
  TellFocus(d, w, window);
  XSync(d, False);
  // SDL takes in what it was told before anything moves or sizes the window by its place.
  SDL_PumpEvents();
  // Resizable, as the game makes its windows. SDL marks that with a maximum size as large as it
  // can name; a window it makes resizable from the start has none, and neither has this one.
  SDL_SetWindowResizable(window, SDL_TRUE);
  if (XSizeHints* hints = XAllocSizeHints()) {
    long supplied = 0;
    if (XGetWMNormalHints(d, w, hints, &supplied)) {
      hints->flags &= ~PMaxSize;
      XSetWMNormalHints(d, w, hints);
    }
    XFree(hints);
  }
  return window;
}

void ForgetNoSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && std::strcmp(address, "disabled:") == 0) unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace vh

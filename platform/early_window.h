// The game's window, opened by the front program before the game's library is loaded, with the
// splash's first frame on it: the player sees the game at once, while SDL and the rest of the
// game's libraries are still being mapped. Plain Xlib on a connection of its own; the game then
// adopts the window (platform/adopted_window.h) and draws into it as into its own.
//
// The window is mapped at once; the splash's first frame, composed meanwhile, becomes its
// background pixmap, so the X server repaints it on any expose with no work of ours until the
// game draws. The window belongs to this connection for the whole run: the window manager's
// messages to it (close, focus, ping: sent to the window's creator) arrive here and are handed
// on to the game's connection once it has adopted the window.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vh {

// What the window says about itself.
struct TEarlyWindowLook {
  std::string title;      // WM_NAME and _NET_WM_NAME
  std::string className;  // WM_CLASS, name and class alike
  int width = 0, height = 0;
  int minWidth = 0, minHeight = 0;  // the least size the window may be given
  // The window's icon for _NET_WM_ICON: width, height, then 0xAARRGGBB pixels; empty: none.
  std::vector<uint32_t> icon;
};

class TEarlyWindow {
 public:
  // Opens the display named by DISPLAY, makes the window centred on its screen, maps it and
  // flushes; it is black until ShowFrame. Null, with the reason in *why, on any failure;
  // nothing is left open then.
  static std::unique_ptr<TEarlyWindow> Open(const TEarlyWindowLook& look, std::string* why);
  // Destroys the window and closes the connection.
  ~TEarlyWindow();
  TEarlyWindow(const TEarlyWindow&) = delete;
  TEarlyWindow& operator=(const TEarlyWindow&) = delete;

  unsigned long Window() const;
  // Where to draw the window's first picture: width x height pixels 0x..RRGGBB row by row (the
  // top byte ignored), in memory shared with the X server where it can be. Black at first.
  uint32_t* Frame();
  // Makes the frame the window's background and shows it, unless the game has drawn already.
  // Once only, from any thread; the frame's memory is let go either way.
  void ShowFrame();
  // The frame will not be shown: its memory is let go.
  void DropFrame();
  // The game selected its input on the window: the window manager's messages held since the
  // map, and every one after, go on to the game's connection.
  void Adopted();
  // The game has drawn: the first frame is no longer needed as the window's background.
  void Drawn();

 private:
  struct State;
  explicit TEarlyWindow(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The class SDL names a window by: SDL_VIDEO_X11_WMCLASS, else the program file's name.
std::string EarlyWindowClassName();

}  // namespace vh

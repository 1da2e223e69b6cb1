// The game as a private shared library, and its one entry. `vexhollow` itself is a small
// program linked to the C and C++ libraries only: it answers --help and --version (and refuses
// a wrong option) at once, and only to play opens this library, which brings SDL and the rest
// of the game's ~70 shared libraries with it.
//
// Where the front looks for it, in order: beside its own executable (a build tree, an unpacked
// copy), then in the private library folder of an installed copy (<prefix>/lib/vexhollow beside
// <prefix>/bin; the build sets it, app/CMakeLists.txt). The same holds for the splash's library.
//
// To play on X11 in a window, the front first opens a second private library, the splash's
// (app/early_splash.cpp): with Xlib alone it makes the game's window and shows the splash's
// first frame in it while the game's library is still being loaded, then hands the window to
// the game, which adopts it instead of making its own.
#pragma once

inline constexpr char kGameLibraryFile[] = "libvexhollow-game.so";
inline constexpr char kGameEntryName[] = "vexhollow_game_main";
inline constexpr char kSplashLibraryFile[] = "libvexhollow-splash.so";
inline constexpr char kSplashOpenName[] = "vexhollow_splash_open";
inline constexpr char kSplashCloseName[] = "vexhollow_splash_close";

// The window the front shows, as the game takes it over. The callbacks run on the game's main
// thread, with `owner`.
struct TEarlyWindowHandOver {
  unsigned long window;  // the X window; 0: none, the game makes its own
  void* owner;
  void (*adopted)(void* owner);  // the game receives the window's events now
  void (*drawn)(void* owner);    // the game has drawn its first frame into it
  void (*refused)(void* owner);  // the game cannot take it: it goes, the game makes one
};

// With no session bus running (neither DBUS_SESSION_BUS_ADDRESS nor $XDG_RUNTIME_DIR/bus), SDL's
// video start would have libdbus start one (dbus-launch --autolaunch): not a game's business,
// and 6 to 25 ms before the first frame. The front names an address of a kind libdbus does not
// know, which fails at once; the game clears it again as soon as SDL's video is up
// (platform/adopted_window.h), so no program the game starts inherits it.
inline constexpr char kNoSessionBus[] = "disabled:";

// Runs the game with the program's arguments and returns its exit status. `window` may be null.
extern "C" __attribute__((visibility("default"))) int vexhollow_game_main(int argc, char** argv,
                                                                          const TEarlyWindowHandOver* window);
using TGameEntry = decltype(&vexhollow_game_main);

// The splash's library: opens the window and shows the splash (`dataDir`: --data's folder, or
// null), filling *window; null when there is no early window (any failure: the game then makes
// its own window as usual). Close destroys the window and its connection, after the game.
extern "C" __attribute__((visibility("default"))) void* vexhollow_splash_open(const char* dataDir,
                                                                              TEarlyWindowHandOver* window);
extern "C" __attribute__((visibility("default"))) void vexhollow_splash_close(void* splash);
using TSplashOpen = decltype(&vexhollow_splash_open);
using TSplashClose = decltype(&vexhollow_splash_close);

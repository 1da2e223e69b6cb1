// The game's side of the early window (platform/early_window.h): SDL takes over the X window
// the front program made and showed, instead of making one of its own.
#pragma once

struct SDL_Window;

namespace vh {

// SDL adopts the X window `xid` as a resizable window, and its connection is given every event
// it asks for on a window it makes itself: the same input mask, the touch events, and the
// position, frame and focus the window had before SDL looked at it. Null when SDL cannot take
// the window (another video driver, a window gone); the caller then makes its own.
SDL_Window* AdoptWindow(unsigned long xid);

// The front program's stand-in for a missing session bus (app/game_entry.h), once SDL's video has
// started: gone from the environment, so that no program the game starts inherits it. Call
// before any thread that reads the environment (the audio's start) runs.
void ForgetNoSessionBus();

}  // namespace vh

// A stand-in for the game's library, for early_window_test.sh: it takes the window the front
// shows and holds it without drawing, so the test sees the front's own first frame for as long
// as it likes. It says which window it was given, then waits to be ended.
#include <unistd.h>

#include <cstdio>

#include "app/game_entry.h"

int vexhollow_game_main(int, char**, const TEarlyWindowHandOver* window) {
  std::printf("window %lu\n", window ? window->window : 0UL);
  std::fflush(stdout);
  pause();
  return 0;
}

// The game as a private shared library, and its one entry. `vexhollow` itself is a small
// program linked to the C and C++ libraries only: it answers --help and --version (and refuses
// a wrong option) at once, and only to play opens this library, which brings SDL and the rest
// of the game's ~70 shared libraries with it.
//
// Where the front looks for it, in order: beside its own executable (a build tree, an unpacked
// copy), then in the private library folder of an installed copy (<prefix>/lib/vexhollow beside
// <prefix>/bin; the build sets it, app/CMakeLists.txt).
#pragma once

inline constexpr char kGameLibraryFile[] = "libvexhollow-game.so";
inline constexpr char kGameEntryName[] = "vexhollow_game_main";

// Runs the game with the program's arguments and returns its exit status.
extern "C" __attribute__((visibility("default"))) int vexhollow_game_main(int argc, char** argv);
using TGameEntry = decltype(&vexhollow_game_main);

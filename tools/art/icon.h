// The game's icon for the desktop (menu entry, window list): an arched doorway in a stone
// tile with a glowing portal in it, the game's own motif.
#pragma once

#include <string>

namespace art {

// The sizes a desktop's icon theme usually asks for (hicolor NxN folders).
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Draws the icon at size × size pixels (16 .. 1024) and writes it as PNG. Throws ArtError on
// a bad size or a file that cannot be written.
void WriteIcon(int size, const std::string& path);

}  // namespace art

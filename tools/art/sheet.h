// Review images: a contact sheet of every picture with its name and all its patterns, and
// mock-ups of the menu screens with the pictures at their screen places and the game's
// texts laid over them.
#pragma once

#include <string>

#include "tools/art/book.h"

namespace art {

// Writes one PNG showing every picture of the book on a checkerboard, each labelled with
// its name, pattern size and pattern count.
void WriteContactSheet(const Book& book, const std::string& path);

// Writes 800 × 600 PNGs of the menu screens (splash, main menu, help pages, options,
// high scores, prompts, game over) into the existing folder `dir`.
void WriteMockups(const Book& menu, const std::string& dir);

}  // namespace art

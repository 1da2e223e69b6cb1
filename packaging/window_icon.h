// The game's icon as a PNG built into the program, for its window: every copy of the game
// (a build folder, an unpacked one, an installed one) shows it without looking for a file.
#pragma once

#include <cstdint>
#include <span>

namespace vh {

std::span<const uint8_t> WindowIconPng();

}  // namespace vh

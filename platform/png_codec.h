// PNG encoding and decoding of whole pixel buffers in memory, through libpng's simplified API:
// the screenshots, the picture archive's encoder and the window's icon.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vh {

// How the pixels lie in memory, byte by byte.
enum class TPngPixels {
  Rgb,   // R, G, B
  Rgba,  // R, G, B, A (SDL_PIXELFORMAT_RGBA32)
  Bgra,  // B, G, R, A: little-endian 0xAARRGGBB words (SDL_PIXELFORMAT_ARGB8888)
};

// The PNG of width x height pixels whose rows start pitch bytes apart. Empty, with libpng's
// reason in *why, when it cannot be encoded.
std::vector<uint8_t> EncodePngPixels(const void* pixels, int width, int height, int pitch, TPngPixels layout,
                                     std::string* why);

// Decodes a whole PNG into tightly packed rows of the given layout. Pictures larger than
// maxPixels are refused before any memory is taken for them. False, with why, on any fault.
bool DecodePngPixels(std::span<const uint8_t> png, TPngPixels layout, std::size_t maxPixels,
                     std::vector<uint8_t>& pixels, int& width, int& height, std::string* why);

}  // namespace vh

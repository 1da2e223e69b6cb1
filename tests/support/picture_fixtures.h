// Pictures made in memory for tests and benchmarks, so no archive file is needed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/pictures.h"

namespace vh::test {

// A picture of `count` patterns of w x h laid out in one row; paint(pattern, x, y) gives
// 0xAARRGGBB per pixel.
inline PictureImage MakePicture(const std::string& name, int w, int h, int count,
                                const std::function<uint32_t(int, int, int)>& paint) {
  PictureImage img;
  img.name = name;
  img.patternWidth = w;
  img.patternHeight = h;
  img.width = w * count;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(img.width) * h * 4);
  for (int p = 0; p < count; ++p) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t argb = paint(p, x, y);
        uint8_t* px = &img.rgba[(static_cast<size_t>(y) * img.width + p * w + x) * 4];
        px[0] = static_cast<uint8_t>(argb >> 16);
        px[1] = static_cast<uint8_t>(argb >> 8);
        px[2] = static_cast<uint8_t>(argb);
        px[3] = static_cast<uint8_t>(argb >> 24);
      }
    }
  }
  return img;
}

// One opaque pattern of one colour (0xRRGGBB).
inline PictureImage SolidPicture(const std::string& name, int w, int h, uint32_t rgb) {
  return MakePicture(name, w, h, 1, [rgb](int, int, int) { return 0xFF000000u | rgb; });
}

}  // namespace vh::test

// Pictures made in memory for the platform tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/display.h"
#include "platform/pictures.h"

namespace vh::test {

inline std::unique_ptr<Display> HeadlessDisplay() {
  DisplayOptions o;
  o.headless = true;
  return Display::Create(o);
}

// A picture of cols x rows patterns, pattern i filled with colours[i] (0xRRGGBB, opaque).
inline PictureImage SolidPatterns(const std::string& name, int pw, int ph, int cols, int rows,
                                  const std::vector<TColor>& colours) {
  PictureImage img;
  img.name = name;
  img.patternWidth = pw;
  img.patternHeight = ph;
  img.width = pw * cols;
  img.height = ph * rows;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      TColor c = colours[(y / ph) * cols + x / pw];
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
      p[3] = 255;
    }
  }
  return img;
}

inline void SetAlpha(PictureImage& img, int x, int y, uint8_t alpha) {
  img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] = alpha;
}

// A fresh folder for one test's files.
inline std::filesystem::path TempFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("vh-platform-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace vh::test

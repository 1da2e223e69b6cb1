// Pictures made in memory for the platform tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/display.h"
#include "platform/pictures.h"
#include "tests/support/temp_dir.h"

namespace vh::test {

// Creates a display with the headless option set, so tests can draw and read pixels back without a
// window.
inline std::unique_ptr<Display> HeadlessDisplay() {
  DisplayOptions o;
  o.headless = true;
  return Display::Create(o);
}

// A picture of cols x rows patterns, pattern i filled with colours[i] (0xRRGGBB, opaque).
inline PictureImage SolidPatterns(const std::string& name, int pw, int ph, int cols, int rows,
                                  const std::vector<TColor>& colours) {
  // Pixel (x, y) takes colours[(y / ph) * cols + x / pw], so colours needs cols * rows entries;
  // with pw 10 and cols 3, x 25 on the first row gets colour 2. Bytes are R, G, B, A, row by row,
  // and alpha is always 255.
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

// Patterns of 30 x 20 with every kind of alpha: opaque, clear and in between (soft edges).
inline PictureImage Speckled(const std::string& name, uint32_t seed) {
  // A linear congruential sequence rewrites each pixel, so one seed always gives one picture. Red
  // and green come from the seed's middle bits, blue stays the pattern's, and the top two bits
  // choose alpha: 0 for kind 0, any byte for kind 1, 255 for kinds 2 and 3.
  PictureImage img = SolidPatterns(name, 30, 20, 3, 1, {0xFF0000, 0x00FF00, 0x0000FF});
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    seed = seed * 1103515245u + 12345u;
    img.rgba[i] = static_cast<uint8_t>(seed >> 8);
    img.rgba[i + 1] = static_cast<uint8_t>(seed >> 16);
    const int kind = static_cast<int>((seed >> 24) % 4);
    img.rgba[i + 3] = kind == 0 ? 0 : kind == 1 ? static_cast<uint8_t>(seed >> 4) : 255;
  }
  return img;
}

inline void SetAlpha(PictureImage& img, int x, int y, uint8_t alpha) {
  // The alpha byte of pixel (x, y) is the fourth of its four; in a 4-wide picture, pixel (1, 1)
  // has it at byte (1 * 4 + 1) * 4 + 3 = 23.
  img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] = alpha;
}

}  // namespace vh::test

namespace vh::test {

// Writes a ZIP file of stored (uncompressed) members byte for byte as given, so tests can
// build archives whose members are damaged in exactly the way they want.
inline void WriteStoredZip(const std::string& path,
                           const std::vector<std::pair<std::string, std::string>>& members) {
  auto crc32 = [](const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
      crc ^= c;
      // Bitwise reflected CRC-32: 0u - (crc & 1u) is all ones when the low bit is set and zero
      // otherwise, so the polynomial is XORed in only for set bits, without a branch.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
  };
  // Headers and data go to out; directory entries collect apart and are appended once every member
  // and its offset has been written.
  std::string out, directory;
  auto put16 = [](std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
  };
  for (const auto& [name, data] : members) {
    const uint32_t offset = static_cast<uint32_t>(out.size()), crc = crc32(data);
    const auto size = static_cast<uint32_t>(data.size());
    const auto nameSize = static_cast<uint32_t>(name.size());
    put32(out, 0x04034b50);
    for (uint32_t v : {20u, 0u, 0u, 0u, 0x21u}) put16(out, v);  // version .. date (1980-01-01)
    put32(out, crc);
    put32(out, size);
    put32(out, size);
    put16(out, nameSize);
    put16(out, 0);
    out += name + data;
    put32(directory, 0x02014b50);
    for (uint32_t v : {20u, 20u, 0u, 0u, 0u, 0x21u}) put16(directory, v);
    put32(directory, crc);
    put32(directory, size);
    put32(directory, size);
    for (uint32_t v : {nameSize, 0u, 0u, 0u, 0u}) put16(directory, v);
    put32(directory, 0);
    put32(directory, offset);
    directory += name;
  }
  const auto dirOffset = static_cast<uint32_t>(out.size());
  const auto dirSize = static_cast<uint32_t>(directory.size());
  out += directory;
  put32(out, 0x06054b50);
  const auto count = static_cast<uint32_t>(members.size());
  // Zero for both disk numbers, then the entry count twice: entries on this disk and entries in
  // all.
  for (uint32_t v : {0u, 0u, count, count}) put16(out, v);
  put32(out, dirSize);
  put32(out, dirOffset);
  put16(out, 0);
  // Binary mode keeps the bytes as they are.
  std::ofstream(path, std::ios::binary) << out;
}

// A 2 x 2 PNG of opaque blue.
inline std::string BluePng() {
  static const unsigned char kBytes[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
      0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60,
      0x60, 0xf8, 0xff, 0x1f, 0x82, 0xa1, 0x0c, 0x00, 0x3f, 0xd2, 0x07, 0xf9, 0xb4, 0x12, 0x4f,
      0xcd, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // Built with an explicit length, so zero bytes inside the data stay in the string.
  return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

}  // namespace vh::test

// One TrueType face at one size, rasterised the way the screens' layouts were measured: hinted
// for gray anti-aliasing (FreeType's normal target), whole-pixel advances, no kerning, and each
// glyph placed in its own box of the font's height the way a one-glyph text line is laid out
// (a glyph reaching left of its origin or above the ascent widens or deepens its box). FreeType
// only: no SDL, so the text canvas and its tests share one rasteriser.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FT_Bitmap_;

namespace vh {

// A glyph's coverage, one byte a pixel (0 clear, 255 full), in its box.
struct GlyphBox {
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;  // width * height, row by row
};

// A font file opened once; faces of any size share it. Throws PlatformError (with FreeType's
// reason) when the file cannot be read as a font.
class FontFile {
 public:
  explicit FontFile(const std::string& path);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  class Sized;
  // The face at `points` (at 96 DPI), made on first use and kept.
  Sized& AtSize(int points);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::map<int, std::unique_ptr<Sized>> sizes_;
};

class FontFile::Sized {
 public:
  int Height() const { return height_; }
  // Whole-pixel advance of a character; 0 when the face cannot load its glyph.
  int Advance(uint32_t cp);
  // The leftmost pixel of a character's glyph relative to its origin (negative: it reaches left).
  int Left(uint32_t cp);
  // The character drawn alone in its box; false when there is nothing to draw (no width).
  bool Draw(uint32_t cp, GlyphBox& out);

 private:
  friend class FontFile;
  struct Metrics {
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;  // advance in 1/64 pixel
    bool ok = false;
  };
  Sized(FontFile::Impl& file, void* size, int ascent, int height)
      : file_(file), size_(size), ascent_(ascent), height_(height) {}
  const Metrics& MetricsOf(unsigned glyph);
  void Activate();
  int BlankAdvance(int space, int em);
  static void Blend(const FT_Bitmap_& bitmap, int width, int rows, int x0, int y0, GlyphBox& out);

  FontFile::Impl& file_;
  void* size_;  // FT_Size
  int ascent_, height_;
  std::map<unsigned, Metrics> metrics_;
};

}  // namespace vh

#include "platform/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

namespace vh {
namespace {

constexpr unsigned kDpi = 96;
// Hinted for the gray rasteriser, as the layouts were measured.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

int Floor26(long v) { return static_cast<int>((v & -64) / 64); }
int Ceil26(long v) { return Floor26(v + 63); }

std::string Reason(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
  { 0, nullptr }          \
  }                       \
  ;
  static const struct {
    int code;
    const char* text;
  } kErrors[] =
#include FT_ERRORS_H
      for (const auto& e : kErrors) {
    if (e.text && e.code == error) return e.text;
  }
  return "FreeType error " + std::to_string(error);
}

// Characters a text line lays out as nothing: format controls, joiners, variation selectors,
// the byte-order mark and the like (Unicode's default-ignorable code points).
bool Ignorable(uint32_t cp) {
  static constexpr uint32_t kRanges[][2] = {
      {0x00AD, 0x00AD}, {0x034F, 0x034F},   {0x061C, 0x061C},   {0x17B4, 0x17B5},   {0x180B, 0x180E},
      {0x200B, 0x200F}, {0x202A, 0x202E},   {0x2060, 0x206F},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  for (const auto& r : kRanges) {
    if (cp >= r[0] && cp <= r[1]) return true;
  }
  return false;
}

// The spaces of typography a face may lack; a line lays them out blank rather than as the
// missing-glyph box, as wide as typography has them: `em` divides the em (0: not such a space),
// or a figure's, a full stop's or half a space's width.
enum class SpaceWidth { None, Em, FourEighteenths, Figure, Punctuation, HalfSpace };
SpaceWidth Space(uint32_t cp, int& em) {
  em = 0;
  switch (cp) {
    case 0x2000:
    case 0x2002: em = 2; return SpaceWidth::Em;
    case 0x2001:
    case 0x2003:
    case 0x3000: em = 1; return SpaceWidth::Em;
    case 0x2004: em = 3; return SpaceWidth::Em;
    case 0x2005: em = 4; return SpaceWidth::Em;
    case 0x2006: em = 6; return SpaceWidth::Em;
    case 0x2009: em = 5; return SpaceWidth::Em;
    case 0x200A: em = 16; return SpaceWidth::Em;
    case 0x2007: return SpaceWidth::Figure;
    case 0x2008: return SpaceWidth::Punctuation;
    case 0x202F: return SpaceWidth::HalfSpace;
    case 0x205F: return SpaceWidth::FourEighteenths;
    default: return SpaceWidth::None;
  }
}

// Characters Unicode makes equal to one other character (Greek with oxia and tonos, the Kelvin
// and Angstrom signs...): a face lacking one shows the other.
uint32_t SameCharacter(uint32_t cp) {
  static constexpr uint32_t kPairs[][2] = {
      {0x0340, 0x0300}, {0x0341, 0x0301}, {0x0343, 0x0313}, {0x0374, 0x02B9}, {0x037E, 0x003B},
      {0x0387, 0x00B7}, {0x1F71, 0x03AC}, {0x1F73, 0x03AD}, {0x1F75, 0x03AE}, {0x1F77, 0x03AF},
      {0x1F79, 0x03CC}, {0x1F7B, 0x03CD}, {0x1F7D, 0x03CE}, {0x1FBB, 0x0386}, {0x1FBE, 0x03B9},
      {0x1FC9, 0x0388}, {0x1FCB, 0x0389}, {0x1FD3, 0x0390}, {0x1FDB, 0x038A}, {0x1FE3, 0x03B0},
      {0x1FEB, 0x038E}, {0x1FEE, 0x0385}, {0x1FEF, 0x0060}, {0x1FF9, 0x038C}, {0x1FFB, 0x038F},
      {0x1FFD, 0x00B4}, {0x2126, 0x03A9}, {0x212A, 0x004B}, {0x212B, 0x00C5},
  };
  for (const auto& p : kPairs) {
    if (p[0] == cp) return p[1];
  }
  return 0;
}

// What a text line made of this one character lays out: nothing for NUL (it ends the line) or an
// ignorable character; otherwise `count` glyphs of `ch`. A code point Unicode does not have
// (a surrogate, or past U+10FFFF) is written as UTF-8 bytes no decoder accepts, and each byte
// becomes a replacement character.
bool LineCharacter(uint32_t cp, uint32_t& ch, int& count) {
  if (cp == 0 || Ignorable(cp)) return false;
  ch = cp;
  count = 1;
  if (cp >= 0xD800 && cp <= 0xDFFF) {
    ch = 0xFFFD;
    count = 3;
  } else if (cp > 0x10FFFF) {
    ch = 0xFFFD;
    count = 4;
  }
  return true;
}

}  // namespace

struct FontFile::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

FontFile::FontFile(const std::string& path) : impl_(std::make_unique<Impl>()) {
  FT_Error error = FT_Init_FreeType(&impl_->library);
  if (error) throw PlatformError("cannot start the font renderer: " + Reason(error));
  error = FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face);
  if (error) throw PlatformError("cannot open the font \"" + path + "\": " + Reason(error));
  FT_Face face = impl_->face;
  if (!FT_IS_SCALABLE(face)) {
    throw PlatformError("cannot open the font \"" + path + "\": it has no outlines to scale");
  }
  // A full Unicode map first, then the usual two-byte ones.
  FT_CharMap found = nullptr;
  for (int i = 0; i < face->num_charmaps && !found; ++i) {
    FT_CharMap m = face->charmaps[i];
    if (m->platform_id == 3 && m->encoding_id == 10) found = m;
  }
  for (int i = 0; i < face->num_charmaps && !found; ++i) {
    FT_CharMap m = face->charmaps[i];
    if ((m->platform_id == 3 && (m->encoding_id == 1 || m->encoding_id == 0)) ||
        (m->platform_id == 2 && m->encoding_id == 1) || m->platform_id == 0) {
      found = m;
    }
  }
  if (found) FT_Set_Charmap(face, found);
}

FontFile::~FontFile() {
  sizes_.clear();  // their FT_Size objects go with the face
}

FontFile::Sized& FontFile::AtSize(int points) {
  auto it = sizes_.find(points);
  if (it != sizes_.end()) return *it->second;
  FT_Face face = impl_->face;
  FT_Size size = nullptr;
  FT_Error error = FT_New_Size(face, &size);
  if (!error) error = FT_Activate_Size(size);
  if (!error) error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(points) * 64, kDpi, kDpi);
  if (error)
    throw PlatformError("cannot size the font to " + std::to_string(points) + " points: " + Reason(error));
  const FT_Fixed scale = size->metrics.y_scale;
  const int ascent = Ceil26(FT_MulFix(face->ascender, scale));
  const int height = Ceil26(FT_MulFix(face->ascender - face->descender, scale));
  std::unique_ptr<Sized> made(new Sized(*impl_, size, ascent, height));
  return *sizes_.emplace(points, std::move(made)).first->second;
}

void FontFile::Sized::Activate() {
  if (file_.face->size != static_cast<FT_Size>(size_)) FT_Activate_Size(static_cast<FT_Size>(size_));
}

const FontFile::Sized::Metrics& FontFile::Sized::MetricsOf(unsigned glyph) {
  auto it = metrics_.find(glyph);
  if (it != metrics_.end()) return it->second;
  Metrics m;
  Activate();
  if (FT_Load_Glyph(file_.face, glyph, kLoadFlags) == 0) {
    // FreeType presets the bitmap's place and size when it loads an outline.
    FT_GlyphSlot slot = file_.face->glyph;
    m.left = slot->bitmap_left;
    m.top = slot->bitmap_top;
    m.width = static_cast<int>(slot->bitmap.width);
    m.rows = static_cast<int>(slot->bitmap.rows);
    if (m.left == 0 && m.top == 0 && m.width == 0 && m.rows == 0) {
      const FT_Glyph_Metrics& gm = slot->metrics;
      const int minx = Floor26(gm.horiBearingX), maxx = Ceil26(gm.horiBearingX + gm.width);
      const int maxy = Floor26(gm.horiBearingY), miny = maxy - Ceil26(gm.height);
      m.left = minx;
      m.top = maxy;
      m.rows = maxy - miny;
      m.width = maxx - minx;
    }
    m.advance = static_cast<int>(slot->metrics.horiAdvance);
    m.ok = true;
  }
  return metrics_.emplace(glyph, m).first->second;
}

int FontFile::Sized::Advance(uint32_t cp) {
  const Metrics& m = MetricsOf(FT_Get_Char_Index(file_.face, cp));
  return m.ok ? Ceil26(m.advance) : 0;
}

int FontFile::Sized::Left(uint32_t cp) { return MetricsOf(FT_Get_Char_Index(file_.face, cp)).left; }

bool FontFile::Sized::Draw(uint32_t cp, GlyphBox& out) {
  uint32_t ch = 0;
  int count = 1;
  if (!LineCharacter(cp, ch, count)) return false;
  unsigned glyph = FT_Get_Char_Index(file_.face, ch);
  if (glyph == 0 && SameCharacter(ch) != 0) {
    const unsigned same = FT_Get_Char_Index(file_.face, SameCharacter(ch));
    if (same != 0) glyph = same;
  }
  int em = 0;
  const SpaceWidth space = glyph == 0 ? Space(ch, em) : SpaceWidth::None;
  const bool blank = space != SpaceWidth::None;
  if (blank) glyph = FT_Get_Char_Index(file_.face, ' ');
  Metrics m = MetricsOf(glyph);
  if (!m.ok) return false;
  if (blank) m.advance = BlankAdvance(static_cast<int>(space), em);

  // The box of a line holding these glyphs: the font's height from the ascent down, widened to
  // the glyphs' pixels and their advances.
  const int top = ascent_ - m.top;
  const long run = static_cast<long>(m.advance) * (count - 1);
  const int minx = std::min(0, m.left);
  const int maxx = std::max({0, Floor26(run) + m.left + m.width, Floor26(run + m.advance)});
  const int miny = std::min(0, top), maxy = std::max(height_, top + m.rows);
  out.width = maxx - minx;
  out.height = maxy - miny;
  if (out.width == 0) return false;
  out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);

  if (blank) return true;
  Activate();
  if (FT_Load_Glyph(file_.face, glyph, kLoadFlags | FT_LOAD_COLOR) != 0) return true;
  FT_GlyphSlot slot = file_.face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return true;
  const FT_Bitmap& bm = slot->bitmap;
  const int w = static_cast<int>(bm.width), rows = w == 0 ? 0 : static_cast<int>(bm.rows);
  const int y0 = -miny + ascent_ - slot->bitmap_top;
  for (int k = 0; k < count; ++k) {
    const int x0 = -minx + Floor26(static_cast<long>(m.advance) * k) + slot->bitmap_left;
    Blend(bm, w, rows, x0, y0, out);
  }
  return true;
}

int FontFile::Sized::BlankAdvance(int space, int em) {
  FT_Face face = file_.face;
  const auto advanceOf = [&](uint32_t cp) {
    const unsigned g = FT_Get_Char_Index(face, cp);
    return g != 0 && MetricsOf(g).ok ? MetricsOf(g).advance : -1;
  };
  // The em in 1/64 pixel, rounded from the face's scale.
  const long emWidth =
      (static_cast<long long>(static_cast<FT_Size>(size_)->metrics.x_scale) * face->units_per_EM +
       (1 << 15)) >>
      16;
  switch (static_cast<SpaceWidth>(space)) {
    case SpaceWidth::Em: return static_cast<int>((emWidth + em / 2) / em);
    case SpaceWidth::FourEighteenths: return static_cast<int>(emWidth * 4 / 18);
    case SpaceWidth::Figure:
      for (uint32_t digit = '0'; digit <= '9'; ++digit) {
        if (advanceOf(digit) >= 0) return advanceOf(digit);
      }
      break;
    case SpaceWidth::Punctuation:
      if (advanceOf('.') >= 0) return advanceOf('.');
      if (advanceOf(',') >= 0) return advanceOf(',');
      break;
    case SpaceWidth::HalfSpace:
      if (advanceOf(' ') >= 0) return advanceOf(' ') / 2;
      break;
    case SpaceWidth::None: break;
  }
  return advanceOf(' ') >= 0 ? advanceOf(' ') : 0;
}

void FontFile::Sized::Blend(const FT_Bitmap& bm, int w, int rows, int x0, int y0, GlyphBox& out) {
  for (int y = 0; y < rows; ++y) {
    const int ty = y0 + y;
    if (ty < 0 || ty >= out.height) continue;
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    uint8_t* dst = &out.coverage[static_cast<size_t>(ty) * out.width];
    for (int x = 0; x < w; ++x) {
      const int tx = x0 + x;
      if (tx < 0 || tx >= out.width) continue;
      uint8_t v = 0;
      switch (bm.pixel_mode) {
        case FT_PIXEL_MODE_GRAY: v = src[x]; break;
        case FT_PIXEL_MODE_MONO: v = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0; break;
        default: break;  // colour and LCD glyphs do not occur in the game's faces
      }
      dst[tx] |= v;
    }
  }
}

}  // namespace vh

// Drawing helpers shared by every picture family of the art generator: colours of the
// catacombs palette, seeded noise, stone and masonry textures, metal rims, glows and drop
// shadows, and text in installed fonts (a font that is not installed is an error, never a
// silent substitute).
//
// Everything here is deterministic: the same arguments paint the same pixels on every run,
// which keeps the packed archives byte-for-byte stable.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace art {

// ---------------------------------------------------------------------------------------
// Colour

struct Rgb {
  double r, g, b;  // 0..1
};

// 0xRRGGBB -> Rgb
constexpr Rgb Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// The palette: cold grey-blue stone, warm amber light, bone, moss, rust, dark blood, and a
// cyan-violet glow for anything magical.
namespace palette {
inline constexpr Rgb kVoid = Hex(0x07090c);        // deepest shadow
inline constexpr Rgb kStoneDeep = Hex(0x1b2028);   // stone in shadow
inline constexpr Rgb kStone = Hex(0x363e4a);       // stone
inline constexpr Rgb kStoneLight = Hex(0x66717f);  // lit stone edge
inline constexpr Rgb kMortar = Hex(0x101318);
inline constexpr Rgb kAmber = Hex(0xe8912c);        // torch light
inline constexpr Rgb kAmberBright = Hex(0xffc766);  // flame core, lit highlights
inline constexpr Rgb kEmber = Hex(0xa8431a);
inline constexpr Rgb kBone = Hex(0xe4d9bd);
inline constexpr Rgb kBoneDark = Hex(0x9c8f72);
inline constexpr Rgb kMoss = Hex(0x4d6a35);
inline constexpr Rgb kMossDark = Hex(0x2a3b1f);
inline constexpr Rgb kRust = Hex(0x8a4726);
inline constexpr Rgb kIron = Hex(0x4b5058);
inline constexpr Rgb kIronLight = Hex(0x9aa3ad);
inline constexpr Rgb kBronze = Hex(0x8c6a3a);
inline constexpr Rgb kGold = Hex(0xd9a948);
inline constexpr Rgb kBlood = Hex(0x6e0b0e);
inline constexpr Rgb kBloodBright = Hex(0xa3171b);
inline constexpr Rgb kMagicCyan = Hex(0x4fe3ff);
inline constexpr Rgb kMagicViolet = Hex(0x9b5cff);
}  // namespace palette

Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb Scale(Rgb c, double k);       // brightness, clamped to 0..1
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

double Clamp01(double v);
// 0 below e0, 1 above e1, a smooth S-curve between.
double Smoothstep(double e0, double e1, double x);

// ---------------------------------------------------------------------------------------
// Seeded randomness and noise

// A small fixed generator (splitmix64): the same seed gives the same numbers everywhere,
// unlike the standard library's distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();                    // [0, 1)
  double Range(double lo, double hi);  // [lo, hi)
  int Int(int lo, int hi);             // lo..hi inclusive

 private:
  std::uint64_t state_;
};

// A hash of a lattice point (or any pair of integers) to [0, 1): scatter that does not
// depend on the order things are drawn in.
double Hash01(std::int64_t x, std::int64_t y, std::uint32_t seed);

// Smooth value noise in [0, 1] on a lattice of unit cells. With a period > 0 along an axis
// the noise repeats every `period` cells on it, which makes seamless tiles.
double ValueNoise(double x, double y, std::uint32_t seed, int periodX = 0, int periodY = 0);
// Sum of `octaves` noise layers, each twice the frequency and half the weight; [0, 1].
// Periods double with each octave, so a tileable base stays tileable.
double Fbm(double x, double y, std::uint32_t seed, int octaves, int periodX = 0, int periodY = 0);
// Fbm over a square tile of `size` pixels with `cells` lattice cells across the first
// octave: repeats every `size` pixels in both directions.
inline double TileFbm(double x, double y, int size, int cells, int octaves, std::uint32_t seed) {
  const double k = static_cast<double>(cells) / size;
  return Fbm(x * k, y * k, seed, octaves, cells, cells);
}

// ---------------------------------------------------------------------------------------
// Shapes and pixel operations

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Quadratic Bezier from the current point through control (cx, cy) to (x, y).
void QuadTo(cairo_t* cr, double cx, double cy, double x, double y);

// Fills the current path with a linear gradient from c0 (at x0, y0) to c1 (at x1, y1).
void FillLinear(cairo_t* cr, double x0, double y0, Rgb c0, double x1, double y1, Rgb c1, double alpha = 1.0,
                bool preserve = false);
// Fills the current path with a radial gradient lit from the top left: `hi` at an offset
// spot, `lo` at the rim of the circle (cx, cy, r).
void FillLitBall(cairo_t* cr, double cx, double cy, double r, Rgb hi, Rgb lo, double alpha = 1.0,
                 bool preserve = false);
// Adds a radial glow: colour c at `alpha` in the middle fading to nothing at radius r.
void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// Fills a w × h region at (0, 0) pixel by pixel: fn returns straight (not premultiplied)
// colour and alpha.
struct Rgba {
  double r, g, b, a;
};
void PaintPixels(cairo_t* cr, int w, int h, const std::function<Rgba(int x, int y)>& fn);

// Blurs an ARGB32 or A8 image surface in place (three box passes ~ a Gaussian of about
// `radius` pixels).
void BlurSurface(cairo_surface_t* surface, int radius);

// Callback that adds a path (or paints) in the caller's coordinates.
using Shape = std::function<void(cairo_t* cr)>;

// Soft light around a shape: the shape is filled, blurred by `radius` and painted in
// `colour` with `strength` (0..1, may exceed 1 for a hotter core) under the current clip.
void Glow(cairo_t* cr, const Shape& shape, Rgb colour, double radius, double strength);
// A soft copy of the shape in `colour` at `alpha`, moved by (dx, dy) and blurred by `blur`
// (as BlurSurface), painted under the current clip: dark and offset down-right it is a drop
// shadow, bright and in place a halo.
void SoftShape(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, Rgb colour, double alpha);
// A soft black shadow of the shape, offset by (dx, dy): light comes from the top left.
void DropShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, double alpha);

// ---------------------------------------------------------------------------------------
// Textures

struct StoneStyle {
  Rgb base = palette::kStone;
  double contrast = 0.35;  // how far the noise darkens and lightens the base
  double scale = 24.0;     // pixels per noise cell of the coarsest octave
  std::uint32_t seed = 1;
  bool seamless = false;  // the rectangle repeats without seams (w and h should be
                          // multiples of `scale`)
  double speckle = 0.05;  // fine grit
};
// Paints a w × h stone surface at (x, y) through the current clip.
void StoneTexture(cairo_t* cr, int x, int y, int w, int h, const StoneStyle& style);

struct MasonryStyle {
  StoneStyle stone;
  double blockW = 64, blockH = 32;  // a course of blocks; rows are offset by half a block
  double mortar = 2.0;              // joint width
  double jitter = 0.12;             // brightness variation between blocks
  double bevel = 0.6;               // strength of the lit top-left and dark bottom-right edges
  double cracks = 0.0;              // share of blocks with a crack running into them
};
// Paints dressed stone blocks over a w × h rectangle at (x, y). With stone.seamless set,
// w must be a multiple of blockW and h of 2 × blockH for the pattern to repeat cleanly.
void Masonry(cairo_t* cr, int x, int y, int w, int h, const MasonryStyle& style);

// A metal band along a rounded rectangle (the rectangle is the band's centre line), lit
// from the top left; `shine` 0 is dull, 1 is freshly polished.
void MetalRim(cairo_t* cr, double x, double y, double w, double h, double radius, double width, Rgb metal,
              double shine);
// A round rivet head centred at (x, y).
void Rivet(cairo_t* cr, double x, double y, double r, Rgb metal, double shine);

// The shadow the rim of a recess (x, y, w, h, radius) throws into it, light coming from the
// top left: the frame around the recess, blurred and moved by `offset` down-right. Paint it
// while clipped to the recess.
void InnerShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double offset,
                 double blur, double alpha);

// A rectangle sunk into the surface: dark inner edge at the top left, light at the bottom
// right, filled with `fill`.
void Inset(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb fill, double depth);

// ---------------------------------------------------------------------------------------
// Text

// Thrown when a requested font family is not installed (fontconfig would substitute
// another one). The message names the family and what fontconfig offered instead.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Faces used by the pictures, as fontconfig names ("Family" or "Family:style=Style"). The
// display faces come from Debian's fonts-gotico-antiqua, the plain one from fonts-liberation.
inline constexpr const char* kTitleFont = "Fust & Schoeffer";  // the game's name
inline constexpr const char* kLabelFont = "Ptolemy";           // buttons, titles: a G that reads as a G
inline constexpr const char* kCaptionFont = "Ptolemy";         // questions, small print
inline constexpr const char* kPlainFont = "Liberation Sans";   // review sheets

// The font face of an installed family (a fontconfig name, optionally with a style), looked
// up with fontconfig. Throws FontError when fontconfig's best match is a different family or
// style. The face is opened from the matched font file alone: the machine's fontconfig
// rendering rules (embolden, hinting, antialias) do not reach the pictures. Faces are cached
// for the whole run.
cairo_font_face_t* FontFace(const std::string& family);
// Selects the family at a size in pixels (the em size) on the context.
void SetFont(cairo_t* cr, const std::string& family, double pixelSize);

enum class Align { kLeft, kCentre, kRight };

struct TextSize {
  double width;    // ink width
  double ascent;   // ink above the baseline
  double descent;  // ink below the baseline
  double advance;  // pen advance
};
TextSize MeasureText(cairo_t* cr, const std::string& text);

// Adds the outline of `text` to the current path with its ink aligned on x and its
// baseline at y. Returns the ink's left edge. Throws FontError when the current face (set
// with SetFont) has no glyph for one of the letters.
double TextPath(cairo_t* cr, const std::string& text, double x, double baselineY, Align align);

// Letters cut into stone: a dark shadow up-left, a light lip down-right, then the fill.
void CarvedText(cairo_t* cr, const std::string& text, double x, double baselineY, Align align, Rgb fill,
                double alpha = 1.0);
// Letters that give off light: a blurred halo in `glow`, then the fill.
void GlowingText(cairo_t* cr, const std::string& text, double x, double baselineY, Align align, Rgb fill,
                 Rgb glow, double glowRadius, double glowStrength);

}  // namespace art

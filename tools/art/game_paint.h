// Drawing helpers of the play pictures: the shared palette, seeded noise that tiles, soft
// shadows and glows made by blurring a silhouette, and small shape helpers. Everything is
// deterministic: noise comes from integer hashes of a seed, never from the clock.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

namespace art::game {

struct Rgb {
  double r, g, b;
};

// The palette of the catacombs.
namespace pal {
inline constexpr Rgb kStoneDark{0.13, 0.15, 0.19};
inline constexpr Rgb kStone{0.34, 0.38, 0.45};
inline constexpr Rgb kStoneLight{0.56, 0.61, 0.68};
inline constexpr Rgb kAmber{1.00, 0.70, 0.28};
inline constexpr Rgb kAmberDeep{0.85, 0.42, 0.10};
inline constexpr Rgb kBone{0.89, 0.85, 0.74};
inline constexpr Rgb kBoneShade{0.62, 0.57, 0.47};
inline constexpr Rgb kMoss{0.30, 0.42, 0.18};
inline constexpr Rgb kRust{0.55, 0.25, 0.12};
inline constexpr Rgb kBlood{0.45, 0.03, 0.04};
inline constexpr Rgb kBloodBright{0.70, 0.07, 0.06};
inline constexpr Rgb kCyan{0.35, 0.95, 1.00};
inline constexpr Rgb kViolet{0.62, 0.35, 1.00};
inline constexpr Rgb kSteel{0.62, 0.68, 0.76};
inline constexpr Rgb kIron{0.22, 0.24, 0.28};
inline constexpr Rgb kGold{0.98, 0.80, 0.30};
}  // namespace pal

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double k);
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// A small deterministic generator for placing things (splitmix64).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();                      // [0, 1)
  double Range(double lo, double hi);    // [lo, hi)
  int Int(int n);                        // 0 .. n-1

 private:
  std::uint64_t state_;
};

// Hash of a lattice point to [0, 1).
double Hash01(int x, int y, std::uint32_t seed);
// Value noise with smooth interpolation that repeats every `period` lattice cells.
double TileNoise(double x, double y, int period, std::uint32_t seed);
// Sum of octaves of TileNoise over a tile of `size` pixels; `cells` lattice cells across the
// first octave. Result roughly in [0, 1]. Repeats every `size` pixels.
double TileFbm(double x, double y, int size, int cells, int octaves, std::uint32_t seed);

double Smoothstep(double e0, double e1, double x);
double Clamp01(double v);

// Fills a w x h region at (0, 0) pixel by pixel: fn returns straight (not premultiplied)
// colour and alpha.
struct Rgba {
  double r, g, b, a;
};
void PaintPixels(cairo_t* cr, int w, int h, const std::function<Rgba(int x, int y)>& fn);

// Draws `shape` (which fills paths with any opaque colour) into a mask, blurs it by about
// `blur` pixels and paints the mask with colour `c` at `alpha`, moved by (dx, dy). Used for
// soft drop shadows (dark, offset down-right) and for glows (bright, no offset).
void SoftMask(cairo_t* cr, int w, int h, double dx, double dy, double blur, Rgb c, double alpha,
              const std::function<void(cairo_t*)>& shape);

// Adds a radial glow: colour c at `alpha` in the middle fading to nothing at radius r.
void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// Fills the current path with a linear gradient from c0 (at x0, y0) to c1 (at x1, y1).
void FillLinear(cairo_t* cr, double x0, double y0, Rgb c0, double x1, double y1, Rgb c1,
                double alpha = 1.0, bool preserve = false);
// Fills the current path with a radial gradient lit from the top left: `hi` at an offset
// spot, `lo` at the rim of the circle (cx, cy, r).
void FillLitBall(cairo_t* cr, double cx, double cy, double r, Rgb hi, Rgb lo, double alpha = 1.0,
                 bool preserve = false);

// Quadratic Bezier from the current point through control (cx, cy) to (x, y).
void QuadTo(cairo_t* cr, double cx, double cy, double x, double y);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Phase of a looping animation: pattern p of an animation whose first and last positions
// are the same pose, in [0, 1).
double LoopPhase(int pattern, int positions);

}  // namespace art::game

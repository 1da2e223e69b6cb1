/*
 * Drawing toolkit on top of cairo: colour arithmetic, a seeded generator and hash-based value
 * noise, path helpers, pixel fills and blurs, stone, masonry and metal textures, and font loading
 * with text effects. Noise flows from Hash through Lattice, ValueNoise and Fbm into StoneSurface,
 * which StoneTexture and then Masonry build on. All soft effects share one route: BlurredMask
 * renders a Shape callback into a padded A8 mask over the current clip and blurs it with
 * BlurSurface, and Glow, SoftShape, DropShadow, InnerShadow and GlowingText paint colour through
 * that mask. Fonts come from a process-wide FaceCache that FontFace fills. TextPath and the text
 * painters use whatever face SetFont last set, and CheckGlyphs checks only faces that came from
 * FontFace.
 */
#include "tools/art/paint.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace art {

// ---------------------------------------------------------------------------------------
// Colour

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Hermite ease between two edges. With e0 = 0, e1 = 10 and x = 5, t = 0.5 and the result is 0.5.
// Values outside the edges clamp to 0 or 1.
double Smoothstep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Plain linear blend with no clamping: t = 0 gives a and t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Brightens or darkens a colour, clamping each channel so a factor above 1 saturates at white.
Rgb Scale(Rgb c, double k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k)}; }

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// ---------------------------------------------------------------------------------------
// Randomness and noise

std::uint64_t Rng::Next() {
  // Each call advances the state by a fixed odd step and scrambles the sum, so the same seed
  // always yields the same sequence.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits and divides by 2^53, giving a double in [0, 1) that uses every bit of its
// mantissa.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

// Both ends are inclusive: Int(3, 6) has span 4 and returns 3 to 6. An empty or reversed range
// returns lo.
int Rng::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
  return lo + static_cast<int>(Next() % span);
}

// Stateless 32-bit hash of a lattice point and seed, so noise can be sampled at any coordinate in
// any order.
static std::uint32_t Hash(std::int64_t x, std::int64_t y, std::uint32_t seed) {
  std::uint64_t h = static_cast<std::uint64_t>(x) * 0x8da6b343ULL ^
                    static_cast<std::uint64_t>(y) * 0xd8163841ULL ^
                    static_cast<std::uint64_t>(seed) * 0xcb1ab31fULL;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

// Divides by 2^32, so the result lies in [0, 1).
double Hash01(std::int64_t x, std::int64_t y, std::uint32_t seed) { return Hash(x, y, seed) / 4294967296.0; }

// With a period, the coordinate is wrapped into 0..period-1 and works for negative values too: x =
// -1 with px = 4 gives 3. That is what makes the noise tile.
static double Lattice(std::int64_t x, std::int64_t y, std::uint32_t seed, int px, int py) {
  if (px > 0) x = ((x % px) + px) % px;
  if (py > 0) y = ((y % py) + py) % py;
  // Divides by 2^32 - 1, so lattice values span [0, 1] inclusive.
  return Hash(x, y, seed) / 4294967295.0;
}

// Quintic curve 6t⁵ - 15t⁴ + 10t³, whose first and second derivatives are zero at 0 and 1, so cell
// edges leave no visible creases.
static double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Bilinear blend of the four surrounding lattice values, weighted by the faded fractions. The
// result stays in [0, 1].
double ValueNoise(double x, double y, std::uint32_t seed, int periodX, int periodY) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  const double tx = Fade(x - fx), ty = Fade(y - fy);
  const double a = Lattice(ix, iy, seed, periodX, periodY);
  const double b = Lattice(ix + 1, iy, seed, periodX, periodY);
  const double c = Lattice(ix, iy + 1, seed, periodX, periodY);
  const double d = Lattice(ix + 1, iy + 1, seed, periodX, periodY);
  const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Sums octaves at doubling frequency and halving weight, each with its own seed. Dividing by the
// total weight (1.9375 for 5 octaves) keeps the result in [0, 1].
double Fbm(double x, double y, std::uint32_t seed, int octaves, int periodX, int periodY) {
  double sum = 0, weight = 1, total = 0, freq = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * ValueNoise(x * freq, y * freq, seed + 977u * static_cast<std::uint32_t>(o),
                               periodX > 0 ? periodX << o : 0, periodY > 0 ? periodY << o : 0);
    total += weight;
    weight *= 0.5;
    freq *= 2;
  }
  return sum / total;
}

// ---------------------------------------------------------------------------------------
// Shapes and pixel operations

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is clamped to [0, half the shorter side]. For w = 40, h = 10 and r = 8, it becomes
  // 5.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  // Starting a new sub-path avoids a joining line from any current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // The transform is restored after the arc, but cairo has already stored the path in device
  // space, so the stretched circle remains an ellipse.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Converts a quadratic Bézier into the equivalent cubic with the 2/3 rule. It needs a current
// point; without one cairo reports 0,0.
void QuadTo(cairo_t* cr, double cx, double cy, double x, double y) {
  double x0 = 0, y0 = 0;
  cairo_get_current_point(cr, &x0, &y0);
  cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                 y + 2.0 / 3 * (cy - y), x, y);
}

void FillLinear(cairo_t* cr, double x0, double y0, Rgb c0, double x1, double y1, Rgb c1, double alpha,
                bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, alpha);
  cairo_set_source(cr, p);
  // With preserve, the path stays available for a following stroke or clip.
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  // The context holds its own reference to the pattern, so dropping this one after the fill is
  // fine.
  cairo_pattern_destroy(p);
}

void FillLitBall(cairo_t* cr, double cx, double cy, double r, Rgb hi, Rgb lo, double alpha, bool preserve) {
  // The highlight circle sits up and to the left of the centre, so the ball looks lit from the top
  // left.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, alpha);
  cairo_set_source(cr, p);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  // Alpha falls to 45% at 45% of the radius and then to zero at the rim.
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Calls fn for each pixel of a w × h block and paints the block with its top-left corner at the
// user origin, through the current transform and clip.
void PaintPixels(cairo_t* cr, int w, int h, const std::function<Rgba(int x, int y)>& fn) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const Rgba c = fn(x, y);
      const double a = Clamp01(c.a);
      // Channels are premultiplied as cairo requires. Red 1.0 at alpha 0.5 is stored as red 128
      // with alpha 128.
      auto ch = [a](double v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * a * 255)); };
      row[x] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) |
               ch(c.b);
    }
  }
  // Tells cairo the pixels were written directly, so it does not use stale cached data.
  cairo_surface_mark_dirty(img);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(img);
}

// One box pass along rows (stride 1) or columns, on one channel of `channels` bytes.
static void BoxPass(std::vector<float>& v, int w, int h, int r, bool horizontal) {
  // A separate output buffer keeps the running sum reading the original samples while the line is
  // rewritten.
  std::vector<float> line(static_cast<size_t>(std::max(w, h)));
  const int n = horizontal ? w : h, lines = horizontal ? h : w;
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> float& {
      return horizontal ? v[static_cast<size_t>(l) * w + i] : v[static_cast<size_t>(i) * w + l];
    };
    double sum = 0;
    // The window starts centred on sample 0, with positions outside the line counted as zero.
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? at(i) : 0.0f;
    for (int i = 0; i < n; ++i) {
      // The divisor is always 2r+1, even at the ends, so edges fade toward zero as if the image
      // were surrounded by transparency.
      line[static_cast<size_t>(i)] = static_cast<float>(sum / (2 * r + 1));
      // Slides the window one step: drops the sample leaving on the left and adds the one entering
      // on the right.
      const int out = i - r, in = i + r + 1;
      if (out >= 0) sum -= at(out);
      if (in < n) sum += at(in);
    }
    for (int i = 0; i < n; ++i) at(i) = line[static_cast<size_t>(i)];
  }
}

void BlurSurface(cairo_surface_t* surface, int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // A surface with no data or no pixels is left unchanged.
  if (!data || w == 0 || h == 0) return;
  // A8 has one byte per pixel. Otherwise four bytes are assumed, and each is blurred on its own.
  // For premultiplied ARGB, the colour channels then stay consistent with alpha.
  const int channels = format == CAIRO_FORMAT_A8 ? 1 : 4;
  // Three box passes, each reaching half the radius to either side, approximate a Gaussian.
  const int r = std::max(1, radius / 2);
  std::vector<float> v(static_cast<size_t>(w) * h);
  for (int c = 0; c < channels; ++c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) v[static_cast<size_t>(y) * w + x] = data[y * stride + x * channels + c];
    for (int pass = 0; pass < 3; ++pass) {
      BoxPass(v, w, h, r, true);
      BoxPass(v, w, h, r, false);
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        data[y * stride + x * channels + c] = static_cast<unsigned char>(
            std::lround(std::clamp(v[static_cast<size_t>(y) * w + x], 0.0f, 255.0f)));
  }
  cairo_surface_mark_dirty(surface);
}

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

}  // namespace

// Renders `shape` into an alpha mask covering the current clip, blurred by `radius`.
// Returns the mask and its user-space origin.
static Surface BlurredMask(cairo_t* cr, const Shape& shape, double dx, double dy, int radius, double* originX,
                           double* originY) {
  // Extents come from the current clip in user space, so the mask covers exactly what the caller
  // could paint.
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  // Pads each side by twice the blur radius so the blur has room to spread. Clip 0..100 with
  // radius 4 gives x0 = -8 and w = 116, covering -8..108.
  const int pad = radius * 2;
  x0 = std::floor(x0) - pad;
  y0 = std::floor(y0) - pad;
  const int w = static_cast<int>(std::ceil(x1 - x0)) + pad;
  const int h = static_cast<int>(std::ceil(y1 - y0)) + pad;
  Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1, w), std::max(1, h)));
  {
    // The unique_ptr destroys the context even if shape throws. The scope ends before the blur so
    // drawing is finished first.
    const Context m(cairo_create(mask.get()));  // `shape` may throw
    // Maps user space onto the mask and applies the (dx, dy) offset to the shape itself.
    cairo_translate(m.get(), -x0 + dx, -y0 + dy);
    cairo_set_source_rgba(m.get(), 0, 0, 0, 1);
    shape(m.get());
    // Fills only a path the shape left behind. A shape that filled its own path, as GlowingText's
    // does, leaves no current point and is not filled twice.
    if (cairo_has_current_point(m.get())) cairo_fill(m.get());
  }
  BlurSurface(mask.get(), radius);
  *originX = x0;
  *originY = y0;
  return mask;
}

void Glow(cairo_t* cr, const Shape& shape, Rgb colour, double radius, double strength) {
  double ox, oy;
  // Radius is rounded to whole pixels for the blur.
  const Surface mask = BlurredMask(cr, shape, 0, 0, static_cast<int>(std::lround(radius)), &ox, &oy);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Strengths above 1 paint the mask twice for a hotter core.
  for (double left = strength; left > 0; left -= 1.0) {
    SetColour(cr, colour, std::min(1.0, left));
    cairo_mask_surface(cr, mask.get(), ox, oy);
  }
  cairo_restore(cr);
}

// Paints colour through a blurred, offset copy of the shape. The shape itself is not drawn.
void SoftShape(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, Rgb colour, double alpha) {
  double ox, oy;
  const Surface mask = BlurredMask(cr, shape, dx, dy, static_cast<int>(std::lround(blur)), &ox, &oy);
  cairo_save(cr);
  SetColour(cr, colour, alpha);
  cairo_mask_surface(cr, mask.get(), ox, oy);
  cairo_restore(cr);
}

void DropShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, double alpha) {
  SoftShape(cr, shape, dx, dy, blur, Rgb{0, 0, 0}, alpha);
}

// ---------------------------------------------------------------------------------------
// Textures

static cairo_surface_t* StoneSurface(int w, int h, const StoneStyle& s) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  int periodX = 0, periodY = 0;
  double scaleX = s.scale, scaleY = s.scale;
  // For seamless stone, the noise scale is adjusted so the size holds a whole number of noise
  // periods. w = 256 with scale 30 gives 9 periods and scaleX ≈ 28.44, so the lattice wraps
  // exactly at the right edge.
  if (s.seamless) {
    periodX = std::max(1, static_cast<int>(std::lround(w / s.scale)));
    periodY = std::max(1, static_cast<int>(std::lround(h / s.scale)));
    scaleX = static_cast<double>(w) / periodX;
    scaleY = static_cast<double>(h) / periodY;
  }
  // Dark parts of the stone lean halfway from the base colour toward the deep stone colour.
  const Rgb cold = Mix(s.base, palette::kStoneDeep, 0.5);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double n = Fbm(x / scaleX, y / scaleY, s.seed, 5, periodX, periodY);
      // A second, stretched layer gives the stone a faint strata grain.
      const double g = Fbm(x / scaleX * 0.5, y / scaleY * 2.0, s.seed + 31, 3,
                           periodX > 0 ? std::max(1, periodX / 2) : 0, periodY * 2);
      // Per-pixel grit in ±speckle, independent of neighbours.
      const double grit = (Hash(x, y, s.seed + 7) / 4294967295.0 - 0.5) * 2 * s.speckle;
      const double v = (n - 0.5) * 2 * s.contrast + (g - 0.5) * s.contrast * 0.5 + grit;
      // Negative v tints toward the cold colour and darkens; positive v brightens, with Scale
      // clamping at white.
      Rgb c = Mix(s.base, cold, Clamp01(-v * 1.5));
      c = Scale(c, 1 + v);
      unsigned char* px = data + y * stride + x * 4;
      // Byte order B, G, R, A is cairo's ARGB32 word as stored in memory on a little-endian
      // machine. Alpha 255 makes the stone opaque, so no premultiplying is needed.
      px[0] = static_cast<unsigned char>(std::lround(c.b * 255));
      px[1] = static_cast<unsigned char>(std::lround(c.g * 255));
      px[2] = static_cast<unsigned char>(std::lround(c.r * 255));
      px[3] = 255;
    }
  }
  cairo_surface_mark_dirty(img);
  return img;
}

void StoneTexture(cairo_t* cr, int x, int y, int w, int h, const StoneStyle& style) {
  if (w <= 0 || h <= 0) return;
  cairo_surface_t* img = StoneSurface(w, h, style);
  cairo_save(cr);
  // Placing the source at (x, y) puts the texture's origin at the rectangle's corner.
  cairo_set_source_surface(cr, img, x, y);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

void Masonry(cairo_t* cr, int x, int y, int w, int h, const MasonryStyle& s) {
  StoneTexture(cr, x, y, w, h, s.stone);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  // Enough rows to cover h. The extra column, together with starting at col = -1, covers odd rows
  // that are shifted half a block.
  const int rows = static_cast<int>(std::ceil(h / s.blockH));
  const int cols = static_cast<int>(std::ceil(w / s.blockW)) + 1;
  // Seamless masonry also draws each block shifted by the tile's size so that blocks cut
  // by one edge continue on the opposite edge.
  const int shifts = s.stone.seamless ? 1 : 0;
  for (int row = 0; row < rows; ++row) {
    const double offset = (row % 2) ? s.blockW / 2 : 0;
    for (int col = -1; col < cols; ++col) {
      // For seamless stone, the block key wraps over the blocks that fit across. With w = 128 and
      // blockW = 32, cols = 5 and keys cycle 0..3, so col -1 takes key 3 and matches the block at
      // the right edge.
      const int key = s.stone.seamless ? ((col % (cols - 1)) + (cols - 1)) % (cols - 1) : col;
      // Each block's tint and warmth come from its key and row only, so repainting gives identical
      // blocks.
      Rng rng(Hash(key, row, s.stone.seed + 101));
      const double tint = rng.Range(-s.jitter, s.jitter);
      const double warm = rng.Range(0, 1);
      // Seamless mode draws the block nine times, shifted by -w..+w and -h..+h. The clip keeps
      // only what falls inside the tile.
      for (int sx = -shifts; sx <= shifts; ++sx) {
        for (int sy = -shifts; sy <= shifts; ++sy) {
          const double bx = col * s.blockW + offset + sx * w;
          const double by = row * s.blockH + sy * h;
          const double m = s.mortar / 2;
          const double ix = bx + m, iy = by + m, iw = s.blockW - s.mortar, ih = s.blockH - s.mortar;
          // Block tint: some blocks a touch lighter, some darker, a few with moss or rust.
          RoundedRect(cr, ix, iy, iw, ih, 2);
          // A positive tint adds a white wash at half its size; a negative tint adds black at its
          // full size.
          if (tint > 0)
            cairo_set_source_rgba(cr, 1, 1, 1, tint * 0.5);
          else
            cairo_set_source_rgba(cr, 0, 0, 0, -tint);
          cairo_fill(cr);
          // About one block in ten gets a warm tint, split roughly evenly between moss (above
          // 0.95) and rust.
          if (warm > 0.9) {
            RoundedRect(cr, ix, iy, iw, ih, 2);
            SetColour(cr, warm > 0.95 ? palette::kMoss : palette::kRust, 0.12);
            cairo_fill(cr);
          }
          if (rng.Uniform() < s.cracks) {
            // A crack from a random point of the top or left edge, wandering inward.
            Rng crack(Hash(key, row, s.stone.seed + 202));
            // Half the time the crack starts on the top edge and runs downward; otherwise it
            // starts on the left edge and runs right.
            double cx = crack.Uniform() < 0.5 ? ix + crack.Range(4, iw - 4) : ix;
            double cy = cx == ix ? iy + crack.Range(4, ih - 4) : iy;
            const double dirX = cx == ix ? 1 : crack.Range(-0.5, 0.5),
                         dirY = cx == ix ? crack.Range(-0.5, 0.5) : 1;
            cairo_move_to(cr, cx, cy);
            const int steps = crack.Int(3, 6);
            for (int k = 0; k < steps; ++k) {
              cx += dirX * crack.Range(3, 8) + crack.Range(-3, 3);
              cy += dirY * crack.Range(3, 8) + crack.Range(-3, 3);
              // Each step is clamped so the crack never leaves the block's inner rectangle.
              cx = std::clamp(cx, ix, ix + iw);
              cy = std::clamp(cy, iy, iy + ih);
              cairo_line_to(cr, cx, cy);
            }
            cairo_set_line_width(cr, 1.2);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
            cairo_stroke(cr);
          }
          // Bevel: lit top-left lip, shaded bottom-right.
          cairo_set_line_width(cr, 1.5);
          cairo_move_to(cr, ix + 1, iy + ih - 1);
          cairo_line_to(cr, ix + 1, iy + 1);
          cairo_line_to(cr, ix + iw - 1, iy + 1);
          cairo_set_source_rgba(cr, 1, 1, 1, 0.18 * s.bevel);
          cairo_stroke(cr);
          cairo_move_to(cr, ix + iw - 1, iy + 1);
          cairo_line_to(cr, ix + iw - 1, iy + ih - 1);
          cairo_line_to(cr, ix + 1, iy + ih - 1);
          cairo_set_source_rgba(cr, 0, 0, 0, 0.45 * s.bevel);
          cairo_stroke(cr);
        }
      }
    }
  }
  // Mortar joints.
  SetColour(cr, palette::kMortar, 0.85);
  cairo_set_line_width(cr, s.mortar);
  // Horizontal joints run along every row boundary, including the top and bottom edges.
  for (int row = 0; row <= rows; ++row) {
    cairo_move_to(cr, 0, row * s.blockH);
    cairo_line_to(cr, w, row * s.blockH);
  }
  for (int row = 0; row < rows; ++row) {
    const double offset = (row % 2) ? s.blockW / 2 : 0;
    // Vertical joints follow each row's half-block offset, giving the running bond. All joints are
    // stroked together in one call.
    for (int col = -1; col <= cols; ++col) {
      const double bx = col * s.blockW + offset;
      cairo_move_to(cr, bx, row * s.blockH);
      cairo_line_to(cr, bx, (row + 1) * s.blockH);
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void MetalRim(cairo_t* cr, double x, double y, double w, double h, double radius, double width, Rgb metal,
              double shine) {
  cairo_save(cr);
  // Body of the band, light falling from the top left.
  RoundedRect(cr, x, y, w, h, radius);
  // The gradient runs diagonally, with light at the top left.
  cairo_pattern_t* body = cairo_pattern_create_linear(x, y, x + w * 0.35, y + h);
  const Rgb hi = Mix(metal, Hex(0xffffff), 0.15 + 0.45 * shine);
  const Rgb lo = Scale(metal, 0.45);
  cairo_pattern_add_color_stop_rgb(body, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(body, 0.45, metal.r, metal.g, metal.b);
  cairo_pattern_add_color_stop_rgb(body, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, body);
  // The band is stroked centred on the rounded rectangle, so it reaches width/2 on each side of
  // it.
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_pattern_destroy(body);
  // A bright streak along the middle of the band.
  RoundedRect(cr, x, y, w, h, radius);
  cairo_pattern_t* streak = cairo_pattern_create_linear(x, y, x + w, y + h);
  cairo_pattern_add_color_stop_rgba(streak, 0, 1, 1, 1, 0.15 + 0.45 * shine);
  cairo_pattern_add_color_stop_rgba(streak, 0.6, 1, 1, 1, 0.05 * shine);
  cairo_pattern_add_color_stop_rgba(streak, 1, 1, 1, 1, 0);
  cairo_set_source(cr, streak);
  cairo_set_line_width(cr, std::max(0.8, width * 0.3));
  cairo_stroke(cr);
  cairo_pattern_destroy(streak);
  // Dark seams on both edges of the band.
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
  // The outer and inner seams trace the band's two edges. The inner radius is clamped at zero for
  // bands wider than twice the radius.
  RoundedRect(cr, x - width / 2, y - width / 2, w + width, h + width, radius + width / 2);
  cairo_stroke(cr);
  RoundedRect(cr, x + width / 2, y + width / 2, w - width, h - width, std::max(0.0, radius - width / 2));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Rivet(cairo_t* cr, double x, double y, double r, Rgb metal, double shine) {
  cairo_save(cr);
  // A darker disc offset down and to the right acts as the rivet's shadow.
  cairo_arc(cr, x + r * 0.3, y + r * 0.4, r, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r);
  const Rgb hi = Mix(metal, Hex(0xffffff), 0.3 + 0.5 * shine);
  const Rgb lo = Scale(metal, 0.5);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Inset(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb fill, double depth) {
  cairo_save(cr);
  // Light lip below and right of the recess.
  RoundedRect(cr, x - 0.5, y - 0.5, w + 1.5, h + 1.5, radius);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_fill(cr);
  RoundedRect(cr, x, y, w, h, radius);
  SetColour(cr, fill);
  // Keeping the path lets the same shape become the clip, so the inner shadow stays inside the
  // recess.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  InnerShadow(cr, x, y, w, h, radius, depth * 0.6, depth, 0.85);
  cairo_restore(cr);
}

void InnerShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double offset,
                 double blur, double alpha) {
  // The mask is a large rectangle with the rounded rectangle cut out by the even-odd rule. Its
  // offset, blurred shadow falls inward from the top-left edges. The caller must clip to the
  // recess, as Inset does, or the frame's shadow also darkens the outside.
  DropShadow(
      cr,
      [&](cairo_t* m) {
        cairo_rectangle(m, x - 40, y - 40, w + 80, h + 80);
        RoundedRect(m, x, y, w, h, radius);
        cairo_set_fill_rule(m, CAIRO_FILL_RULE_EVEN_ODD);
      },
      offset, offset, blur, alpha);
}

// ---------------------------------------------------------------------------------------
// Text

namespace {

struct FaceCache {
  std::map<std::string, cairo_font_face_t*> faces;
  // What each face can draw, to refuse text with letters the font lacks (cairo would
  // silently leave them out).
  std::map<cairo_font_face_t*, std::pair<std::string, FcCharSet*>> coverage;
  // Faces and character sets are freed before the library-wide reset, so nothing still refers to
  // cairo or fontconfig data when it is released.
  ~FaceCache() {
    for (auto& [name, face] : faces) cairo_font_face_destroy(face);
    for (auto& [face, entry] : coverage) FcCharSetDestroy(entry.second);
    // Hand back what cairo and fontconfig keep for the whole run, so leak checkers see a
    // clean exit.
    cairo_debug_reset_static_data();
    FcFini();
  }
};

FaceCache& Faces() {
  // One cache for the whole process, destroyed at exit.
  static FaceCache cache;
  return cache;
}

}  // namespace

// Looks up the exact requested string first, so each distinct name is resolved and checked only
// once.
cairo_font_face_t* FontFace(const std::string& family) {
  auto& cache = Faces().faces;
  if (auto it = cache.find(family); it != cache.end()) return it->second;
  if (!FcInit()) throw FontError("fontconfig could not be initialised");

  // The name may carry a style, for example "Family:style=Bold". The parsed family and style are
  // kept for the checks below.
  FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!want) throw FontError("bad font name \"" + family + "\"");
  std::string wantFamily = family, wantStyle;
  FcChar8* value = nullptr;
  if (FcPatternGetString(want, FC_FAMILY, 0, &value) == FcResultMatch)
    wantFamily = reinterpret_cast<const char*>(value);
  if (FcPatternGetString(want, FC_STYLE, 0, &value) == FcResultMatch)
    wantStyle = reinterpret_cast<const char*>(value);
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  if (!match) {
    throw FontError("font family \"" + wantFamily +
                    "\" is not installed and fontconfig found no font at all");
  }
  // fontconfig always answers with its best match; make sure it is the family (and style)
  // asked for and not a fallback that would quietly change how every picture looks.
  auto has = [&](const char* key, const std::string& wanted, std::string& offered) {
    bool same = false;
    FcChar8* name = nullptr;
    // Scans every family (or style) name the match carries, since fonts often list several. The
    // first name is reported if none matches, and the comparison ignores case.
    for (int i = 0; FcPatternGetString(match, key, i, &name) == FcResultMatch; ++i) {
      const char* n = reinterpret_cast<const char*>(name);
      if (i == 0) offered = n;
      if (strcasecmp(n, wanted.c_str()) == 0) same = true;
    }
    return same;
  };
  std::string offeredFamily, offeredStyle;
  if (!has(FC_FAMILY, wantFamily, offeredFamily)) {
    FcPatternDestroy(match);
    throw FontError("font family \"" + wantFamily + "\" is not installed (fontconfig would substitute \"" +
                    offeredFamily +
                    "\"); install the Debian font package that provides it (scripts/setup lists them)");
  }
  // The style is checked only when one was asked for.
  if (!wantStyle.empty() && !has(FC_STYLE, wantStyle, offeredStyle)) {
    FcPatternDestroy(match);
    throw FontError("font family \"" + wantFamily + "\" has no style \"" + wantStyle +
                    "\" (fontconfig offered \"" + offeredStyle + "\")");
  }
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) != FcResultMatch) charset = nullptr;
  // Copied because the match that owns the set is destroyed below.
  if (charset) charset = FcCharSetCopy(charset);
  // The face is made from the matched file alone. The full match also carries whatever the
  // machine's fontconfig rules add for rendering (embolden, hinting, antialias, a matrix...),
  // and cairo would obey them; the pictures must depend on the font file only.
  FcChar8* file = nullptr;
  int index = 0;
  const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  FcPattern* fileOnly = hasFile ? FcPatternCreate() : nullptr;
  const bool built = fileOnly && FcPatternAddString(fileOnly, FC_FILE, file) &&
                     FcPatternAddInteger(fileOnly, FC_INDEX, index);
  FcPatternDestroy(match);
  if (!built) {
    if (fileOnly) FcPatternDestroy(fileOnly);
    if (charset) FcCharSetDestroy(charset);
    throw FontError("font family \"" + wantFamily + "\" has no font file fontconfig can name");
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(fileOnly);
  FcPatternDestroy(fileOnly);  // the face holds its own reference
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    if (charset) FcCharSetDestroy(charset);
    cairo_font_face_destroy(face);
    throw FontError("font family \"" + wantFamily + "\" could not be opened by cairo");
  }
  // Only successfully opened faces are cached. Faces without a character set get no coverage entry
  // and are not glyph-checked.
  cache.emplace(family, face);
  if (charset) Faces().coverage.emplace(face, std::make_pair(family, charset));
  return face;
}

void SetFont(cairo_t* cr, const std::string& family, double pixelSize) {
  cairo_set_font_face(cr, FontFace(family));
  cairo_set_font_size(cr, pixelSize);
  // Outlines without hinting: the same shapes at every size. The face ignores the machine's
  // fontconfig rendering rules (see FontFace), so the shapes depend only on the font file.
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinting is off and antialiasing is grey, so glyph outlines do not depend on size or on the
  // machine's settings.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

TextSize MeasureText(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Width, height above the baseline (-y_bearing), depth below it (height + y_bearing), and
  // advance. A y_bearing of -12 with height 16 gives 12 above and 4 below.
  return {e.width, -e.y_bearing, e.height + e.y_bearing, e.x_advance};
}

static void CheckGlyphs(cairo_t* cr, const std::string& text) {
  const auto& coverage = Faces().coverage;
  auto it = coverage.find(cairo_get_font_face(cr));
  if (it == coverage.end()) return;
  const auto* bytes = reinterpret_cast<const FcChar8*>(text.c_str());
  int left = static_cast<int>(text.size());
  while (left > 0) {
    FcChar32 c = 0;
    // Decodes one code point and returns its byte length. Zero or less means malformed UTF-8.
    const int n = FcUtf8ToUcs4(bytes, &c, left);
    if (n <= 0) throw FontError("text \"" + text + "\" is not valid UTF-8");
    // Spaces are allowed even when the character set lacks them.
    if (c != ' ' && !FcCharSetHasChar(it->second.second, c)) {
      throw FontError("font \"" + it->second.first + "\" has no glyph for '" +
                      std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n)) + "' in \"" +
                      text + "\"");
    }
    bytes += n;
    left -= n;
  }
}

// Alignment uses the ink extents, not the advance. Centring text 40 wide at x = 100 puts its ink
// from 80 to 120. The return value is that left ink edge. The text is added to the current path
// without clearing it.
double TextPath(cairo_t* cr, const std::string& text, double x, double baselineY, Align align) {
  CheckGlyphs(cr, text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  double left = x;
  if (align == Align::kCentre) left = x - e.width / 2;
  if (align == Align::kRight) left = x - e.width;
  // Subtracting x_bearing makes the ink, not the pen position, start at left.
  cairo_move_to(cr, left - e.x_bearing, baselineY);
  cairo_text_path(cr, text.c_str());
  return left;
}

void CarvedText(cairo_t* cr, const std::string& text, double x, double baselineY, Align align, Rgb fill,
                double alpha) {
  cairo_save(cr);
  // Clears any path left by the caller, since TextPath only appends.
  cairo_new_path(cr);
  // A dark copy up-left and a faint light copy down-right, under the fill, make the letters look
  // cut into the surface.
  TextPath(cr, text, x - 1, baselineY - 1, align);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8 * alpha);
  cairo_fill(cr);
  TextPath(cr, text, x + 1, baselineY + 1, align);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18 * alpha);
  cairo_fill(cr);
  TextPath(cr, text, x, baselineY, align);
  SetColour(cr, fill, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void GlowingText(cairo_t* cr, const std::string& text, double x, double baselineY, Align align, Rgb fill,
                 Rgb glow, double glowRadius, double glowStrength) {
  cairo_save(cr);
  cairo_new_path(cr);
  // BlurredMask draws on a fresh context, so the current face and font matrix are copied into the
  // callback to get identical glyphs.
  cairo_font_face_t* face = cairo_get_font_face(cr);
  cairo_matrix_t matrix;
  cairo_get_font_matrix(cr, &matrix);
  Glow(
      cr,
      [&](cairo_t* m) {
        cairo_set_font_face(m, face);
        cairo_set_font_matrix(m, &matrix);
        TextPath(m, text, x, baselineY, align);
        // The callback fills its own path, so BlurredMask finds no current point and does not fill
        // again.
        cairo_fill(m);
      },
      glow, glowRadius, glowStrength);
  // The crisp text is drawn after the glow, so it sits on top of it.
  TextPath(cr, text, x, baselineY, align);
  SetColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art

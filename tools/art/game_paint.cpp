#include "tools/art/game_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art::game {

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }

void SetColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

int Rng::Int(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

double Hash01(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                    static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<double>(h) / 4294967296.0;
}

static int Wrap(int v, int n) {
  int m = v % n;
  return m < 0 ? m + n : m;
}

double TileNoise(double x, double y, int period, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0;
  const double fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx);
  const double sy = fy * fy * (3 - 2 * fy);
  const int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
  const int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
  const double a = Hash01(xa, ya, seed), b = Hash01(xb, ya, seed);
  const double c = Hash01(xa, yb, seed), d = Hash01(xb, yb, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

double TileFbm(double x, double y, int size, int cells, int octaves, std::uint32_t seed) {
  double sum = 0, norm = 0, amp = 1;
  int n = cells;
  for (int o = 0; o < octaves; ++o) {
    const double scale = static_cast<double>(n) / size;
    sum += amp * TileNoise(x * scale, y * scale, n, seed + 101u * o);
    norm += amp;
    amp *= 0.5;
    n *= 2;
  }
  return sum / norm;
}

double Smoothstep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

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
      auto ch = [a](double v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * a * 255)); };
      row[x] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) |
               (ch(c.g) << 8) | ch(c.b);
    }
  }
  cairo_surface_mark_dirty(img);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(img);
}

// One box-blur pass along rows (dx = 1) or columns, edges clamped.
static void BoxPass(std::vector<float>& v, int w, int h, int r, bool rows) {
  std::vector<float> out(v.size());
  const int n = rows ? w : h, lines = rows ? h : w;
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> float& {
      i = std::clamp(i, 0, n - 1);
      return rows ? v[l * w + i] : v[i * w + l];
    };
    double acc = 0;
    for (int i = -r; i <= r; ++i) acc += at(i);
    for (int i = 0; i < n; ++i) {
      (rows ? out[l * w + i] : out[i * w + l]) = static_cast<float>(acc / (2 * r + 1));
      acc += at(i + r + 1) - at(i - r);
    }
  }
  v.swap(out);
}

void SoftMask(cairo_t* cr, int w, int h, double dx, double dy, double blur, Rgb c, double alpha,
              const std::function<void(cairo_t*)>& shape) {
  cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mc = cairo_create(m);
  cairo_set_source_rgba(mc, 0, 0, 0, 1);
  shape(mc);
  cairo_destroy(mc);
  cairo_surface_flush(m);
  unsigned char* data = cairo_image_surface_get_data(m);
  const int stride = cairo_image_surface_get_stride(m);
  std::vector<float> v(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v[y * w + x] = data[y * stride + x] / 255.0f;
  const int r = std::max(0, static_cast<int>(std::lround(blur / 1.7)));
  if (r > 0) {
    for (int pass = 0; pass < 3; ++pass) {
      BoxPass(v, w, h, r, true);
      BoxPass(v, w, h, r, false);
    }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      data[y * stride + x] = static_cast<unsigned char>(std::lround(std::clamp(v[y * w + x], 0.0f, 1.0f) * 255));
  cairo_surface_mark_dirty(m);
  SetColor(cr, c, alpha);
  cairo_mask_surface(cr, m, dx, dy);
  cairo_surface_destroy(m);
}

void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void FillLinear(cairo_t* cr, double x0, double y0, Rgb c0, double x1, double y1, Rgb c1,
                double alpha, bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, alpha);
  cairo_set_source(cr, p);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void FillLitBall(cairo_t* cr, double cx, double cy, double r, Rgb hi, Rgb lo, double alpha,
                 bool preserve) {
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, alpha);
  cairo_set_source(cr, p);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void QuadTo(cairo_t* cr, double cx, double cy, double x, double y) {
  double x0 = 0, y0 = 0;
  cairo_get_current_point(cr, &x0, &y0);
  cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                 y + 2.0 / 3 * (cy - y), x, y);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

double LoopPhase(int pattern, int positions) {
  return positions <= 0 ? 0 : static_cast<double>(pattern % positions) / positions;
}

}  // namespace art::game

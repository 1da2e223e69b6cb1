// Floors of the four levels ("background1_1".."background1_4"), the stains laid over them
// ("background2_1".."background2_3") and the litter scattered on them ("decals2_1".."decals2_3").
// Every tile repeats seamlessly: noise is periodic over the tile and every drawn item is
// repeated across the tile's edges.
//
// The floors are dark and low in contrast (soft joints, little relief), so that monsters,
// bullets and bonuses stand out on them and the level banner's pale ring reads on every one.
// The stains repeat with the floor (256 pixels), so the composed floor stays one small tile;
// the litter (cracks, pebbles, bones, puddles, toadstools) is a sheet of separate decals that
// play places on every floor tile by a hash of the tile, so no grid of repeats shows. It keeps
// to dull stone, rust and ash colours that no monster or bonus wears.
#include <cmath>
#include <vector>

#include "content/layout.h"
#include "tools/art/game_families.h"
#include "tools/art/game_paint.h"

namespace art::game {
namespace {

constexpr int kFloor = 256;  // floor and stain tile size
// One decal's cell; an item is drawn about the cell's middle and keeps clear of its edges.
constexpr int kDecal = vh::layout::kDecalSize;
constexpr int kDecals = vh::layout::kDecalCount;
// Old bones, grey with age: the centaur and the hound wear fresh bone.
constexpr Rgb kOldBone{0.44, 0.42, 0.38}, kOldBoneShade{0.25, 0.24, 0.22};

struct Cell {
  int id;    // which stone; -1 for none
  double d;  // distance to the stone's edge in pixels, <= 0 in the joint
};

// Rectangle edge distance (inside positive).
double RectDist(double x, double y, double x0, double y0, double x1, double y1) {
  return std::min(std::min(x - x0, x1 - x), std::min(y - y0, y1 - y));
}

// Level 1: flagstones in running courses of 64 pixels with random joints.
struct Flagstones {
  std::vector<std::vector<double>> cuts;  // per course, sorted joint positions
  explicit Flagstones(std::uint64_t seed) {
    Rng rng(seed);
    for (int row = 0; row < 4; ++row) {
      std::vector<double> c;
      double x = rng.Range(0, 40);
      while (x < kFloor) {
        c.push_back(x);
        x += rng.Range(56, 104);
      }
      // Close the course so that the last stone wraps onto the first.
      if (kFloor - c.back() + c.front() < 40) c.pop_back();
      cuts.push_back(c);
    }
  }
  Cell operator()(double x, double y) const {
    const int row = static_cast<int>(y / 64) % 4;
    const auto& c = cuts[row];
    const double y0 = row * 64.0, y1 = y0 + 64;
    size_t i = 0;
    while (i < c.size() && c[i] <= x) ++i;
    double left, right;
    int idx;
    if (i == 0) {
      left = c.back() - kFloor;
      right = c.front();
      idx = static_cast<int>(c.size()) - 1;
    } else if (i == c.size()) {
      left = c.back();
      right = c.front() + kFloor;
      idx = static_cast<int>(c.size()) - 1;
    } else {
      left = c[i - 1];
      right = c[i];
      idx = static_cast<int>(i) - 1;
    }
    return {row * 16 + idx, RectDist(x, y, left, y0, right, y1) - 1.6};
  }
};

// Level 2: rounded cobbles, a periodic Voronoi diagram.
struct Cobbles {
  static constexpr int kGrid = 7;
  double px[kGrid][kGrid], py[kGrid][kGrid];
  explicit Cobbles(std::uint64_t seed) {
    Rng rng(seed);
    const double cs = static_cast<double>(kFloor) / kGrid;
    for (int j = 0; j < kGrid; ++j)
      for (int i = 0; i < kGrid; ++i) {
        px[j][i] = (i + rng.Range(0.2, 0.8)) * cs;
        py[j][i] = (j + rng.Range(0.2, 0.8)) * cs;
      }
  }
  Cell operator()(double x, double y) const {
    const double cs = static_cast<double>(kFloor) / kGrid;
    const int ci = static_cast<int>(x / cs), cj = static_cast<int>(y / cs);
    struct P {
      double x, y;
      int id;
    };
    P pts[25];
    int n = 0;
    for (int dj = -2; dj <= 2; ++dj)
      for (int di = -2; di <= 2; ++di) {
        int i = ci + di, j = cj + dj;
        double ox = 0, oy = 0;
        if (i < 0) {
          i += kGrid;
          ox = -kFloor;
        }
        if (i >= kGrid) {
          i -= kGrid;
          ox = kFloor;
        }
        if (j < 0) {
          j += kGrid;
          oy = -kFloor;
        }
        if (j >= kGrid) {
          j -= kGrid;
          oy = kFloor;
        }
        pts[n++] = {px[j][i] + ox, py[j][i] + oy, j * kGrid + i};
      }
    int best = 0;
    double bd = 1e18;
    for (int k = 0; k < n; ++k) {
      const double d = (x - pts[k].x) * (x - pts[k].x) + (y - pts[k].y) * (y - pts[k].y);
      if (d < bd) {
        bd = d;
        best = k;
      }
    }
    double edge = 1e9;
    for (int k = 0; k < n; ++k) {
      if (k == best) continue;
      const double d2 = (x - pts[k].x) * (x - pts[k].x) + (y - pts[k].y) * (y - pts[k].y);
      const double sep = std::hypot(pts[k].x - pts[best].x, pts[k].y - pts[best].y);
      edge = std::min(edge, (d2 - bd) / (2 * sep));
    }
    return {pts[best].id, edge - 2.2};
  }
};

// Level 3: large square slabs, some split into halves or quarters.
struct Slabs {
  struct R {
    double x0, y0, x1, y1;
  };
  std::vector<R> rects;
  explicit Slabs(std::uint64_t seed) {
    Rng rng(seed);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        const double x0 = i * 128.0, y0 = j * 128.0;
        const int kind = rng.Int(0, 3);
        if (kind == 0) {
          rects.push_back({x0, y0, x0 + 128, y0 + 128});
        } else if (kind == 1) {
          rects.push_back({x0, y0, x0 + 128, y0 + 64});
          rects.push_back({x0, y0 + 64, x0 + 128, y0 + 128});
        } else if (kind == 2) {
          rects.push_back({x0, y0, x0 + 64, y0 + 128});
          rects.push_back({x0 + 64, y0, x0 + 128, y0 + 128});
        } else {
          for (int q = 0; q < 4; ++q) {
            const int column = q % 2, row = q / 2;  // the quarters, left to right, top to bottom
            rects.push_back(
                {x0 + column * 64.0, y0 + row * 64.0, x0 + column * 64.0 + 64, y0 + row * 64.0 + 64});
          }
        }
      }
  }
  Cell operator()(double x, double y) const {
    for (size_t k = 0; k < rects.size(); ++k) {
      const R& r = rects[k];
      if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1)
        return {static_cast<int>(k), RectDist(x, y, r.x0, r.y0, r.x1, r.y1) - 2.0};
    }
    return {-1, 0};
  }
};

// Level 4: small bricks laid in a basket weave.
Cell BasketWeave(double x, double y) {
  constexpr double kB = 64, kH = kB / 2;
  const int bx = static_cast<int>(x / kB), by = static_cast<int>(y / kB);
  const double x0 = bx * kB, y0 = by * kB;
  if ((bx + by) % 2 == 0) {
    const int half = y - y0 < kH ? 0 : 1;
    return {(by * 8 + bx) * 2 + half, RectDist(x, y, x0, y0 + half * kH, x0 + kB, y0 + half * kH + kH) - 1.5};
  }
  const int half = x - x0 < kH ? 0 : 1;
  return {(by * 8 + bx) * 2 + half, RectDist(x, y, x0 + half * kH, y0, x0 + half * kH + kH, y0 + kB) - 1.5};
}

struct FloorMood {
  Rgb stone;  // base colour of the stones
  Rgb joint;  // colour deep in the joints
  Rgb light;  // colour of the light falling from the top left
  double ambient;
  double bevel;  // width of the worn rounding at the stone edges
  double rough;  // strength of the surface noise
  std::uint32_t seed;
};

template <typename Layout>
void PaintFloor(cairo_t* cr, const Layout& layout, const FloorMood& m) {
  const int n = kFloor;
  std::vector<double> height(n * n), tone(n * n);
  std::vector<int> ids(n * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const Cell c = layout(x + 0.5, y + 0.5);
      const double mott = TileFbm(x, y, n, 8, 5, m.seed);
      const double grain = TileFbm(x, y, n, 64, 2, m.seed + 7);
      double h;
      if (c.d > 0) {
        const double stoneH = 0.75 + 0.25 * Hash01(c.id, 3, m.seed);
        h = stoneH * Smoothstep(0, m.bevel, c.d) + m.rough * (mott - 0.5) + 0.08 * grain;
        // The odd chip off a stone's edge.
        const double chip = TileFbm(x, y, n, 32, 2, m.seed + 31);
        if (c.d < m.bevel * 1.6 && chip > 0.68) h -= (chip - 0.68) * 2.2;
      } else {
        h = -0.1 + 0.1 * grain;
      }
      height[y * n + x] = h;
      tone[y * n + x] = c.d > 0 ? 0.9 + 0.2 * Hash01(c.id, 11, m.seed) : -1;
      ids[y * n + x] = c.id;
    }
  PaintPixels(cr, n, n, [&](int x, int y) {
    auto H = [&](int xx, int yy) { return height[((yy + n) % n) * n + (xx + n) % n]; };
    const double gx = (H(x + 1, y) - H(x - 1, y)) * 6.0;
    const double gy = (H(x, y + 1) - H(x, y - 1)) * 6.0;
    const double nx = -gx, ny = -gy, nz = 1;
    const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Light from the top left and a little above.
    const double lx = -0.55, ly = -0.62, lz = 0.56;
    double lambert = (nx * lx + ny * ly + nz * lz) / nl;
    lambert = std::max(0.0, lambert);
    const double mott = TileFbm(x, y, n, 8, 5, m.seed);
    const double stain = TileFbm(x, y, n, 4, 3, m.seed + 50);
    const double grain = TileFbm(x, y, n, 128, 1, m.seed + 90);
    Rgb base;
    const double t = tone[y * n + x];
    if (t >= 0) {
      base = Scale(m.stone, t * (0.88 + 0.24 * mott) * (0.94 + 0.12 * grain));
      base = Mix(base, m.joint, Smoothstep(0.55, 0.85, stain) * 0.35);
    } else {
      base = Scale(m.joint, 0.9 + 0.2 * grain);
    }
    Rgb c{base.r * (m.ambient + lambert * m.light.r * 1.25 * (1.0 - m.ambient)),
          base.g * (m.ambient + lambert * m.light.g * 1.25 * (1.0 - m.ambient)),
          base.b * (m.ambient + lambert * m.light.b * 1.25 * (1.0 - m.ambient))};
    return Rgba{c.r, c.g, c.b, 1.0};
  });
}

void Crack(cairo_t* cr, Rng& rng, double x, double y, double angle, double len, double width, int depth) {
  std::vector<std::pair<double, double>> pts{{x, y}};
  double a = angle;
  for (double s = 0; s < len; s += 5) {
    a += rng.Range(-0.5, 0.5);
    x += std::cos(a) * 5;
    y += std::sin(a) * 5;
    pts.push_back({x, y});
  }
  // Lit lower-right lip, then the dark crack itself.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
      const double off = pass == 0 ? 0.9 : 0;
      if (i == 0)
        cairo_move_to(cr, pts[i].first + off, pts[i].second + off);
      else
        cairo_line_to(cr, pts[i].first + off, pts[i].second + off);
    }
    cairo_set_line_width(cr, pass == 0 ? width * 0.8 : width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (pass == 0)
      cairo_set_source_rgba(cr, 0.75, 0.8, 0.9, 0.16);
    else
      cairo_set_source_rgba(cr, 0.02, 0.03, 0.05, 0.55);
    cairo_stroke(cr);
  }
  if (depth > 0) {
    const int branches = rng.Int(1, 2);
    for (int b = 0; b < branches; ++b) {
      const auto& p = pts[rng.Int(1, static_cast<int>(pts.size()) - 1)];
      Crack(cr, rng, p.first, p.second, angle + rng.Range(-1.2, 1.2), len * 0.45, width * 0.6, depth - 1);
    }
  }
}

void Pebble(cairo_t* cr, Rng& rng, double x, double y, double r) {
  const double rx = r * rng.Range(0.7, 1.2), ry = r * rng.Range(0.6, 1.0);
  const double rot = rng.Range(0, M_PI);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rot);
  Ellipse(cr, r * 0.35, r * 0.45, rx, ry);
  cairo_set_source_rgba(cr, 0, 0, 0.02, 0.35);
  cairo_fill(cr);
  Ellipse(cr, 0, 0, rx, ry);
  const double v = rng.Range(0.8, 1.15);
  FillLitBall(cr, 0, 0, std::max(rx, ry), Scale(pal::kStoneLight, v * 0.55), Scale(pal::kStoneDark, v * 0.8));
  cairo_restore(cr);
}

// Bone lying on the floor, along its own x axis, seen from above.
void Bone(cairo_t* cr, double x, double y, double len, double angle, double thick) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  auto shape = [&](cairo_t* c) {
    const double h = len / 2;
    cairo_rectangle(c, -h, -thick * 0.4, len, thick * 0.8);
    for (double sx : {-h, h})
      for (double sy : {-thick * 0.45, thick * 0.45}) {
        cairo_new_sub_path(c);
        cairo_arc(c, sx, sy, thick * 0.55, 0, 2 * M_PI);
      }
  };
  cairo_save(cr);
  cairo_translate(cr, 1.5, 2);
  shape(cr);
  cairo_set_source_rgba(cr, 0, 0, 0.03, 0.4);
  cairo_fill(cr);
  cairo_restore(cr);
  shape(cr);
  FillLinear(cr, 0, -thick, kOldBone, 0, thick, kOldBoneShade);
  cairo_restore(cr);
}

void Skull(cairo_t* cr, double x, double y, double s, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, s, s);
  // Shadow, cranium seen from above with the face towards -y, cheek bones, sockets.
  Ellipse(cr, 1.2, 1.8, 5.2, 6.4);
  cairo_set_source_rgba(cr, 0, 0, 0.03, 0.4);
  cairo_fill(cr);
  Ellipse(cr, 0, 0.6, 5.0, 6.0);
  FillLitBall(cr, 0, 0.6, 6.0, kOldBone, kOldBoneShade);
  cairo_rectangle(cr, -3.2, -6.4, 6.4, 3.0);
  FillLinear(cr, 0, -6.4, kOldBoneShade, 0, -3.4, kOldBone);
  for (double sx : {-1.9, 1.9}) {
    Ellipse(cr, sx, -3.2, 1.3, 1.0);
    cairo_set_source_rgba(cr, 0.05, 0.04, 0.04, 0.9);
    cairo_fill(cr);
  }
  cairo_set_source_rgba(cr, 0.3, 0.27, 0.22, 0.6);
  cairo_set_line_width(cr, 0.4);
  cairo_move_to(cr, 0, -2);
  cairo_curve_to(cr, 0.8, 1, -0.8, 3, 0.3, 6.3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Ribs(cairo_t* cr, double x, double y, double s, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, s, s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 4; ++i) {
      const double yy = i * 3.2;
      for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0 + (pass == 0) * 1, yy + (pass == 0) * 1.5);
        cairo_curve_to(cr, side * 5 + (pass == 0), yy - 2 + (pass == 0) * 1.5, side * 8, yy + 1,
                       side * 7.5 + (pass == 0), yy + 4 + (pass == 0) * 1.5);
        cairo_set_line_width(cr, 1.3);
        if (pass == 0)
          cairo_set_source_rgba(cr, 0, 0, 0.03, 0.35);
        else
          SetColour(cr, Mix(kOldBone, kOldBoneShade, i * 0.15));
        cairo_stroke(cr);
      }
    }
    cairo_move_to(cr, (pass == 0) * 1, -1 + (pass == 0) * 1.5);
    cairo_line_to(cr, (pass == 0) * 1, 12 + (pass == 0) * 1.5);
    cairo_set_line_width(cr, 1.8);
    if (pass == 0)
      cairo_set_source_rgba(cr, 0, 0, 0.03, 0.35);
    else
      SetColour(cr, kOldBoneShade);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The stains under the litter: soft dark blotches, the size they had before, now repeating
// with the floor tile.
void Stains1(cairo_t* cr) {
  PaintPixels(cr, kFloor, kFloor, [](int x, int y) {
    const double s = TileFbm(x, y, kFloor, 4, 4, 84);
    return Rgba{0.04, 0.04, 0.06, Smoothstep(0.58, 0.8, s) * 0.32};
  });
}

void Stains2(cairo_t* cr) {
  PaintPixels(cr, kFloor, kFloor, [](int x, int y) {
    const double s = TileFbm(x, y, kFloor, 3, 4, 177);
    return Rgba{0.05, 0.045, 0.04, Smoothstep(0.6, 0.85, s) * 0.35};
  });
}

// Brown mould, not green: the trees are green.
Rgba Mould(double x, double y, int size) {
  const double moss = TileFbm(x, y, size, 4, 5, 305);
  const double fine = TileFbm(x, y, size, 64, 2, 301);
  const double a = Smoothstep(0.54, 0.68, moss + (fine - 0.5) * 0.18);
  if (a <= 0) return Rgba{0, 0, 0, 0};
  const double v = 0.7 + 0.6 * fine;
  const Rgb c = Scale(Mix(Rgb{0.15, 0.13, 0.10}, Rgb{0.24, 0.20, 0.14}, fine), v);
  return Rgba{c.r, c.g, c.b, a * (0.55 + 0.3 * fine)};
}

void Stains3(cairo_t* cr) {
  PaintPixels(cr, kFloor, kFloor, [](int x, int y) { return Mould(x, y, kFloor); });
}

// A handful of pebbles scattered about the cell's middle.
void PebbleScatter(cairo_t* cr, Rng& rng, int count, double rMin, double rMax) {
  for (int i = 0; i < count; ++i) {
    const double a = rng.Range(0, 2 * M_PI), d = kDecal * 0.4 * std::sqrt(rng.Range(0, 1));
    const double r = i % 8 == 0 ? rng.Range(2.5, 4.5) : rng.Range(rMin, rMax);
    Pebble(cr, rng, kDecal / 2.0 + std::cos(a) * d, kDecal / 2.0 + std::sin(a) * d, r);
  }
}

// Decals of level set 1: cracks (a quarter of them) and grit.
void Decal1(cairo_t* cr, int pattern) {
  Rng rng(0x0C4AC5 + pattern * 7919);
  if (pattern % 4 == 0) {
    const double a = rng.Range(0, 2 * M_PI), len = rng.Range(34, 52);
    Crack(cr, rng, kDecal / 2.0 - std::cos(a) * len / 2, kDecal / 2.0 - std::sin(a) * len / 2, a, len, 1.6,
          2);
    return;
  }
  PebbleScatter(cr, rng, rng.Int(10, 14), 0.8, 1.8);
}

// Decals of level set 2: bone piles with a skull or ribs (a quarter), and scattered small bones
// with rubble.
void Decal2(cairo_t* cr, int pattern) {
  Rng rng(0xB0E5 + pattern * 7919);
  const double c = kDecal / 2.0;
  if (pattern % 4 == 0) {
    const int bones = rng.Int(2, 4);
    for (int b = 0; b < bones; ++b) {
      Bone(cr, c + rng.Range(-16, 16), c + rng.Range(-12, 12), rng.Range(15, 24), rng.Range(0, M_PI),
           rng.Range(2.6, 3.4));
    }
    if (pattern % 8 == 0) {
      Skull(cr, c + rng.Range(-8, 8), c + rng.Range(-8, 8), 1.5, rng.Range(0, 2 * M_PI));
    } else {
      Ribs(cr, c + rng.Range(-6, 6), c + rng.Range(-6, 6), 1.35, rng.Range(0, 2 * M_PI));
    }
    return;
  }
  for (int i = rng.Int(1, 3); i > 0; --i) {
    const double a = rng.Range(0, 2 * M_PI), d = kDecal * 0.35 * std::sqrt(rng.Range(0, 1));
    Bone(cr, c + std::cos(a) * d, c + std::sin(a) * d, rng.Range(5, 9), rng.Range(0, M_PI), 1.5);
  }
  PebbleScatter(cr, rng, rng.Int(6, 10), 0.9, 3.2);
}

// Decals of level set 3: puddles of deep water with a darker rim (half of them), and dull
// toadstools on a patch of mould.
void Decal3(cairo_t* cr, int pattern) {
  Rng rng(0xF09 + pattern * 7919);
  const double c = kDecal / 2.0;
  if (pattern % 2 == 0) {
    const double rx = rng.Range(18, 34), ry = rng.Range(14, 26), turn = rng.Range(0, M_PI);
    const std::uint32_t seed = 314 + pattern;
    PaintPixels(cr, kDecal, kDecal, [&](int x, int y) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      const double u = (dx * std::cos(turn) + dy * std::sin(turn)) / rx;
      const double v = (-dx * std::sin(turn) + dy * std::cos(turn)) / ry;
      // The edge wanders with noise; 1 at the middle, 0 on the rim.
      const double wet = 1 - std::hypot(u, v) + (TileFbm(x, y, kDecal, 8, 3, seed) - 0.5) * 0.5;
      if (wet <= 0) return Rgba{0, 0, 0, 0};
      if (wet < 0.06) return Rgba{0.02, 0.025, 0.03, 0.55};
      const double depth = Smoothstep(0.06, 0.4, wet);
      const double sheen = TileFbm(x + y * 0.5, y, kDecal, 4, 2, 303);
      const Rgb w = Mix(Rgb{0.03, 0.05, 0.08}, Rgb{0.10, 0.16, 0.22}, depth * 0.6 + 0.4 * sheen);
      return Rgba{w.r, w.g, w.b, 0.55 + 0.35 * depth};
    });
    return;
  }
  // A patch of the stains' mould, thinning out towards the cell's edge.
  const std::uint32_t seed = 305 + pattern;
  PaintPixels(cr, kDecal, kDecal, [&](int x, int y) {
    const double fade = 1 - Smoothstep(kDecal * 0.15, kDecal * 0.42, std::hypot(x + 0.5 - c, y + 0.5 - c));
    const double moss = TileFbm(x, y, kDecal, 4, 4, seed), fine = TileFbm(x, y, kDecal, 32, 2, seed + 1);
    const double a = Smoothstep(0.45, 0.6, fade * (0.55 + moss * 0.5) + (fine - 0.5) * 0.18);
    if (a <= 0) return Rgba{0, 0, 0, 0};
    const Rgb m = Scale(Mix(Rgb{0.15, 0.13, 0.10}, Rgb{0.24, 0.20, 0.14}, fine), 0.7 + 0.6 * fine);
    return Rgba{m.r, m.g, m.b, a * (0.55 + 0.3 * fine)};
  });
  const int n = rng.Int(2, 5);
  for (int f = 0; f < n; ++f) {
    const double fx = c + rng.Range(-7, 7), fy = c + rng.Range(-7, 7), r = rng.Range(1.2, 2.4);
    Ellipse(cr, fx + 0.6, fy + 0.8, r, r * 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    Ellipse(cr, fx, fy, r, r * 0.8);
    FillLitBall(cr, fx, fy, r, Rgb{0.46, 0.42, 0.38}, Rgb{0.18, 0.16, 0.15});
  }
}

}  // namespace

void AddFloors(Book& book) {
  // Stones about a fifth as bright as full white, joints a little darker than the stones rather
  // than black, and a soft light: the relief shows without lines that fight the sprites.
  const FloorMood moods[4] = {
      // Cold blue-grey flagstones.
      {{0.24, 0.27, 0.32}, {0.11, 0.12, 0.14}, {0.95, 0.92, 0.86}, 0.62, 5.0, 0.30, 11},
      // Damp cobbles, grey-green.
      {{0.22, 0.25, 0.25}, {0.10, 0.11, 0.11}, {0.88, 0.95, 0.90}, 0.62, 7.0, 0.22, 22},
      // Big slabs warmed by torchlight.
      {{0.27, 0.25, 0.23}, {0.12, 0.11, 0.10}, {1.06, 0.90, 0.72}, 0.62, 4.0, 0.35, 33},
      // Dark blue-violet bricks of the deep crypts.
      {{0.21, 0.21, 0.27}, {0.09, 0.09, 0.12}, {0.88, 0.90, 1.02}, 0.60, 3.5, 0.30, 44},
  };
  book.Add("background1_1", kFloor, kFloor, 1,
           [m = moods[0]](cairo_t* cr, int) { PaintFloor(cr, Flagstones(0xF1A6), m); });
  book.Add("background1_2", kFloor, kFloor, 1,
           [m = moods[1]](cairo_t* cr, int) { PaintFloor(cr, Cobbles(0xC0BB), m); });
  book.Add("background1_3", kFloor, kFloor, 1,
           [m = moods[2]](cairo_t* cr, int) { PaintFloor(cr, Slabs(0x51AB), m); });
  book.Add("background1_4", kFloor, kFloor, 1, [m = moods[3]](cairo_t* cr, int) {
    PaintFloor(
        cr, [](double x, double y) { return BasketWeave(x, y); }, m);
  });
  book.Add("background2_1", kFloor, kFloor, 1, [](cairo_t* cr, int) { Stains1(cr); });
  book.Add("background2_2", kFloor, kFloor, 1, [](cairo_t* cr, int) { Stains2(cr); });
  book.Add("background2_3", kFloor, kFloor, 1, [](cairo_t* cr, int) { Stains3(cr); });
  book.Add("decals2_1", kDecal, kDecal, kDecals, Decal1);
  book.Add("decals2_2", kDecal, kDecal, kDecals, Decal2);
  book.Add("decals2_3", kDecal, kDecal, kDecals, Decal3);
}

}  // namespace art::game

// Effects of the world: the explosion (played once; its last pattern is empty because the
// sprite stays on its last pattern until it drifts away), the blood splat (sprayed towards
// the top, turned to the shot), fire flaring up and burning, and the portal.
#include <cmath>

#include "tools/art/game_families.h"
#include "tools/art/game_paint.h"

namespace art::game {
namespace {

constexpr int kBoom = 64, kBoomPatterns = 8;

void PaintBoom(cairo_t* cr, int pattern) {
  if (pattern >= kBoomPatterns - 1) return;                           // the held last pattern shows nothing
  const double t = pattern / static_cast<double>(kBoomPatterns - 2);  // 0 .. 1
  const double c = kBoom / 2.0;
  Rng rng(0xB00B + 0);
  // Smoke puffs grow and fade as the fire dies.
  const double smokeA = Smoothstep(0.0, 0.3, t) * (1 - Smoothstep(0.6, 1.0, t)) * 0.75 + (t >= 1 ? 0.15 : 0);
  for (int i = 0; i < 9; ++i) {
    const double a = rng.Range(0, 2 * M_PI), d = rng.Range(4, 13) * (0.6 + t);
    const double r = rng.Range(6, 10) * (0.6 + 0.9 * t);
    const double x = c + std::cos(a) * d, y = c + std::sin(a) * d - t * 6;
    Ellipse(cr, x, y, r, r);
    FillLitBall(cr, x, y, r, Rgb{0.42, 0.40, 0.42}, Rgb{0.08, 0.07, 0.08}, smokeA);
  }
  // Fireball: big and white-hot at first, shrinking to red embers.
  const double fire = 1 - Smoothstep(0.2, 0.9, t);
  if (fire > 0) {
    const double r = 10 + 14 * Smoothstep(0, 0.25, t) - 8 * t;
    RadialGlow(cr, c, c, r * 1.6, pal::kAmberDeep, 0.8 * fire);
    for (int i = 0; i < 7; ++i) {
      const double a = i * 2 * M_PI / 7 + t;
      const double x = c + std::cos(a) * r * 0.45, y = c + std::sin(a) * r * 0.45;
      Ellipse(cr, x, y, r * 0.55, r * 0.55);
      cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r * 0.55);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.4, fire);
      cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.2, 0.05, 0);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
    RadialGlow(cr, c, c, r * (0.9 - 0.4 * t), Rgb{1, 1, 0.85}, fire);
  }
  // Flying sparks.
  for (int i = 0; i < 14; ++i) {
    const double a = rng.Range(0, 2 * M_PI), v = rng.Range(10, 28);
    const double d = v * (0.25 + t);
    if (d > c - 2) continue;
    const double x = c + std::cos(a) * d, y = c + std::sin(a) * d;
    RadialGlow(cr, x, y, 2.2, pal::kAmber, 0.9 * (1 - t));
  }
}

constexpr int kBlood = 32;

void PaintBlood(cairo_t* cr, int) {
  const double cx = kBlood / 2.0, cy = 19;
  Rng rng(0xB100D);
  auto splat = [&](double x, double y, double r, double alpha) {
    Ellipse(cr, x, y, r, r * rng.Range(0.75, 1.0));
    FillLitBall(cr, x, y, r, Rgb{0.62, 0.06, 0.06}, Rgb{0.25, 0.01, 0.02}, alpha);
  };
  // The main pool, a few lobes, then droplets thrown forward (up) in a fan.
  splat(cx, cy, 6.5, 0.95);
  for (int i = 0; i < 6; ++i) {
    const double a = rng.Range(0, 2 * M_PI);
    splat(cx + std::cos(a) * 4.5, cy + std::sin(a) * 4, rng.Range(2.5, 4), 0.9);
  }
  for (int i = 0; i < 16; ++i) {
    const double a = -M_PI / 2 + rng.Range(-0.7, 0.7);
    const double d = rng.Range(7, 17);
    const double r = rng.Range(0.7, 2.0) * (1.2 - d / 20);
    splat(cx + std::cos(a) * d, cy + std::sin(a) * d, std::max(0.5, r), 0.9);
  }
  Ellipse(cr, cx - 2, cy - 2.5, 2.2, 1.2);
  cairo_set_source_rgba(cr, 1, 0.8, 0.8, 0.25);
  cairo_fill(cr);
}

constexpr int kFireW = 36, kFireH = 44;
constexpr int kFireStart = 6, kFireMove = 8;

// Flames of strength 0..1; `ph` runs once round per loop.
void Flames(cairo_t* cr, double strength, double ph, std::uint32_t seed) {
  const double cx = kFireW / 2.0, base = kFireH - 9;
  // Scorched floor and embers under the fire.
  Ellipse(cr, cx, base + 2, 13, 5);
  cairo_set_source_rgba(cr, 0.03, 0.02, 0.02, 0.6 * std::min(1.0, 0.6 + strength));
  cairo_fill(cr);
  RadialGlow(cr, cx, base - 6, 18, pal::kAmberDeep, 0.5 * strength);
  for (int i = 0; i < 7; ++i) {
    const double ex = cx + (Hash01(i, 0, seed) - 0.5) * 20, ey = base + (Hash01(i, 1, seed) - 0.5) * 5;
    RadialGlow(cr, ex, ey, 2.2, Rgb{1, 0.5, 0.1},
               (0.5 + 0.5 * std::sin(ph + i * 1.7)) * std::min(1.0, 0.5 + strength));
  }
  if (strength < 0.12) return;
  // Tongues: outer red-orange, inner yellow, core white.
  const double layers[3][3] = {{1.0, 1.0, 0}, {0.68, 0.7, 1}, {0.4, 0.45, 2}};
  for (auto& L : layers) {
    for (int i = 0; i < 5; ++i) {
      const double off = (i - 2) * 3.6 * L[0];
      const double flick = std::sin(ph + i * 1.9 + L[2]) * 0.5 + 0.5;
      const double h = strength * L[1] * (18 + 10 * (1 - std::abs(i - 2) / 2.0) + 6 * flick);
      const double w = 5.2 * L[0];
      const double sway = std::sin(ph * 1 + i * 2.7) * 2.2 * strength;
      const double x = cx + off;
      cairo_move_to(cr, x - w, base);
      cairo_curve_to(cr, x - w, base - h * 0.5, x + sway - w * 0.2, base - h * 0.75, x + sway, base - h);
      cairo_curve_to(cr, x + sway + w * 0.2, base - h * 0.75, x + w, base - h * 0.5, x + w, base);
      cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base, 0, base - 34 * strength);
    if (L[2] == 0) {
      cairo_pattern_add_color_stop_rgba(p, 0, 0.95, 0.30, 0.05, 0.95);
      cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.05, 0.02, 0.0);
    } else if (L[2] == 1) {
      cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.75, 0.2, 0.95);
      cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.45, 0.05, 0.1);
    } else {
      cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 1.0, 0.85, 0.95);
      cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.85, 0.4, 0.2);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Sparks rising.
  for (int i = 0; i < 4; ++i) {
    const double life = std::fmod(ph / (2 * M_PI) + i * 0.25, 1.0);
    const double sx = cx + (Hash01(i, 5, seed) - 0.5) * 16 + std::sin(life * 6 + i) * 2;
    const double sy = base - 10 - life * 28 * strength;
    RadialGlow(cr, sx, sy, 1.8, pal::kAmber, (1 - life) * strength);
  }
}

void PaintFireStart(cairo_t* cr, int pattern) {
  // Grows from smouldering embers to a full blaze over the flare-up.
  const double strength = 0.08 + 0.92 * std::pow(pattern / static_cast<double>(kFireStart - 1), 1.3);
  Flames(cr, strength, pattern * 2 * M_PI / kFireMove, 7);
}

void PaintFireMove(cairo_t* cr, int pattern) { Flames(cr, 1.0, LoopPhase(pattern, kFireMove) * 2 * M_PI, 7); }

constexpr int kPortal = 70;

void PaintPortal(cairo_t* cr, int) {
  const double c = kPortal / 2.0;
  // Soft glow spilling onto the floor.
  RadialGlow(cr, c, c, 35, pal::kViolet, 0.55);
  // A ring of carved stone with glowing runes.
  SoftShape(
      cr,
      [&](cairo_t* k) {
        cairo_arc(k, c, c, 27, 0, 2 * M_PI);
        cairo_fill(k);
      },
      2, 2.5, 2.5, Rgb{0, 0, 0.03}, 0.6);
  cairo_arc(cr, c, c, 27, 0, 2 * M_PI);
  cairo_arc_negative(cr, c, c, 21, 2 * M_PI, 0);
  FillLitBall(cr, c, c, 28, Rgb{0.62, 0.64, 0.74}, Rgb{0.14, 0.14, 0.2});
  for (int i = 0; i < 12; ++i) {
    const double a = i * 2 * M_PI / 12;
    cairo_move_to(cr, c + std::cos(a) * 21, c + std::sin(a) * 21);
    cairo_line_to(cr, c + std::cos(a) * 27, c + std::sin(a) * 27);
  }
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 0.05, 0.05, 0.1, 0.7);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    const double a = (i + 0.5) * 2 * M_PI / 12;
    const double x = c + std::cos(a) * 24, y = c + std::sin(a) * 24;
    RadialGlow(cr, x, y, 4, pal::kCyan, 0.6);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a + M_PI / 2);
    const int kind = i % 3;
    cairo_move_to(cr, -1.2, -1.6);
    if (kind == 0) {
      cairo_line_to(cr, 0, 1.6);
      cairo_line_to(cr, 1.2, -1.6);
    } else if (kind == 1) {
      cairo_line_to(cr, 1.2, 0);
      cairo_line_to(cr, -1.2, 1.6);
    } else {
      cairo_line_to(cr, 1.2, 1.6);
      cairo_move_to(cr, 1.2, -1.6);
      cairo_line_to(cr, -1.2, 1.6);
    }
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, Rgb{0.85, 1.0, 1.0});
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The vortex: a deep violet well with cyan arms spiralling in.
  cairo_arc(cr, c, c, 21, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, 21);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.9, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 0.18, 0.55, 0.35, 0.95);
  cairo_pattern_add_color_stop_rgb(p, 0.6, 0.18, 0.06, 0.38);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.02, 0.16);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_save(cr);
  cairo_arc(cr, c, c, 21, 0, 2 * M_PI);
  cairo_clip(cr);
  for (int arm = 0; arm < 5; ++arm) {
    for (double s = 0; s < 1; s += 0.02) {
      const double a = arm * 2 * M_PI / 5 + s * 4.2;
      const double r = 21 * (1 - s);
      const double x = c + std::cos(a) * r, y = c + std::sin(a) * r;
      const Rgb col = Mix(pal::kViolet, pal::kCyan, s);
      Ellipse(cr, x, y, 1.6 * (1 - s * 0.5), 1.6 * (1 - s * 0.5));
      SetColour(cr, col, 0.35 + 0.4 * s);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  RadialGlow(cr, c, c, 8, Rgb{0.9, 1, 1}, 0.9);
}

}  // namespace

// The fight's flashes, drawn by the game over the world without being sprites.
constexpr int kMuzzle = 32, kMuzzlePatterns = 2;

// A flash at the gun's muzzle, pointing up (the game turns it to the aim): a white-hot core,
// a yellow tongue forward and short side spikes; the second pattern is the fading after-glow.
void PaintMuzzle(cairo_t* cr, int pattern) {
  const double c = kMuzzle / 2.0, fade = pattern == 0 ? 1.0 : 0.55;
  RadialGlow(cr, c, c, c, Rgb{1.0, 0.85, 0.45}, 0.75 * fade);
  auto spike = [&](double angle, double length, double width) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -width, 0);
    cairo_line_to(cr, 0, -length);
    cairo_line_to(cr, width, 0);
    cairo_line_to(cr, 0, width);
    cairo_close_path(cr);
    cairo_restore(cr);
  };
  spike(0, 15 * fade, 3.6);
  spike(-0.9, 8 * fade, 2.2);
  spike(0.9, 8 * fade, 2.2);
  SetColour(cr, Rgb{1.0, 0.92, 0.55}, 0.95 * fade);
  cairo_fill(cr);
  RadialGlow(cr, c, c, 5.5, Rgb{1, 1, 0.95}, fade);
}

constexpr int kHit = 24, kHitPatterns = 3;

// A bullet striking flesh: a white star of sparks that shrinks over three frames.
void PaintHit(cairo_t* cr, int pattern) {
  const double c = kHit / 2.0, s = 1.0 - pattern * 0.28;
  RadialGlow(cr, c, c, c * s, Rgb{1.0, 0.95, 0.8}, 0.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3 + pattern * 0.35;
    cairo_move_to(cr, c + std::cos(a) * 2.5, c + std::sin(a) * 2.5);
    cairo_line_to(cr, c + std::cos(a) * (c - 1) * s, c + std::sin(a) * (c - 1) * s);
  }
  cairo_set_line_width(cr, 2.0);
  SetColour(cr, Rgb{1, 1, 1}, 0.95);
  cairo_stroke(cr);
}

constexpr int kDeath = 64, kDeathPatterns = 4;

// A monster's death: a pale shock ring widening over a puff of grey dust, sparks flying out.
void PaintDeath(cairo_t* cr, int pattern) {
  const double c = kDeath / 2.0, t = pattern / static_cast<double>(kDeathPatterns - 1);
  Rng rng(0xDEA7);
  for (int i = 0; i < 7; ++i) {
    const double a = rng.Range(0, 2 * M_PI), d = rng.Range(3, 10) * (0.5 + t);
    const double r = rng.Range(6, 10) * (0.7 + 0.5 * t);
    const double x = c + std::cos(a) * d, y = c + std::sin(a) * d;
    Ellipse(cr, x, y, r, r);
    FillLitBall(cr, x, y, r, Rgb{0.70, 0.68, 0.66}, Rgb{0.20, 0.19, 0.19}, 0.55 * (1 - 0.6 * t));
  }
  cairo_arc(cr, c, c, 10 + 19 * t, 0, 2 * M_PI);
  cairo_set_line_width(cr, 4.0 - 2.5 * t);
  SetColour(cr, Rgb{1.0, 0.97, 0.88}, 0.9 - 0.5 * t);
  cairo_stroke(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = rng.Range(0, 2 * M_PI), d = rng.Range(8, 26) * (0.4 + 0.6 * t);
    RadialGlow(cr, c + std::cos(a) * d, c + std::sin(a) * d, 2.6, Rgb{1.0, 0.9, 0.6}, 1 - 0.6 * t);
  }
}

void AddEffects(Book& book) {
  book.Add("fxMuzzle", kMuzzle, kMuzzle, kMuzzlePatterns, PaintMuzzle);
  book.Add("fxHit", kHit, kHit, kHitPatterns, PaintHit);
  book.Add("fxDeath", kDeath, kDeath, kDeathPatterns, PaintDeath);
  book.Add("boom", kBoom, kBoom, kBoomPatterns, PaintBoom);
  book.Add("blood2", kBlood, kBlood, 1, PaintBlood);
  book.Add("fireStart", kFireW, kFireH, kFireStart, PaintFireStart);
  book.Add("fireMove", kFireW, kFireH, kFireMove, PaintFireMove);
  book.Add("portal", kPortal, kPortal, 1, PaintPortal);
}

}  // namespace art::game

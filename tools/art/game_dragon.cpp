// The dragon: the largest monster, crimson with amber wing membranes, flying over the rest.
// Seen from above and facing up; its wingbeat spans positions 0..7 and the last pattern
// repeats the first (drawn at round(FramePos) over PatternCount - 1 positions).
#include <cmath>

#include "tools/art/game_families.h"
#include "tools/art/game_paint.h"

namespace art::game {
namespace {

constexpr int kSize = 96;
constexpr int kSteps = 8;

// One wing on the right side (mirrored for the left by the caller), spread by `spread`.
void WingPath(cairo_t* cr, double spread, double lift) {
  const double sx = 0.45 + 0.55 * spread;
  cairo_move_to(cr, 4, -8);
  cairo_curve_to(cr, 14 * sx, -22 - lift, 30 * sx, -26 - lift, 44 * sx, -16 - lift * 0.5);
  // Scalloped trailing edge between the finger bones.
  cairo_curve_to(cr, 38 * sx, -8, 36 * sx, -2, 38 * sx, 6);
  cairo_curve_to(cr, 30 * sx, 2, 26 * sx, 6, 26 * sx, 14);
  cairo_curve_to(cr, 18 * sx, 8, 12 * sx, 12, 8, 16);
  cairo_close_path(cr);
}

void Bones(cairo_t* cr, double spread, double lift) {
  const double sx = 0.45 + 0.55 * spread;
  const double tips[3][2] = {{38 * sx, 6}, {26 * sx, 14}, {44 * sx, -16 - lift * 0.5}};
  for (auto& t : tips) {
    cairo_move_to(cr, 8, -10);
    QuadTo(cr, 22 * sx, -20 - lift, t[0], t[1]);
  }
}

void PaintDragon(cairo_t* cr, int pattern) {
  const double ph = LoopPhase(pattern, kSteps) * 2 * M_PI;
  const double spread = 0.5 + 0.5 * std::cos(ph);  // 1 wide open, 0 swept back
  const double lift = std::sin(ph) * 5;
  const double tailSway = std::sin(ph) * 5;
  const double c = kSize / 2.0;

  auto wings = [&](cairo_t* k) {
    for (double s : {-1.0, 1.0}) {
      cairo_save(k);
      cairo_translate(k, c, c - 2);
      cairo_scale(k, s, 1);
      WingPath(k, spread, lift);
      cairo_restore(k);
    }
  };
  auto tail = [&](cairo_t* k) {
    cairo_move_to(k, c, c + 10);
    cairo_curve_to(k, c + tailSway, c + 24, c - tailSway * 1.2, c + 32, c + tailSway * 0.8, c + 44);
  };
  // Flying: a wide, soft shadow thrown well down and to the right.
  SoftShape(
      cr,
      [&](cairo_t* k) {
        wings(k);
        cairo_fill(k);
        Ellipse(k, c, c, 8, 16);
        cairo_fill(k);
        tail(k);
        cairo_set_line_width(k, 5);
        cairo_stroke(k);
      },
      6, 8, 4, Rgb{0, 0, 0.03}, 0.45);

  // Wings: amber membrane glowing through, darker near the body, crimson bones.
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, c, c - 2);
    cairo_scale(cr, s, 1);
    WingPath(cr, spread, lift);
    cairo_pattern_t* p = cairo_pattern_create_radial(6, -4, 2, 6, -4, 46);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.45, 0.08, 0.06, 0.98);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 0.86, 0.40, 0.12, 0.92);
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.70, 0.30, 0.88);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.3, 0.04, 0.03, 0.9);
    cairo_stroke(cr);
    Bones(cr, spread, lift);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Rgb{0.45, 0.06, 0.05});
    cairo_stroke(cr);
    cairo_restore(cr);
  }

  // Tail with a barbed tip.
  tail(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 5);
  SetColour(cr, Rgb{0.42, 0.05, 0.05});
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, Rgb{0.72, 0.14, 0.10});
  cairo_stroke(cr);
  const double tx = c + tailSway * 0.8, ty = c + 44;
  cairo_move_to(cr, tx, ty + 3);
  cairo_line_to(cr, tx - 3.5, ty - 2);
  cairo_line_to(cr, tx + 3.5, ty - 2);
  cairo_close_path(cr);
  SetColour(cr, pal::kBone);
  cairo_fill(cr);

  // Body: scaled crimson with a bony ridge.
  Ellipse(cr, c, c + 1, 8, 16);
  FillLitBall(cr, c, c + 1, 16, Rgb{0.92, 0.28, 0.18}, Rgb{0.28, 0.03, 0.04});
  for (int i = 0; i < 12; ++i) {
    const double y = c - 12 + i * 2.4;
    const double w = 6.5 * std::sqrt(std::max(0.0, 1 - std::pow((y - c - 1) / 16, 2)));
    cairo_move_to(cr, c - w, y);
    cairo_curve_to(cr, c - w * 0.5, y + 1.5, c + w * 0.5, y + 1.5, c + w, y);
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 0.2, 0.0, 0.0, 0.45);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 7; ++i) {
    const double y = c - 10 + i * 4;
    cairo_move_to(cr, c - 1.4, y + 1.5);
    cairo_line_to(cr, c, y - 1.5);
    cairo_line_to(cr, c + 1.4, y + 1.5);
    cairo_close_path(cr);
    SetColour(cr, pal::kBone);
    cairo_fill(cr);
  }

  // Neck and horned head at the front, with a breath of ember at the jaws.
  Ellipse(cr, c, c - 18, 4.5, 7);
  FillLitBall(cr, c, c - 18, 7, Rgb{0.9, 0.26, 0.16}, Rgb{0.3, 0.03, 0.04});
  RadialGlow(cr, c, c - 34, 7, pal::kAmber, 0.35 + 0.2 * std::sin(ph * 2));
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, c + s * 3.4, c - 25);
    cairo_curve_to(cr, c + s * 7, c - 22, c + s * 9, c - 20, c + s * 9.5, c - 16);
    cairo_line_to(cr, c + s * 5, c - 22.5);
    cairo_close_path(cr);
    SetColour(cr, pal::kBone);
    cairo_fill(cr);
  }
  cairo_move_to(cr, c, c - 34);
  cairo_curve_to(cr, c + 5.5, c - 31, c + 6, c - 25, c + 3.5, c - 21);
  cairo_line_to(cr, c - 3.5, c - 21);
  cairo_curve_to(cr, c - 6, c - 25, c - 5.5, c - 31, c, c - 34);
  cairo_close_path(cr);
  FillLitBall(cr, c, c - 27, 7, Rgb{0.98, 0.36, 0.22}, Rgb{0.36, 0.04, 0.04});
  for (double s : {-1.0, 1.0}) {
    RadialGlow(cr, c + s * 2.6, c - 26, 3, pal::kAmber, 0.8);
    Ellipse(cr, c + s * 2.6, c - 26, 1.1, 0.8);
    SetColour(cr, Rgb{1, 0.95, 0.5});
    cairo_fill(cr);
  }
}

}  // namespace

void AddDragon(Book& book) { book.Add("dragon", kSize, kSize, kSteps + 1, PaintDragon); }

}  // namespace art::game

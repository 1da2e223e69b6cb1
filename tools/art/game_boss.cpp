// The boss: a horned bone-and-iron horror drawn unrotated and facing left, since it enters
// from the right and charges the hero at the centre. Its claws snap and its jaw works
// through a loop of all patterns (drawn at trunc(FramePos)). Its health bar is stretched
// horizontally to the health left, so the bar's picture varies only from top to bottom.
#include <cmath>

#include "content/layout.h"
#include "tools/art/game_families.h"
#include "tools/art/game_paint.h"

namespace art::game {
namespace {

constexpr int kW = 140, kH = 120, kSteps = 8;

void Claw(cairo_t* cr, double x, double y, double open, double side) {
  // Arm from the body, then a two-part pincer pointing left.
  cairo_move_to(cr, x + 30, y + side * -6);
  cairo_curve_to(cr, x + 20, y + side * 4, x + 12, y, x + 6, y);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, Rgb{0.28, 0.12, 0.10});
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Rgb{0.50, 0.22, 0.16});
  cairo_stroke(cr);
  for (double jaw : {-1.0, 1.0}) {
    const double a = jaw * (0.15 + 0.45 * open);
    cairo_save(cr);
    cairo_translate(cr, x + 6, y);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, -3.5);
    cairo_curve_to(cr, -8, -4 * jaw - 2, -14, -1.5 * jaw, -17, 0);
    cairo_curve_to(cr, -12, 1 * jaw + 1.5, -6, 3.5, 0, 3.5);
    cairo_close_path(cr);
    FillLinear(cr, 0, -4, pal::kBone, -17, 4, pal::kBoneShade);
    cairo_restore(cr);
  }
}

void PaintBoss(cairo_t* cr, int pattern) {
  const double ph = LoopPhase(pattern, kSteps) * 2 * M_PI;
  const double open = 0.5 + 0.5 * std::sin(ph);
  const double jaw = 0.5 + 0.5 * std::sin(ph + M_PI / 2);
  const double bob = std::sin(ph) * 1.5;
  const double bx = 80, by = 60 + bob;

  auto silhouette = [&](cairo_t* k) {
    Ellipse(k, bx, by, 40, 37);
    cairo_fill(k);
    Ellipse(k, 44, by, 25, 24);
    cairo_fill(k);
    for (double s : {-1.0, 1.0}) {
      cairo_move_to(k, bx - 10, by + s * 30);
      cairo_line_to(k, 8, by + s * 36);
      cairo_set_line_width(k, 12);
      cairo_stroke(k);
    }
    cairo_move_to(k, bx + 30, by);
    cairo_line_to(k, 138, by);
    cairo_set_line_width(k, 10);
    cairo_stroke(k);
  };
  SoftShape(cr, silhouette, 6, 7, 4, Rgb{0, 0, 0.03}, 0.5);
  // A red aura that makes the boss stand out from any floor.
  SoftShape(cr, silhouette, 0, 0, 6, pal::kBloodBright, 0.45);

  // Segmented tail trailing to the right.
  for (int i = 6; i >= 0; --i) {
    const double t = i / 6.0;
    const double x = bx + 34 + t * 60 * 0.98, y = by + std::sin(ph - t * 3) * 6 * t;
    const double r = 9 - t * 5;
    Ellipse(cr, x, y, r, r * 0.9);
    FillLitBall(cr, x, y, r, Rgb{0.55, 0.25, 0.18}, Rgb{0.12, 0.04, 0.04});
  }
  // Claws above and below.
  Claw(cr, 14, by - 36 + std::sin(ph) * 2, open, -1);
  Claw(cr, 14, by + 36 - std::sin(ph) * 2, 1 - open, 1);
  // Carapace: iron-dark plates with rust and bone spikes along the rim.
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI * 0.75 + i * (M_PI * 1.5 / 9);
    const double x = bx + std::cos(a) * 37, y = by + std::sin(a) * 34;
    cairo_move_to(cr, x + std::cos(a + 1.57) * 4, y + std::sin(a + 1.57) * 4);
    cairo_line_to(cr, x + std::cos(a) * 9, y + std::sin(a) * 9);
    cairo_line_to(cr, x - std::cos(a + 1.57) * 4, y - std::sin(a + 1.57) * 4);
    cairo_close_path(cr);
    FillLinear(cr, x - 4, y - 4, pal::kBone, x + 4, y + 4, pal::kBoneShade);
  }
  Ellipse(cr, bx, by, 40, 37);
  FillLitBall(cr, bx, by, 40, Rgb{0.55, 0.30, 0.26}, Rgb{0.10, 0.05, 0.06});
  for (int i = 1; i <= 3; ++i) {
    cairo_arc(cr, bx + 42 - i * 2, by, 16 + i * 9, M_PI * 0.62, M_PI * 1.38);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 0.05, 0.02, 0.02, 0.6);
    cairo_stroke(cr);
  }
  // Glowing heart-seam pulsing in the back.
  RadialGlow(cr, bx + 10, by, 14 + 3 * open, pal::kAmberDeep, 0.55 + 0.3 * open);
  cairo_move_to(cr, bx + 3, by - 10);
  cairo_curve_to(cr, bx + 12, by - 4, bx + 6, by + 4, bx + 14, by + 10);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, Rgb{1, 0.75, 0.3});
  cairo_stroke(cr);

  // The skull, facing left, with horns sweeping back.
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, 50, by + s * 14);
    cairo_curve_to(cr, 66, by + s * 34, 88, by + s * 36, 100, by + s * 26);
    cairo_curve_to(cr, 88, by + s * 30, 70, by + s * 26, 58, by + s * 8);
    cairo_close_path(cr);
    FillLinear(cr, 50, by, pal::kBone, 100, by + s * 30, Rgb{0.35, 0.30, 0.24});
  }
  Ellipse(cr, 46, by, 20, 19);
  FillLitBall(cr, 46, by, 21, Rgb{0.98, 0.95, 0.86}, Rgb{0.45, 0.40, 0.32});
  // Jaw working open and shut.
  cairo_move_to(cr, 34, by - 9);
  cairo_line_to(cr, 17 - jaw * 3, by - 6 - jaw * 3);
  cairo_line_to(cr, 17 - jaw * 3, by + 6 + jaw * 3);
  cairo_line_to(cr, 34, by + 9);
  cairo_close_path(cr);
  FillLinear(cr, 17, by, Rgb{0.15, 0.02, 0.03}, 34, by, Rgb{0.35, 0.05, 0.05});
  for (int i = 0; i < 4; ++i)
    for (double s : {-1.0, 1.0}) {
      const double tx = 20 + i * 3.6 - jaw * 3 * (1 - i / 4.0);
      const double ty = by + s * (6.5 + jaw * 3 * (1 - i / 4.0));
      cairo_move_to(cr, tx - 1.3, ty);
      cairo_line_to(cr, tx, ty - s * 3);
      cairo_line_to(cr, tx + 1.3, ty);
      cairo_close_path(cr);
      SetColour(cr, pal::kBone);
      cairo_fill(cr);
    }
  // Eye sockets burning amber.
  for (double s : {-1.0, 1.0}) {
    Ellipse(cr, 38, by + s * 8, 5, 4);
    SetColour(cr, Rgb{0.06, 0.02, 0.02});
    cairo_fill(cr);
    RadialGlow(cr, 37, by + s * 8, 6 + 2 * open, pal::kAmber, 0.9);
    Ellipse(cr, 37, by + s * 8, 1.6, 1.4);
    SetColour(cr, Rgb{1, 1, 0.8});
    cairo_fill(cr);
  }
  // Cracks across the brow.
  cairo_move_to(cr, 52, by - 12);
  cairo_line_to(cr, 47, by - 6);
  cairo_line_to(cr, 50, by - 1);
  cairo_set_line_width(cr, 0.9);
  cairo_set_source_rgba(cr, 0.25, 0.2, 0.15, 0.8);
  cairo_stroke(cr);
}

void PaintHealthLine(cairo_t* cr, int) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 10);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.02, 0.02);
  cairo_pattern_add_color_stop_rgb(p, 0.12, 1.0, 0.55, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0.35, 0.88, 0.12, 0.08);
  cairo_pattern_add_color_stop_rgb(p, 0.8, 0.45, 0.02, 0.03);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.0, 0.01);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// The boss bar's frame: a dark recess with an iron rim, the bar's room inside it.
void PaintBarFrame(cairo_t* cr, int) {
  const double w = vh::layout::kBossFrameW, h = vh::layout::kBossFrameH;
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
  FillLinear(cr, 0, 0, Rgb{0.03, 0.02, 0.03}, 0, h, Rgb{0.12, 0.07, 0.07});
  RoundedRect(cr, 0.75, 0.75, w - 1.5, h - 1.5, 3);
  cairo_set_line_width(cr, 1.5);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(rim, 0, 0.80, 0.76, 0.66);
  cairo_pattern_add_color_stop_rgb(rim, 1, 0.30, 0.24, 0.18);
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
}

}  // namespace

void AddBoss(Book& book) {
  book.Add("boss", kW, kH, kSteps, PaintBoss);
  book.Add("BossHelthLine", 8, 10, 1, PaintHealthLine);
  book.Add(vh::layout::kBossBarFrame, vh::layout::kBossFrameW, vh::layout::kBossFrameH, 1, PaintBarFrame);
}

}  // namespace art::game

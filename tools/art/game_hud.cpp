// The head-up display of play: the carved panel along the top with light plates under the
// game's black numbers, the face, the radar with its sweep and portal dot, the portal
// finder arrow, the sight and the faint crosshair lines.
#include <cmath>

#include "tools/art/game_families.h"
#include "tools/art/game_paint.h"

namespace art::game {
namespace {

constexpr int kPanelW = 800, kPanelH = 64;

// Where the game writes its 12 pt texts; each plate sits under one of them.
struct Plate {
  double x, y, w, h;
};
// 12 pt digits are about 12 pixels high, 3 below the text's top; each plate leaves at least two
// pixels around its largest number (health and armour 100 and more, 9 lives, a 6-digit score,
// level 99, "inf." or 10 seconds) and an icon at its right end, and none touches the window's
// edge. The band above the health, armour and lives plates is the boss bar's
// (layout::kBossBarX/Y, its frame kBossFrameW x kBossFrameH).
constexpr Plate kHealthPlate{70, 34, 58, 17};
constexpr Plate kArmorPlate{132, 34, 58, 17};
constexpr Plate kLivesPlate{194, 34, 46, 17};
constexpr Plate kScorePlate{280, 10, 100, 20};
constexpr Plate kLevelPlate{480, 10, 44, 20};
constexpr Plate kAmmoPlate{696, 30, 46, 19};
constexpr Plate kWeaponFrame{744, 14, 48, 32};

void PanelShape(cairo_t* cr) {
  // Beam across the top.
  RoundedRect(cr, -4, -6, kPanelW + 8, 16, 4);
  // Left block under the face, the boss bar, and the health, armour and lives below it.
  RoundedRect(cr, -6, -6, 264, 70, 10);
  // Brackets hanging the score and level plates from the beam.
  RoundedRect(cr, 250, -6, 138, 41, 8);
  RoundedRect(cr, 450, -6, 82, 41, 8);
  // Right block under the ammunition and the weapon.
  RoundedRect(cr, 688, -6, 118, 60, 10);
}

void PlateAt(cairo_t* cr, const Plate& p) {
  // A bone-white plate sunk into the stone: dark lip at the top left, light at bottom right.
  RoundedRect(cr, p.x - 1, p.y - 1, p.w + 2, p.h + 2, 3);
  FillLinear(cr, p.x, p.y, Rgb{0.04, 0.05, 0.07}, p.x + p.w, p.y + p.h, Rgb{0.62, 0.66, 0.74});
  RoundedRect(cr, p.x, p.y, p.w, p.h, 2.5);
  FillLinear(cr, 0, p.y, Rgb{0.93, 0.90, 0.80}, 0, p.y + p.h, Rgb{0.80, 0.76, 0.64});
}

void Heart(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x, y + s * 0.9);
  cairo_curve_to(cr, x - s * 1.2, y + s * 0.1, x - s * 0.9, y - s * 0.9, x, y - s * 0.3);
  cairo_curve_to(cr, x + s * 0.9, y - s * 0.9, x + s * 1.2, y + s * 0.1, x, y + s * 0.9);
  cairo_close_path(cr);
  FillLitBall(cr, x, y, s, Rgb{1, 0.4, 0.35}, Rgb{0.5, 0.02, 0.04});
}

void ShieldIcon(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s, y - s * 0.9);
  cairo_line_to(cr, x + s, y - s * 0.9);
  cairo_curve_to(cr, x + s, y + s * 0.2, x + s * 0.4, y + s * 0.7, x, y + s);
  cairo_curve_to(cr, x - s * 0.4, y + s * 0.7, x - s, y + s * 0.2, x - s, y - s * 0.9);
  cairo_close_path(cr);
  FillLinear(cr, x - s, y - s, Rgb{0.9, 0.95, 1}, x + s, y + s, Rgb{0.25, 0.3, 0.4});
}

// The hero's helmet with its amber lamp: the lives.
void HelmetIcon(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s, y + s * 0.55);
  cairo_curve_to(cr, x - s, y - s * 1.05, x + s, y - s * 1.05, x + s, y + s * 0.55);
  cairo_close_path(cr);
  FillLitBall(cr, x, y - s * 0.3, s * 1.1, Rgb{0.95, 0.97, 1.0}, Rgb{0.25, 0.3, 0.4});
  cairo_rectangle(cr, x - s * 1.15, y + s * 0.45, s * 2.3, s * 0.35);
  SetColour(cr, Rgb{0.2, 0.24, 0.32});
  cairo_fill(cr);
  Ellipse(cr, x, y - s * 0.2, s * 0.32, s * 0.28);
  FillLitBall(cr, x, y - s * 0.2, s * 0.35, Rgb{1, 0.97, 0.8}, pal::kAmberDeep);
}

// An hourglass: the special weapon's seconds left.
void Hourglass(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s * 0.8, y - s);
  cairo_line_to(cr, x + s * 0.8, y - s);
  cairo_line_to(cr, x + s * 0.12, y);
  cairo_line_to(cr, x + s * 0.8, y + s);
  cairo_line_to(cr, x - s * 0.8, y + s);
  cairo_line_to(cr, x - s * 0.12, y);
  cairo_close_path(cr);
  SetColour(cr, Rgb{0.55, 0.42, 0.22});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, Rgb{0.25, 0.16, 0.08});
  cairo_stroke(cr);
  cairo_move_to(cr, x - s * 0.45, y + s * 0.85);
  cairo_line_to(cr, x + s * 0.45, y + s * 0.85);
  cairo_line_to(cr, x, y + s * 0.3);
  cairo_close_path(cr);
  SetColour(cr, Rgb{0.95, 0.8, 0.4});
  cairo_fill(cr);
  for (double dy : {-s * 1.1, s * 1.1}) {
    cairo_rectangle(cr, x - s, y + dy - 0.6, s * 2, 1.2);
    SetColour(cr, Rgb{0.3, 0.2, 0.1});
    cairo_fill(cr);
  }
}

void Gem(cairo_t* cr, double x, double y, double r) {
  RadialGlow(cr, x, y, r * 2.6, pal::kCyan, 0.5);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x + r, y);
  cairo_line_to(cr, x, y + r);
  cairo_line_to(cr, x - r, y);
  cairo_close_path(cr);
  FillLinear(cr, x - r, y - r, Rgb{0.85, 1, 1}, x + r, y + r, Rgb{0.35, 0.2, 0.8});
}

void PaintPanel(cairo_t* cr, int) {
  SoftShape(cr, PanelShape, 2, 3, 4, Rgb{0, 0, 0.02}, 0.7);
  // Stone body with grain.
  cairo_save(cr);
  PanelShape(cr);
  cairo_clip(cr);
  PaintPixels(cr, kPanelW, kPanelH, [](int x, int y) {
    const double n = TileFbm(x, y, 800, 50, 4, 901);
    const double v = 0.23 + 0.14 * n - y * 0.0012;
    return Rgba{v * 0.92, v * 0.98, v * 1.12, 1};
  });
  cairo_restore(cr);
  // Metal rim with a thin cyan-violet inlay just inside it.
  PanelShape(cr);
  cairo_set_line_width(cr, 2.4);
  FillLinear(cr, 0, 0, Rgb{0, 0, 0}, 0, 0, Rgb{0, 0, 0}, 0.0, true);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, 0, kPanelH);
  cairo_pattern_add_color_stop_rgb(rim, 0, 0.75, 0.72, 0.62);
  cairo_pattern_add_color_stop_rgb(rim, 0.5, 0.45, 0.36, 0.22);
  cairo_pattern_add_color_stop_rgb(rim, 1, 0.22, 0.16, 0.1);
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  cairo_save(cr);
  PanelShape(cr);
  cairo_clip(cr);
  cairo_translate(cr, 0, -2.5);
  PanelShape(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 140, 8.5);
  cairo_line_to(cr, 684, 8.5);
  cairo_set_line_width(cr, 1);
  cairo_pattern_t* inlay = cairo_pattern_create_linear(140, 0, 684, 0);
  cairo_pattern_add_color_stop_rgba(inlay, 0, pal::kCyan.r, pal::kCyan.g, pal::kCyan.b, 0.1);
  cairo_pattern_add_color_stop_rgba(inlay, 0.5, pal::kViolet.r, pal::kViolet.g, pal::kViolet.b, 0.7);
  cairo_pattern_add_color_stop_rgba(inlay, 1, pal::kCyan.r, pal::kCyan.g, pal::kCyan.b, 0.1);
  cairo_set_source(cr, inlay);
  cairo_stroke(cr);
  cairo_pattern_destroy(inlay);

  // The face's round frame at (10, 10), 52 pixels across.
  cairo_arc(cr, 36, 36, 29, 0, 2 * M_PI);
  FillLinear(cr, 8, 8, Rgb{0.85, 0.78, 0.55}, 64, 64, Rgb{0.25, 0.17, 0.08});
  cairo_arc(cr, 36, 36, 26.5, 0, 2 * M_PI);
  SetColour(cr, Rgb{0.05, 0.05, 0.08});
  cairo_fill(cr);

  for (const Plate& p : {kHealthPlate, kArmorPlate, kLivesPlate, kScorePlate, kLevelPlate, kAmmoPlate})
    PlateAt(cr, p);
  // Small icons at the free right ends of the plates.
  Heart(cr, kHealthPlate.x + kHealthPlate.w - 8, kHealthPlate.y + 8, 5);
  ShieldIcon(cr, kArmorPlate.x + kArmorPlate.w - 8, kArmorPlate.y + 8.5, 5);
  HelmetIcon(cr, kLivesPlate.x + kLivesPlate.w - 10, kLivesPlate.y + 9, 6);
  Hourglass(cr, kAmmoPlate.x + kAmmoPlate.w - 7, kAmmoPlate.y + 9.5, 4.5);
  // The boss bar's band: a shallow groove, empty outside a boss fight.
  RoundedRect(cr, 68, 16.5, 184, 15, 3);
  SetColour(cr, Rgb{0, 0, 0.02}, 0.25);
  cairo_fill(cr);
  // Marks beside the score (a coin) and level (a stair) plates, and gems on the brackets.
  cairo_arc(cr, 266, 19, 6, 0, 2 * M_PI);
  FillLitBall(cr, 266, 19, 6, Rgb{1, 0.95, 0.6}, Rgb{0.55, 0.32, 0.05});
  cairo_move_to(cr, 459, 26);
  for (int i = 0; i < 3; ++i) {
    cairo_line_to(cr, 459 + i * 4, 26 - (i + 1) * 4);
    cairo_line_to(cr, 463 + i * 4, 26 - (i + 1) * 4);
  }
  cairo_line_to(cr, 471, 26);
  cairo_close_path(cr);
  FillLinear(cr, 459, 12, Rgb{0.85, 0.88, 0.95}, 471, 26, Rgb{0.3, 0.33, 0.4});
  Gem(cr, 330, 34, 2.4);
  Gem(cr, 502, 34, 2.4);
  Gem(cr, 100, 57, 2.4);
  // The weapon frame: a dark recess with a faint magic glow.
  RoundedRect(cr, kWeaponFrame.x, kWeaponFrame.y, kWeaponFrame.w, kWeaponFrame.h, 4);
  FillLinear(cr, 0, kWeaponFrame.y, Rgb{0.03, 0.04, 0.07}, 0, kWeaponFrame.y + kWeaponFrame.h,
             Rgb{0.12, 0.10, 0.2});
  RoundedRect(cr, kWeaponFrame.x, kWeaponFrame.y, kWeaponFrame.w, kWeaponFrame.h, 4);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, pal::kViolet, 0.7);
  cairo_stroke(cr);
}

// The hero's portrait: 0 well, 1 hurt, 2 near death.
constexpr int kFace = 52;

void PaintFace(cairo_t* cr, int state) {
  const double c = kFace / 2.0;
  const Rgb back[3] = {{0.15, 0.45, 0.55}, {0.55, 0.35, 0.10}, {0.55, 0.06, 0.06}};
  cairo_arc(cr, c, c, 26, 0, 2 * M_PI);
  cairo_pattern_t* bg = cairo_pattern_create_radial(c, c, 2, c, c, 26);
  cairo_pattern_add_color_stop_rgb(bg, 0, back[state].r, back[state].g, back[state].b);
  cairo_pattern_add_color_stop_rgb(bg, 1, 0.03, 0.03, 0.06);
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);
  cairo_save(cr);
  cairo_arc(cr, c, c, 26, 0, 2 * M_PI);
  cairo_clip(cr);
  const Rgb skin = state == 2 ? Rgb{0.70, 0.68, 0.58} : Rgb{0.90, 0.70, 0.55};
  const Rgb skinLo = state == 2 ? Rgb{0.30, 0.30, 0.25} : Rgb{0.45, 0.28, 0.18};
  // Shoulders and collar.
  Ellipse(cr, c, 58, 24, 14);
  FillLitBall(cr, c, 58, 24, Rgb{0.62, 0.44, 0.26}, Rgb{0.2, 0.12, 0.06});
  // Face.
  Ellipse(cr, c, 30, 11.5, 14);
  FillLitBall(cr, c, 30, 14, skin, skinLo);
  // Helmet: steel cap with a cheek guard and the amber lamp.
  cairo_move_to(cr, c - 14, 28);
  cairo_curve_to(cr, c - 15, 8, c + 15, 8, c + 14, 28);
  cairo_line_to(cr, c + 11, 24);
  cairo_curve_to(cr, c + 8, 19, c - 8, 19, c - 11, 24);
  cairo_close_path(cr);
  FillLitBall(cr, c, 16, 16, Rgb{0.95, 0.97, 1.0}, Rgb{0.22, 0.26, 0.34});
  if (state == 2) {  // dented
    cairo_move_to(cr, c + 4, 11);
    cairo_line_to(cr, c + 8, 15);
    cairo_line_to(cr, c + 5, 18);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.8);
    cairo_stroke(cr);
  }
  RadialGlow(cr, c, 13, 6, pal::kAmber, state == 2 ? 0.3 : 0.8);
  Ellipse(cr, c, 13, 2.4, 1.8);
  FillLitBall(cr, c, 13, 2.4, Rgb{1, 1, 0.8}, pal::kAmberDeep);
  // Eyes and brows by state.
  for (double s : {-1.0, 1.0}) {
    const double ex = c + s * 4.6, ey = 29;
    const bool shut = state == 2 && s > 0;
    const bool squint = state == 1 && s > 0;
    if (shut || squint) {
      cairo_move_to(cr, ex - 2.2, ey);
      cairo_line_to(cr, ex + 2.2, ey + (squint ? 0.5 : 0));
      cairo_set_line_width(cr, 1.1);
      SetColour(cr, Rgb{0.15, 0.08, 0.05});
      cairo_stroke(cr);
    } else {
      Ellipse(cr, ex, ey, 2.2, state == 2 ? 1.0 : 1.5);
      SetColour(cr, Rgb{0.98, 0.96, 0.92});
      cairo_fill(cr);
      Ellipse(cr, ex + 0.2, ey + 0.1, 1.0, state == 2 ? 0.8 : 1.1);
      SetColour(cr, Rgb{0.12, 0.25, 0.35});
      cairo_fill(cr);
    }
    // Brows: level when well, knitted when hurt.
    cairo_move_to(cr, ex - 2.6, ey - 3.4 + (state > 0 ? -s * 0.2 : 0));
    cairo_line_to(cr, ex + 2.6, ey - 3.4 + (state > 0 ? s * 1.0 : 0));
    cairo_set_line_width(cr, 1.3);
    SetColour(cr, Rgb{0.28, 0.16, 0.08});
    cairo_stroke(cr);
  }
  // Nose and mouth.
  cairo_move_to(cr, c, 30);
  cairo_line_to(cr, c - 1.2, 35);
  cairo_line_to(cr, c + 0.8, 35.5);
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, skinLo);
  cairo_stroke(cr);
  if (state == 0) {
    cairo_move_to(cr, c - 4, 38.5);
    cairo_curve_to(cr, c - 1.5, 40.5, c + 1.5, 40.5, c + 4, 38.5);
  } else if (state == 1) {
    cairo_move_to(cr, c - 4, 40);
    cairo_curve_to(cr, c - 1.5, 38.5, c + 1.5, 38.5, c + 4, 40);
  } else {
    cairo_move_to(cr, c - 3, 40);
    cairo_line_to(cr, c + 3, 39);
  }
  cairo_set_line_width(cr, 1.3);
  SetColour(cr, Rgb{0.35, 0.1, 0.08});
  cairo_stroke(cr);
  // Stubble shadow on the jaw.
  Ellipse(cr, c, 40, 8, 4);
  cairo_set_source_rgba(cr, 0.2, 0.12, 0.08, 0.18);
  cairo_fill(cr);
  if (state >= 1) {  // a bruise and a cut with a trickle of blood
    RadialGlow(cr, c - 7, 33, 4, Rgb{0.45, 0.2, 0.45}, 0.6);
    cairo_move_to(cr, c + 8, 24);
    cairo_line_to(cr, c + 5, 33);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, pal::kBloodBright);
    cairo_stroke(cr);
    cairo_move_to(cr, c + 5, 33);
    cairo_curve_to(cr, c + 5.5, 36, c + 4.5, 38, c + 5, 41);
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, pal::kBlood);
    cairo_stroke(cr);
  }
  if (state == 2) {  // blood over the brow and cheek, a smear at the mouth
    Ellipse(cr, c - 6, 23, 4, 2.5);
    SetColour(cr, pal::kBlood, 0.85);
    cairo_fill(cr);
    cairo_move_to(cr, c - 7, 25);
    cairo_curve_to(cr, c - 8, 30, c - 6, 34, c - 7.5, 40);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, pal::kBlood, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, c + 2.5, 39.5);
    cairo_line_to(cr, c + 3.5, 44);
    cairo_set_line_width(cr, 1);
    SetColour(cr, pal::kBloodBright, 0.9);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Radar: 110 x 99 with its centre at (55, 49.5), the point the portal dot closes in on.
constexpr int kRadarW = 110, kRadarH = 99, kSweepSteps = 16;

void PaintRadar(cairo_t* cr, int pattern) {
  const double cx = 55, cy = 49.5;
  SoftShape(
      cr, [](cairo_t* k) { RoundedRect(k, 2, 2, 104, 93, 14); }, 2, 3, 4, Rgb{0, 0, 0.02}, 0.7);
  // Carved stone body and a bronze rim.
  RoundedRect(cr, 2, 2, 104, 93, 14);
  FillLinear(cr, 2, 2, Rgb{0.40, 0.43, 0.50}, 106, 95, Rgb{0.12, 0.13, 0.17});
  RoundedRect(cr, 2.5, 2.5, 103, 92, 13.5);
  cairo_set_line_width(cr, 1.6);
  FillLinear(cr, 0, 0, Rgb{0, 0, 0}, 0, 0, Rgb{0, 0, 0}, 0.0, true);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, kRadarW, kRadarH);
  cairo_pattern_add_color_stop_rgb(rim, 0, 0.88, 0.78, 0.52);
  cairo_pattern_add_color_stop_rgb(rim, 1, 0.3, 0.2, 0.1);
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  // The scrying glass: pale in the middle so the dark red warning reads over it.
  auto glass = [&](cairo_t* k) { RoundedRect(k, 9, 9, 92, 81, 10); };
  glass(cr);
  cairo_set_source_rgba(cr, 0.02, 0.02, 0.05, 1);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  glass(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 4, cx, cy, 60);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.74, 0.92, 0.95);
  cairo_pattern_add_color_stop_rgb(g, 0.55, 0.48, 0.72, 0.82);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.22, 0.45);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  glass(cr);
  cairo_clip(cr);
  // Range rings and cross hairs.
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 0.12, 0.25, 0.45, 0.45);
  for (double r : {14.0, 28.0, 42.0}) {
    Ellipse(cr, cx, cy, r * 1.05, r * 0.95);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 9, cy);
  cairo_line_to(cr, 101, cy);
  cairo_move_to(cr, cx, 9);
  cairo_line_to(cr, cx, 90);
  cairo_stroke(cr);
  // The sweep: a violet beam trailing a fading wedge, clockwise.
  const double a = LoopPhase(pattern, kSweepSteps) * 2 * M_PI - M_PI / 2;
  for (int i = 0; i < 24; ++i) {
    const double a0 = a - (i + 1) * 0.06, a1 = a - i * 0.06;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, 80, a0, a1);
    cairo_close_path(cr);
    SetColour(cr, pal::kViolet, 0.32 * (1 - i / 24.0));
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + std::cos(a) * 80, cy + std::sin(a) * 80);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, Rgb{0.45, 0.2, 0.85}, 0.85);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Glass sheen and the centre pip (the hero).
  cairo_save(cr);
  glass(cr);
  cairo_clip(cr);
  Ellipse(cr, 36, 20, 30, 10);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
  Ellipse(cr, cx, cy, 2, 2);
  SetColour(cr, Rgb{0.1, 0.25, 0.45});
  cairo_fill(cr);
  // Rivets at the corners.
  for (auto [x, y] :
       {std::pair{8.0, 8.0}, std::pair{102.0, 8.0}, std::pair{8.0, 91.0}, std::pair{102.0, 91.0}}) {
    cairo_arc(cr, x - 2, y - 2, 1.8, 0, 2 * M_PI);
    FillLitBall(cr, x - 2, y - 2, 1.8, Rgb{1, 0.92, 0.6}, Rgb{0.35, 0.22, 0.08});
  }
}

void PaintRadarPixel(cairo_t* cr, int) {
  cairo_arc(cr, 2.5, 2.5, 2.5, 0, 2 * M_PI);
  SetColour(cr, Rgb{0.2, 0.02, 0.25});
  cairo_fill(cr);
  cairo_arc(cr, 2.5, 2.5, 1.7, 0, 2 * M_PI);
  FillLitBall(cr, 2.5, 2.5, 1.8, Rgb{1, 1, 1}, Rgb{1.0, 0.35, 0.95});
}

constexpr int kFinder = 72;

void PaintFinder(cairo_t* cr, int) {
  // Shown at opacity 40 of 255 over the hero, so it is drawn bold and bright.
  const double c = kFinder / 2.0;
  cairo_set_line_width(cr, 2);
  SetColour(cr, pal::kCyan, 0.7);
  for (int i = 0; i < 12; ++i) {
    if (i == 0 || i == 11 || i == 1) continue;  // leave the arrow's place open
    const double a0 = -M_PI / 2 + i * 2 * M_PI / 12 + 0.08, a1 = a0 + 2 * M_PI / 12 - 0.16;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 27, a0, a1);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, c, 1);
  cairo_line_to(cr, c + 12, 18);
  cairo_line_to(cr, c + 4, 15);
  cairo_line_to(cr, c, 20);
  cairo_line_to(cr, c - 4, 15);
  cairo_line_to(cr, c - 12, 18);
  cairo_close_path(cr);
  FillLinear(cr, c, 1, Rgb{1, 1, 1}, c, 20, pal::kViolet, 1.0, true);
  cairo_set_line_width(cr, 1);
  SetColour(cr, pal::kCyan);
  cairo_stroke(cr);
}

// The sight: drawn at round(FramePos) over PatternCount - 1 positions, so the last pattern
// repeats the first. It spins a quarter turn per loop while it is over a monster.
constexpr int kSight = 32, kSightSteps = 8;

void PaintSight(cairo_t* cr, int pattern) {
  const double c = kSight / 2.0;
  const double t = LoopPhase(pattern, kSightSteps);
  const double pulse = std::sin(t * 2 * M_PI);
  cairo_save(cr);
  cairo_translate(cr, c, c);
  cairo_rotate(cr, t * M_PI / 2);
  const double r = 10.5 + pulse * 0.8;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_set_line_width(cr, pass == 0 ? 3.6 : 1.6);
    if (pass == 0)
      cairo_set_source_rgba(cr, 0.02, 0.02, 0.04, 0.55);
    else
      SetColour(cr, Rgb{1.0, 0.55, 0.25});
    for (int q = 0; q < 4; ++q) {
      const double a0 = q * M_PI / 2 + 0.25, a1 = a0 + M_PI / 2 - 0.5;
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, r, a0, a1);
      cairo_stroke(cr);
      cairo_save(cr);
      cairo_rotate(cr, q * M_PI / 2);
      cairo_move_to(cr, r - 3.5, 0);
      cairo_line_to(cr, r + 3.5, 0);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
  cairo_restore(cr);
  cairo_arc(cr, c, c, 1.6, 0, 2 * M_PI);
  SetColour(cr, Rgb{0.05, 0.02, 0.02}, 0.6);
  cairo_fill(cr);
  cairo_arc(cr, c, c, 1.0, 0, 2 * M_PI);
  SetColour(cr, Rgb{1.0, 0.85, 0.5});
  cairo_fill(cr);
}

void PaintLine(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  SetColour(cr, pal::kCyan, 0.22);
  cairo_fill(cr);
}

}  // namespace

void AddHud(Book& book) {
  book.Add("panel", kPanelW, kPanelH, 1, PaintPanel);
  book.Add("face", kFace, kFace, 3, PaintFace);
  book.Add("radar", kRadarW, kRadarH, kSweepSteps, PaintRadar);
  book.Add("radar_pixel", 5, 5, 1, PaintRadarPixel);
  book.Add("portalFinder", kFinder, kFinder, 1, PaintFinder);
  book.Add("pricel", kSight, kSight, kSightSteps + 1, PaintSight);
  // The crosshair lines are drawn at their own size from the top and left edges.
  book.Add("Height", 1, 600, 1, [](cairo_t* cr, int) { PaintLine(cr, 1, 600); });
  book.Add("Width", 800, 1, 1, [](cairo_t* cr, int) { PaintLine(cr, 800, 1); });
}

}  // namespace art::game

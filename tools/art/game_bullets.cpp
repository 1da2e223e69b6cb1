// Bullets. The player's gun and machine-gun rounds and both monster bullets are drawn
// unrotated, so they are round; the bazooka rocket is turned to its flight and points up.
// Monster bullets loop through all their patterns (drawn at trunc(FramePos)).
#include <cmath>

#include "tools/art/game_families.h"
#include "tools/art/game_paint.h"

namespace art::game {
namespace {

// A round drawn as bright as it can be inside its small square: a saturated halo out to the
// edges and a white-hot core filling most of it, so even the 6-pixel machine-gun round is
// followed on every floor.
void Slug(cairo_t* cr, double size, Rgb glow, Rgb core) {
  const double c = size / 2;
  Ellipse(cr, c, c, c, c);
  SetColour(cr, glow, 0.75);
  cairo_fill(cr);
  Ellipse(cr, c, c, size * 0.34, size * 0.34);
  FillLitBall(cr, c, c, size * 0.36, Rgb{1, 1, 1}, core);
}

constexpr int kRocketW = 10, kRocketH = 24;

void PaintRocket(cairo_t* cr, int) {
  const double c = kRocketW / 2.0;
  // Exhaust flame below the fins.
  cairo_move_to(cr, c - 2.2, 18.5);
  cairo_curve_to(cr, c - 2, 21, c - 0.6, 23, c, 24);
  cairo_curve_to(cr, c + 0.6, 23, c + 2, 21, c + 2.2, 18.5);
  cairo_close_path(cr);
  RadialGlow(cr, c, 20.5, 4.5, Rgb{1.0, 0.8, 0.3}, 0.9);
  FillLinear(cr, 0, 18, Rgb{1, 1, 0.85}, 0, 24, Rgb{1.0, 0.5, 0.1}, 1.0);
  // Fins.
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, c + s * 1.8, 13);
    cairo_line_to(cr, c + s * 4.8, 18.5);
    cairo_line_to(cr, c + s * 1.8, 18);
    cairo_close_path(cr);
    SetColour(cr, Rgb{0.45, 0.12, 0.08});
    cairo_fill(cr);
  }
  // Olive body with a steel band and a red-tipped nose.
  RoundedRect(cr, c - 2.2, 5, 4.4, 14, 1.2);
  FillLinear(cr, c - 2.2, 0, Rgb{0.92, 0.95, 0.72}, c + 2.2, 0, Rgb{0.42, 0.45, 0.26});
  cairo_rectangle(cr, c - 2.2, 11, 4.4, 1.4);
  FillLinear(cr, c - 2.2, 0, Rgb{0.9, 0.92, 0.95}, c + 2.2, 0, Rgb{0.3, 0.32, 0.36});
  cairo_move_to(cr, c - 2.2, 5.2);
  cairo_curve_to(cr, c - 2.2, 2.5, c - 1, 0.6, c, 0.3);
  cairo_curve_to(cr, c + 1, 0.6, c + 2.2, 2.5, c + 2.2, 5.2);
  cairo_close_path(cr);
  FillLinear(cr, c - 2.2, 0, Rgb{0.95, 0.3, 0.2}, c + 2.2, 0, Rgb{0.4, 0.05, 0.04});
}

constexpr int kStar = 14, kStarSteps = 6;

// A spinning three-bladed bone star with a sickly green glow.
void PaintKentavrBullet(cairo_t* cr, int pattern) {
  const double c = kStar / 2.0;
  const double turn = LoopPhase(pattern, kStarSteps) * 2 * M_PI / 3;
  RadialGlow(cr, c, c, c, Rgb{0.55, 0.95, 0.45}, 0.45);
  cairo_save(cr);
  cairo_translate(cr, c, c);
  cairo_rotate(cr, turn);
  for (int b = 0; b < 3; ++b) {
    cairo_save(cr);
    cairo_rotate(cr, b * 2 * M_PI / 3);
    cairo_move_to(cr, -1.4, 0);
    cairo_curve_to(cr, -1.6, -3, -0.5, -5, 1.8, -6.2);
    cairo_curve_to(cr, 0.8, -4, 1.6, -2, 1.4, 0);
    cairo_close_path(cr);
    FillLinear(cr, -2, 0, pal::kBone, 2, -6, pal::kBoneShade);
    cairo_restore(cr);
  }
  Ellipse(cr, 0, 0, 1.6, 1.6);
  FillLitBall(cr, 0, 0, 1.7, Rgb{0.9, 1, 0.7}, Rgb{0.25, 0.45, 0.1});
  cairo_restore(cr);
}

constexpr int kFireball = 18, kFireballSteps = 6;

void PaintDragonBullet(cairo_t* cr, int pattern) {
  const double c = kFireball / 2.0;
  const double ph = LoopPhase(pattern, kFireballSteps) * 2 * M_PI;
  RadialGlow(cr, c, c, c, pal::kAmberDeep, 0.5);
  // Licking flame tongues around a white-hot core, turning as it flies.
  for (int i = 0; i < 6; ++i) {
    const double a = ph / 3 + i * M_PI / 3;
    const double r = 6.6 + std::sin(ph + i * 2.3) * 1.4;
    cairo_move_to(cr, c + std::cos(a - 0.6) * 2.5, c + std::sin(a - 0.6) * 2.5);
    QuadTo(cr, c + std::cos(a) * (r + 1), c + std::sin(a) * (r + 1), c + std::cos(a + 0.6) * 2.5,
           c + std::sin(a + 0.6) * 2.5);
    cairo_close_path(cr);
  }
  SetColour(cr, Rgb{1.0, 0.45, 0.08}, 0.85);
  cairo_fill(cr);
  Ellipse(cr, c, c, 3.4, 3.4);
  FillLitBall(cr, c, c, 3.6, Rgb{1, 1, 0.85}, Rgb{1.0, 0.55, 0.1});
}

}  // namespace

void AddBullets(Book& book) {
  book.Add("buletGun", 8, 8, 1, [](cairo_t* cr, int) {
    Slug(cr, 8, Rgb{1.0, 0.8, 0.3}, Rgb{1.0, 0.85, 0.4});
  });
  book.Add("buletMashineGun", 6, 6, 1, [](cairo_t* cr, int) {
    Slug(cr, 6, Rgb{1.0, 1.0, 0.5}, Rgb{1.0, 0.95, 0.6});
  });
  book.Add("buletBazuka", kRocketW, kRocketH, 1, PaintRocket);
  book.Add("buletEnemyKentavr", kStar, kStar, kStarSteps, PaintKentavrBullet);
  book.Add("buletEnemyDragon", kFireball, kFireball, kFireballSteps, PaintDragonBullet);
}

}  // namespace art::game

// The hero: a helmeted delver with a lamp and a gun, seen from above, facing up. His walk
// cycle is drawn over positions 0..7 with the last pattern repeating the first, because the
// game shows round(FramePos) over PatternCount - 1 positions.
#include <cmath>

#include "tools/art/game_families.h"
#include "tools/art/game_paint.h"

namespace art::game {
namespace {

constexpr int kSize = 28;
constexpr int kSteps = 8;

void PaintHero(cairo_t* cr, int pattern) {
  const double ph = LoopPhase(pattern, kSteps) * 2 * M_PI;
  const double stride = std::sin(ph) * 3.2;
  const double sway = std::sin(ph) * 0.6;
  const double cx = 14, cy = 15;

  // Boots step out in front of and behind the coat as he walks.
  auto boots = [&](cairo_t* c) {
    Ellipse(c, cx - 3.4, cy + 1.5 - stride * 1.5, 2.2, 3.0);
    Ellipse(c, cx + 3.4, cy + 1.5 + stride * 1.5, 2.2, 3.0);
  };
  auto body = [&](cairo_t* c) {
    boots(c);
    cairo_fill(c);
    Ellipse(c, cx + sway, cy + 1, 9.2, 5.6);
    cairo_fill(c);
    cairo_rectangle(c, cx + 2.6, 1.5, 3.4, 12);
    cairo_fill(c);
  };
  // A pale cyan ring with a dark rim around him, the mark of the one the player moves: found
  // at a glance in a crowd of monsters of his size, and unlike any coin or bonus (those glow
  // warm and are filled). A faint cold light inside lifts him off the dark floor.
  RadialGlow(cr, 14, 14, 13, Rgb{0.55, 0.85, 0.95}, 0.35);
  cairo_arc(cr, 14, 14, 12.9, 0, 2 * M_PI);
  cairo_set_line_width(cr, 2.0);
  cairo_set_source_rgba(cr, 0.0, 0.02, 0.05, 0.85);
  cairo_stroke(cr);
  cairo_arc(cr, 14, 14, 11.7, 0, 2 * M_PI);
  cairo_set_line_width(cr, 1.5);
  cairo_set_source_rgba(cr, 0.72, 1.0, 1.0, 0.95);
  cairo_stroke(cr);
  SoftShape(cr, body, 1.6, 2.0, 2.2, Rgb{0, 0, 0.03}, 0.55);

  // Boots stepping out under the coat.
  boots(cr);
  FillLinear(cr, 0, cy - 4, Rgb{0.30, 0.20, 0.13}, 0, cy + 6, Rgb{0.12, 0.08, 0.05});
  // A teal cloak over the shoulders: nothing else down here wears that colour.
  Ellipse(cr, cx + sway, cy + 1, 9.2, 5.6);
  FillLitBall(cr, cx + sway, cy + 1, 9.4, Rgb{0.30, 0.62, 0.66}, Rgb{0.05, 0.18, 0.22});
  // Steel pauldrons.
  for (double s : {-1.0, 1.0}) {
    Ellipse(cr, cx + sway + s * 6.4, cy, 3.0, 3.4);
    FillLitBall(cr, cx + sway + s * 6.4, cy, 3.4, Rgb{0.92, 0.95, 1.0}, Rgb{0.30, 0.34, 0.42});
  }
  // A strap across the chest.
  cairo_move_to(cr, cx - 7 + sway, cy - 2);
  cairo_line_to(cr, cx + 5 + sway, cy + 5);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 0.18, 0.1, 0.05, 0.9);
  cairo_stroke(cr);

  // Arms reaching forward to the gun.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.6);
  SetColour(cr, Rgb{0.20, 0.42, 0.46});
  cairo_move_to(cr, cx + 6.2 + sway, cy + 1);
  cairo_line_to(cr, cx + 4.8, cy - 5.5);
  cairo_move_to(cr, cx - 6.2 + sway, cy + 1);
  cairo_line_to(cr, cx + 2.4, cy - 7.5);
  cairo_stroke(cr);

  // The gun: dark stock and a long steel barrel pointing forward.
  RoundedRect(cr, cx + 2.6, cy - 9, 3.4, 8, 1);
  FillLinear(cr, cx + 2.6, 0, Rgb{0.35, 0.22, 0.12}, cx + 6, 0, Rgb{0.15, 0.09, 0.05});
  cairo_rectangle(cr, cx + 3.4, 1.5, 1.8, 9);
  FillLinear(cr, cx + 3.4, 0, Rgb{0.85, 0.88, 0.95}, cx + 5.2, 0, Rgb{0.25, 0.27, 0.32});
  // Gloves.
  for (auto [hx, hy] : {std::pair{cx + 4.8, cy - 5.3}, std::pair{cx + 2.6, cy - 7.6}}) {
    Ellipse(cr, hx, hy, 1.5, 1.5);
    FillLitBall(cr, hx, hy, 1.6, Rgb{0.55, 0.38, 0.22}, Rgb{0.2, 0.12, 0.06});
  }

  // Helmet with a lamp glowing amber at the front.
  const double hx = cx + sway * 0.5, hy = cy - 0.5;
  RadialGlow(cr, hx, cy - 9, 6, pal::kAmber, 0.35);
  Ellipse(cr, hx, hy, 3.9, 4.2);
  FillLitBall(cr, hx, hy, 4.3, Rgb{0.95, 0.97, 1.0}, Rgb{0.28, 0.33, 0.42});
  cairo_set_line_width(cr, 0.7);
  cairo_set_source_rgba(cr, 0.1, 0.12, 0.16, 0.8);
  Ellipse(cr, hx, hy, 3.9, 4.2);
  cairo_stroke(cr);
  // Crest ridge front to back.
  cairo_move_to(cr, hx, hy - 3.8);
  cairo_line_to(cr, hx, hy + 3.6);
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 0.55, 0.12, 0.08, 0.95);
  cairo_stroke(cr);
  Ellipse(cr, hx, hy - 4.0, 1.5, 1.1);
  FillLitBall(cr, hx, hy - 4.0, 1.6, Rgb{1, 0.97, 0.8}, pal::kAmberDeep);
}

}  // namespace

void AddHero(Book& book) { book.Add("hero", kSize, kSize, kSteps + 1, PaintHero); }

}  // namespace art::game

// Pickups on the floor, told apart by their icons: coins, grenade, ankh of life, healing
// flask, shield, and the two special weapons; plus the gun that the HUD shows. The three
// weapon pictures share one size because the HUD draws them all at the gun's size.
// Animated pickups loop through all their patterns (drawn at trunc(FramePos)).
#include <cmath>

#include "tools/art/game_families.h"
#include "tools/art/game_paint.h"

namespace art::game {
namespace {

// Side of the square cell shared by the five floor pickups; their painters lay out coordinates for
// 28 pixels, so the centre c = kB / 2.0 = 14.
constexpr int kB = 28;
// One cell size for all three weapon pictures; GunBody's coordinates reach x = 39.8 and y = 22,
// just inside 40 by 24.
constexpr int kWeaponW = 40, kWeaponH = 24;
// Each count is passed to Add as the pattern count and also used as the animation period inside
// its painter, so the two stay equal and the last pattern runs back into the first.
constexpr int kGrenadeSteps = 4, kLiveSteps = 8, kHealthSteps = 8;

// A faint pool of warm light that lifts every pickup off the floor.
void PickupHalo(cairo_t* cr, double w, double h, Rgb c, double a) {
  // Save and restore keep the translate and scale from leaking into the caller's drawing.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2 + 2);
  // Stretches the glow into an ellipse as wide as the cell. For a 40 by 24 weapon the scale is
  // 40/24 ≈ 1.67, so the radius h/2 = 12 becomes 20 across; a square pickup gets a scale of 1.
  cairo_scale(cr, w / h, 1);
  RadialGlow(cr, 0, 0, h / 2, c, a);
  cairo_restore(cr);
}

void Coin(cairo_t* cr, double x, double y, double r) {
  // The drop shadow comes first: the same flattened ellipse, moved 0.8 right and 1.1 down and
  // filled in translucent near-black, so the face drawn next covers most of it.
  Ellipse(cr, x + 0.8, y + 1.1, r, r * 0.85);
  cairo_set_source_rgba(cr, 0, 0, 0.02, 0.45);
  cairo_fill(cr);
  Ellipse(cr, x, y, r, r * 0.85);
  FillLitBall(cr, x, y, r, Rgb{1, 0.95, 0.6}, Rgb{0.6, 0.36, 0.05});
  // An inner ring at 0.62 of the radius, stroked thinly to give the coin a raised rim.
  Ellipse(cr, x, y, r * 0.62, r * 0.52);
  cairo_set_line_width(cr, 0.6);
  cairo_set_source_rgba(cr, 0.45, 0.25, 0.02, 0.8);
  cairo_stroke(cr);
}

void PaintMoney(cairo_t* cr, int) {
  PickupHalo(cr, kB, kB, pal::kGold, 0.35);
  // Each row is x, y, radius. Coins are drawn in array order, so later ones overlap earlier ones
  // and the top coin at (14, 8) is drawn last.
  const double coins[7][3] = {{9, 17, 4.2},   {18, 18, 4.2},   {13.5, 20.5, 4.2}, {13.5, 13.5, 4.4},
                              {7.5, 11, 3.6}, {20, 11.5, 3.8}, {14, 8, 4.0}};
  for (auto& c : coins) Coin(cr, c[0], c[1], c[2]);
  // A glint placed on the top coin.
  RadialGlow(cr, 11.5, 6.5, 3, Rgb{1, 1, 0.9}, 0.9);
}

void PaintGrenade(cairo_t* cr, int pattern) {
  PickupHalo(cr, kB, kB, pal::kAmber, 0.25);
  const double c = kB / 2.0;
  SoftShape(
      cr,
      [&](cairo_t* k) {
        // This fill only gives SoftShape the ball's outline, moved down 2 like the ball itself.
        cairo_arc(k, c, c + 2, 8, 0, 2 * M_PI);
        cairo_fill(k);
      },
      1.5, 2, 1.8, Rgb{0, 0, 0.03}, 0.55);
  cairo_arc(cr, c, c + 2, 8, 0, 2 * M_PI);
  FillLitBall(cr, c, c + 2, 8, Rgb{0.62, 0.66, 0.72}, Rgb{0.08, 0.09, 0.11});
  // Cast iron segments.
  cairo_set_line_width(cr, 0.7);
  cairo_set_source_rgba(cr, 0.02, 0.02, 0.03, 0.6);
  // The three vertical seams and the horizontal band are collected as separate subpaths and
  // stroked together once below.
  for (double dx : {-3.5, 0.0, 3.5}) {
    cairo_move_to(cr, c + dx, c - 5.5);
    cairo_curve_to(cr, c + dx * 1.4, c, c + dx * 1.4, c + 4, c + dx, c + 9.6);
  }
  cairo_move_to(cr, c - 7.8, c + 2);
  cairo_line_to(cr, c + 7.8, c + 2);
  cairo_stroke(cr);
  // Neck, fuse and a flickering spark.
  cairo_rectangle(cr, c - 2.5, c - 8, 5, 3);
  FillLinear(cr, c - 2.5, 0, Rgb{0.85, 0.75, 0.45}, c + 2.5, 0, Rgb{0.35, 0.25, 0.1});
  cairo_move_to(cr, c, c - 8);
  cairo_curve_to(cr, c + 1, c - 11, c + 4, c - 10, c + 5, c - 12);
  cairo_set_line_width(cr, 1);
  SetColour(cr, Rgb{0.75, 0.65, 0.45});
  cairo_stroke(cr);
  // Uses the pattern index directly over kGrenadeSteps. Patterns 0..3 give flick values of 0.6,
  // 1.0, 0.6 and 0.2, so the spark's glow radius, 4.5 * flick + 1, runs 3.7, 5.5, 3.7, 1.9.
  const double flick = 0.6 + 0.4 * std::sin(pattern * 2 * M_PI / kGrenadeSteps);
  RadialGlow(cr, c + 5, c - 12, 4.5 * flick + 1, pal::kAmber, 0.95);
  for (int i = 0; i < 4; ++i) {
    // Four sparklets a quarter turn apart, turned a further 0.7 radians each pattern and pushed
    // out to 2 + 1.5 * flick from the fuse tip.
    const double a = i * M_PI / 2 + pattern * 0.7;
    const double d = 2 + 1.5 * flick;
    RadialGlow(cr, c + 5 + std::cos(a) * d, c - 12 + std::sin(a) * d, 1.2, Rgb{1, 1, 0.7}, 0.9);
  }
}

void PaintLive(cairo_t* cr, int pattern) {
  // pulse swings between 0 and 1 once per loop and drives both the halo's strength (0.3 to 0.65)
  // and the glint's size.
  const double pulse = 0.5 + 0.5 * std::sin(LoopPhase(pattern, kLiveSteps) * 2 * M_PI);
  const double c = kB / 2.0;
  RadialGlow(cr, c, c, 13, pal::kGold, 0.3 + 0.35 * pulse);
  auto ankh = [&](cairo_t* k) {
    cairo_new_sub_path(k);
    Ellipse(k, c, 8.5, 3.6, 4.6);
    cairo_rectangle(k, c - 1.7, 12, 3.4, 13);
    cairo_rectangle(k, c - 7.5, 12, 15, 3.2);
  };
  SoftShape(
      cr,
      [&](cairo_t* k) {
        // The whole ankh is stroked at width 2.4, which uses up the path, so the shaft and cross
        // bar are added again to be filled as solid blocks.
        ankh(k);
        cairo_set_line_width(k, 2.4);
        cairo_stroke(k);
        cairo_rectangle(k, c - 1.7, 12, 3.4, 13);
        cairo_rectangle(k, c - 7.5, 12, 15, 3.2);
        cairo_fill(k);
      },
      1.4, 1.8, 1.6, Rgb{0, 0, 0.03}, 0.55);
  // The loop, then the cross bar and shaft.
  Ellipse(cr, c, 8.5, 3.6, 4.6);
  cairo_set_line_width(cr, 2.4);
  SetColour(cr, Rgb{0.95, 0.72, 0.2});
  cairo_stroke(cr);
  RoundedRect(cr, c - 1.7, 12, 3.4, 13, 1);
  RoundedRect(cr, c - 7.5, 12, 15, 3.2, 1);
  FillLinear(cr, c - 7, 10, Rgb{1, 0.92, 0.55}, c + 7, 24, Rgb{0.65, 0.38, 0.05});
  RadialGlow(cr, c - 2.2, 5.5, 2.5 + pulse, Rgb{1, 1, 0.9}, 0.8);
}

void PaintHealth(cairo_t* cr, int pattern) {
  const double ph = LoopPhase(pattern, kHealthSteps);
  const double c = kB / 2.0;
  PickupHalo(cr, kB, kB, Rgb{1, 0.3, 0.3}, 0.3);
  auto flask = [&](cairo_t* k) {
    cairo_new_sub_path(k);
    // A round body of radius 8 with a neck rectangle on top. The same path serves the shadow, the
    // glass fill and the outline.
    cairo_arc(k, c, 17.5, 8, 0, 2 * M_PI);
    cairo_rectangle(k, c - 2.8, 4, 5.6, 8);
  };
  SoftShape(
      cr,
      [&](cairo_t* k) {
        flask(k);
        cairo_fill(k);
      },
      1.5, 2, 1.8, Rgb{0, 0, 0.03}, 0.55);
  // Glass, the red draught inside, bubbles rising, a cork.
  flask(cr);
  cairo_set_source_rgba(cr, 0.75, 0.85, 0.95, 0.35);
  cairo_fill(cr);
  cairo_save(cr);
  // Clips to radius 7, one pixel inside the glass, so the liquid and bubbles stay within the
  // outline.
  cairo_arc(cr, c, 17.5, 7, 0, 2 * M_PI);
  cairo_clip(cr);
  // The liquid is everything below a surface line at y 13.5 that bobs by up to 0.5 each loop; the
  // clip trims this rectangle to the flask.
  cairo_rectangle(cr, 0, 13.5 + std::sin(ph * 2 * M_PI) * 0.5, kB, kB);
  FillLitBall(cr, c, 18, 8, Rgb{1.0, 0.35, 0.3}, Rgb{0.45, 0.02, 0.04});
  for (int i = 0; i < 3; ++i) {
    // Three bubbles a third of a loop apart rise from y 23 to y 14 and fade as they go. With ph at
    // 0.25, bubble 2 has a life of 0.917, sits at y ≈ 14.75 and has an alpha of about 0.07.
    const double life = std::fmod(ph + i / 3.0, 1.0);
    const double bx = c - 3 + i * 3, by = 23 - life * 9;
    cairo_arc(cr, bx, by, 0.9, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.8, 0.8, 0.8 * (1 - life));
    cairo_fill(cr);
  }
  // Drops the clip before the outline, so the stroke is not cut off at radius 7.
  cairo_restore(cr);
  // The path is built again because the earlier fill consumed it.
  flask(cr);
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 0.85, 0.92, 1, 0.8);
  cairo_stroke(cr);
  Ellipse(cr, c - 3.5, 14.5, 1.4, 2.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  RoundedRect(cr, c - 2.3, 2, 4.6, 3.5, 0.8);
  FillLinear(cr, 0, 2, Rgb{0.75, 0.55, 0.35}, 0, 5.5, Rgb{0.4, 0.25, 0.12});
  // A bright cross on the flask.
  cairo_rectangle(cr, c - 0.9, 15, 1.8, 5.6);
  cairo_rectangle(cr, c - 2.8, 16.9, 5.6, 1.8);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
}

void PaintArmor(cairo_t* cr, int) {
  const double c = kB / 2.0;
  PickupHalo(cr, kB, kB, pal::kCyan, 0.25);
  auto shield = [&](cairo_t* k) {
    cairo_move_to(k, c, 2.5);
    cairo_curve_to(k, c + 5, 4.5, c + 9, 4, c + 10, 3.5);
    cairo_curve_to(k, c + 10.5, 14, c + 7, 21, c, 25.5);
    cairo_curve_to(k, c - 7, 21, c - 10.5, 14, c - 10, 3.5);
    cairo_curve_to(k, c - 9, 4, c - 5, 4.5, c, 2.5);
    cairo_close_path(k);
  };
  SoftShape(
      cr,
      [&](cairo_t* k) {
        shield(k);
        cairo_fill(k);
      },
      1.5, 2, 1.8, Rgb{0, 0, 0.03}, 0.55);
  shield(cr);
  FillLinear(cr, c - 10, 2, Rgb{0.9, 0.94, 1.0}, c + 10, 25, Rgb{0.22, 0.27, 0.36}, 1.0, true);
  cairo_set_line_width(cr, 1.4);
  SetColour(cr, Rgb{0.55, 0.42, 0.2});
  cairo_stroke(cr);
  // A boss in the middle and rivets round the rim.
  cairo_move_to(cr, c, 5);
  cairo_line_to(cr, c, 23);
  cairo_move_to(cr, c - 8.5, 11);
  cairo_line_to(cr, c + 8.5, 11);
  cairo_set_line_width(cr, 1.6);
  cairo_set_source_rgba(cr, 0.2, 0.24, 0.32, 0.7);
  cairo_stroke(cr);
  Ellipse(cr, c, 11, 2.6, 2.6);
  FillLitBall(cr, c, 11, 2.7, Rgb{1, 0.92, 0.6}, Rgb{0.5, 0.3, 0.05});
  // Each rivet is an offset from the centre line (dx) and a y position.
  const double rivets[4][2] = {{-7, 6}, {7, 6}, {-5.5, 17}, {5.5, 17}};
  for (auto& r : rivets) {
    Ellipse(cr, c + r[0], r[1], 0.9, 0.9);
    SetColour(cr, Rgb{0.95, 0.97, 1});
    cairo_fill(cr);
  }
}

// Weapons in side view, muzzle to the right.
void GunBody(cairo_t* cr, int kind) {
  const Rgb steelHi{0.86, 0.9, 0.96}, steelLo{0.2, 0.22, 0.27};
  const Rgb woodHi{0.66, 0.42, 0.22}, woodLo{0.25, 0.13, 0.06};
  // Any kind other than 0 or 1 falls through to the bazooka branch.
  if (kind == 0) {  // pistol-carbine
    cairo_move_to(cr, 6, 11);
    cairo_line_to(cr, 15, 10);
    cairo_line_to(cr, 16, 19);
    cairo_line_to(cr, 11, 21);
    cairo_close_path(cr);
    FillLinear(cr, 6, 10, woodHi, 16, 21, woodLo);
    RoundedRect(cr, 12, 7, 16, 5, 1);
    FillLinear(cr, 0, 7, steelHi, 0, 12, steelLo);
    cairo_rectangle(cr, 27, 8, 8, 2.6);
    FillLinear(cr, 0, 8, steelHi, 0, 10.6, steelLo);
    cairo_move_to(cr, 17, 12);
    cairo_curve_to(cr, 17, 16, 21, 16, 21, 12);
    cairo_set_line_width(cr, 1);
    SetColour(cr, steelLo);
    cairo_stroke(cr);
  } else if (kind == 1) {  // machine gun with drum magazine
    cairo_move_to(cr, 1, 9);
    cairo_line_to(cr, 9, 9);
    cairo_line_to(cr, 9, 14);
    cairo_line_to(cr, 2, 17);
    cairo_close_path(cr);
    FillLinear(cr, 1, 9, woodHi, 9, 17, woodLo);
    RoundedRect(cr, 8, 7, 16, 6.5, 1);
    FillLinear(cr, 0, 7, steelHi, 0, 13.5, steelLo);
    cairo_rectangle(cr, 23, 8, 15, 3);
    FillLinear(cr, 0, 8, steelHi, 0, 11, steelLo);
    // Four cooling slots across the barrel, at x 25, 28.2, 31.4 and 34.6, filled together in dark
    // grey.
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, 25 + i * 3.2, 7.2, 1.2, 4.6);
    }
    SetColour(cr, Rgb{0.1, 0.1, 0.12});
    cairo_fill(cr);
    cairo_arc(cr, 16, 17, 5, 0, 2 * M_PI);
    FillLitBall(cr, 16, 17, 5, Rgb{0.7, 0.72, 0.5}, Rgb{0.15, 0.16, 0.1});
    cairo_rectangle(cr, 12, 13, 3, 7);
    FillLinear(cr, 12, 0, woodHi, 15, 0, woodLo);
  } else {  // bazooka tube with a rocket peeking out
    RoundedRect(cr, 2, 7, 34, 8, 2);
    FillLinear(cr, 0, 7, Rgb{0.62, 0.66, 0.42}, 0, 15, Rgb{0.18, 0.2, 0.1});
    cairo_rectangle(cr, 1, 6, 3, 10);
    cairo_rectangle(cr, 34, 6, 3, 10);
    FillLinear(cr, 0, 6, steelHi, 0, 16, steelLo);
    // The red rocket nose pokes out past the tube's end at x 37 and reaches 39.8.
    cairo_move_to(cr, 37, 8.5);
    cairo_curve_to(cr, 39.5, 9, 39.8, 10.5, 39.8, 11);
    cairo_curve_to(cr, 39.8, 11.5, 39.5, 13, 37, 13.5);
    cairo_close_path(cr);
    SetColour(cr, Rgb{0.9, 0.25, 0.15});
    cairo_fill(cr);
    cairo_rectangle(cr, 15, 15, 3, 6);
    cairo_rectangle(cr, 22, 15, 3, 5);
    FillLinear(cr, 15, 0, woodHi, 25, 0, woodLo);
    cairo_rectangle(cr, 19, 3.5, 5, 3.5);
    FillLinear(cr, 0, 3.5, steelHi, 0, 7, steelLo);
  }
}

void PaintWeapon(cairo_t* cr, int kind, bool pickup) {
  // The halo marks floor pickups; the HUD gun is drawn with pickup set to false and gets none.
  if (pickup) PickupHalo(cr, kWeaponW, kWeaponH, pal::kAmber, 0.35);
  SoftShape(
      cr,
      [&](cairo_t* k) {
        // GunBody fills and strokes many paths itself, so it is rendered into a group and painted
        // whole, which gives SoftShape the complete gun as its shape.
        cairo_push_group(k);
        GunBody(k, kind);
        cairo_pop_group_to_source(k);
        cairo_paint(k);
      },
      1.2, 1.6, 1.4, Rgb{0, 0, 0.03}, 0.6);
  // The gun itself is drawn over the softened copy.
  GunBody(cr, kind);
}

}  // namespace

void AddBonuses(Book& book) {
  // Each name is what the game asks for, and names must be unique ignoring case. Painters of
  // single-pattern pictures ignore the pattern index.
  book.Add("bMoney", kB, kB, 1, PaintMoney);
  book.Add("bGrenade", kB, kB, kGrenadeSteps, PaintGrenade);
  book.Add("bLive", kB, kB, kLiveSteps, PaintLive);
  book.Add("bHelth", kB, kB, kHealthSteps, PaintHealth);
  book.Add("bArmor", kB, kB, 1, PaintArmor);
  // Each weapon lambda fixes the kind: 1 is the drum-fed machine gun, 2 is the bazooka, and bGun
  // uses 0 with no halo.
  book.Add("bMashineGun", kWeaponW, kWeaponH, 1, [](cairo_t* cr, int) { PaintWeapon(cr, 1, true); });
  book.Add("bBazuka", kWeaponW, kWeaponH, 1, [](cairo_t* cr, int) { PaintWeapon(cr, 2, true); });
  book.Add("bGun", kWeaponW, kWeaponH, 1, [](cairo_t* cr, int) { PaintWeapon(cr, 0, false); });
}

}  // namespace art::game

// The four walking monsters, seen from above and facing up: the sandy spotted hound "pesik",
// the moss-crowned walking tree "derevo", the ash-grey centaur archer "kentavr" and the
// black-violet spider with its red mark. Each walk cycle spans positions 0..N-1 and repeats
// its first pattern last, since the monsters are drawn at round(FramePos) over
// PatternCount - 1 positions.
#include <cmath>

#include "tools/art/game_families.h"
#include "tools/art/game_paint.h"

namespace art::game {
namespace {

constexpr int kSteps = 8;

// Turns a pattern number into an angle by scaling the loop phase by 2π. Every sin and cos offset
// in the four painters is built on it, so the gaits line up at the ends of the loop.
double Phase(int pattern) { return LoopPhase(pattern, kSteps) * 2 * M_PI; }

// The glow is laid down first, at three times the eye's radius, so the lit ball sits on top of it.
// The colour c is both the glow's tint and the ball's shaded side, against a near-white highlight.
void Eye(cairo_t* cr, double x, double y, double r, Rgb c) {
  RadialGlow(cr, x, y, r * 3, c, 0.45);
  Ellipse(cr, x, y, r, r);
  FillLitBall(cr, x, y, r, Rgb{1, 1, 0.85}, c);
}

// ---- pesik: a lean spotted hound --------------------------------------------------------
constexpr int kPesik = 30;

// Draws on a 30 x 30 canvas, with the body's centre line at x 15 and the snout at the top.
void PaintPesik(cairo_t* cr, int pattern) {
  const double ph = Phase(pattern);
  // The front-left and hind-right legs move by +a, and the other two by -a. Where sin(ph) is 1, a
  // is 3, so the front legs stand at y 14 and 8 and the hind legs at 18 and 24.
  const double a = std::sin(ph) * 3.0;  // diagonal pairs trot together
  const double cx = 15;
  const Rgb fur{0.80, 0.62, 0.32}, furDark{0.36, 0.22, 0.10};
  // With fill false, the lambda only adds the four ellipses to the path, leaving the caller's
  // silhouette to fill them in one go. With fill true, each leg is shaded as soon as its ellipse
  // is added.
  auto legs = [&](cairo_t* c, bool fill) {
    const double pos[4][2] = {{cx - 5.4, 11 + a}, {cx + 5.4, 11 - a}, {cx - 5.0, 21 - a}, {cx + 5.0, 21 + a}};
    for (auto& p : pos) {
      Ellipse(c, p[0], p[1], 1.9, 3.4);
      if (fill) FillLitBall(c, p[0], p[1], 3, fur, furDark);
    }
  };
  // Only builds the tail's path, with its tip swinging by sin(ph + 1) so it lags the base. The
  // caller sets the cap, width and colour and strokes it.
  auto tailPath = [&](cairo_t* c) {
    cairo_move_to(c, cx, 23);
    cairo_curve_to(c, cx + std::sin(ph) * 3, 26, cx - std::sin(ph) * 4, 27.5, cx + std::sin(ph + 1) * 3,
                   29.2);
  };
  // The shadow is built from the same legs, body and head ellipses as the painted dog, so it trots
  // with him. The tail is left out of it.
  SoftShape(
      cr,
      [&](cairo_t* c) {
        legs(c, false);
        Ellipse(c, cx, 16, 5.6, 9);
        Ellipse(c, cx, 6.5, 4.4, 4.6);
        cairo_fill(c);
      },
      1.5, 2, 2, Rgb{0, 0, 0.03}, 0.55);
  // Legs and tail are painted before the body, so the body path covers the hips and the tail's
  // root.
  legs(cr, true);
  tailPath(cr);
  // The round cap stays set on cr, so the later mane strokes are round-capped too.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, furDark);
  cairo_stroke(cr);
  // Lean body: deep chest behind the head, narrow loins, a bristly mane between them.
  cairo_move_to(cr, cx, 8.5);
  // The outline runs from the neck at y 8.5, widest at the chest near ±6.5, and narrows to the
  // loins at y 22.5 and ±3.2.
  cairo_curve_to(cr, cx + 6.5, 9, cx + 5.5, 17, cx + 3.2, 22.5);
  cairo_curve_to(cr, cx + 2, 24.5, cx - 2, 24.5, cx - 3.2, 22.5);
  cairo_curve_to(cr, cx - 5.5, 17, cx - 6.5, 9, cx, 8.5);
  cairo_close_path(cr);
  FillLitBall(cr, cx, 15, 10, Rgb{0.95, 0.80, 0.48}, Rgb{0.42, 0.28, 0.12});
  // Five bristles start alternately 1.2 px left and right of the centre line and slant in to it
  // 2.5 px lower, stepping down 1.3 px each. All five are stroked together below.
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, cx - 1.2 + (i % 2) * 2.4, 9.5 + i * 1.3);
    cairo_line_to(cr, cx, 12 + i * 1.3);
  }
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 0.28, 0.16, 0.07, 0.85);
  cairo_stroke(cr);
  // Each row is {x offset, y, radius}. Each spot is drawn 0.8 times as tall as it is wide.
  const double spots[4][3] = {{-2.6, 17, 0.9}, {2.4, 15.5, 1.0}, {-1.6, 20.5, 0.8}, {1.9, 19.8, 0.8}};
  for (auto& s : spots) {
    Ellipse(cr, cx + s[0], s[1], s[2], s[2] * 0.8);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.75);
    cairo_fill(cr);
  }
  // Head, ears laid back, snout forward.
  for (double s : {-1.0, 1.0}) {
    // The ears are mirrored by s. Their tips twitch 0.4 px at twice the trot rate because of ph *
    // 2.
    cairo_move_to(cr, cx + s * 2.0, 5);
    cairo_line_to(cr, cx + s * 6.4, 9.5 + std::sin(ph * 2) * 0.4);
    cairo_line_to(cr, cx + s * 2.8, 8.6);
    cairo_close_path(cr);
    SetColour(cr, Rgb{0.30, 0.17, 0.08});
    cairo_fill(cr);
  }
  Ellipse(cr, cx, 6.5, 4.0, 4.2);
  FillLitBall(cr, cx, 6.5, 4.4, Rgb{0.98, 0.84, 0.52}, Rgb{0.45, 0.3, 0.14});
  // The muzzle and the black nose at y 1.0 run up to the canvas's top edge.
  Ellipse(cr, cx, 2.8, 2.2, 2.6);
  FillLitBall(cr, cx, 2.8, 2.6, Rgb{0.7, 0.5, 0.3}, Rgb{0.25, 0.14, 0.07});
  Ellipse(cr, cx, 1.0, 1.0, 0.7);
  SetColour(cr, Rgb{0.05, 0.03, 0.02});
  cairo_fill(cr);
  Eye(cr, cx - 1.9, 5.2, 0.8, Rgb{0.95, 0.25, 0.1});
  Eye(cr, cx + 1.9, 5.2, 0.8, Rgb{0.95, 0.25, 0.1});
}

// ---- derevo: a walking tree -------------------------------------------------------------
constexpr int kDerevo = 42;

// Draws on a 42 x 42 canvas around c = 21. The roots, arms and crown are lambdas, so the shadow
// pass and the painted pass share the same geometry.
void PaintDerevo(cairo_t* cr, int pattern) {
  const double ph = Phase(pattern);
  const double c = kDerevo / 2.0;
  // Roots shuffle in turn.
  auto roots = [&](cairo_t* k, bool paint) {
    for (int i = 0; i < 6; ++i) {
      // The six roots fan around the downward angle π/2, spaced 0.62 rad apart. Root 0 points at
      // about 0.02 rad, nearly right, and root 5 at about 3.12 rad, nearly left. Each root has its
      // own phase offset, so they shuffle out of step.
      const double ang = M_PI / 2 + (i - 2.5) * 0.62 + std::sin(ph + i * 2.1) * 0.12;
      // Roots start at y c + 2 = 23 and are 15.5 to 18.5 px long. A straight-down root therefore
      // ends by y 41.5, inside the canvas.
      const double len = 17 + std::sin(ph + i * 1.3) * 1.5;
      cairo_new_path(k);
      cairo_move_to(k, c, c + 2);
      cairo_curve_to(k, c + std::cos(ang + 0.3) * len * 0.5, c + 2 + std::sin(ang + 0.3) * len * 0.5,
                     c + std::cos(ang - 0.2) * len * 0.8, c + 2 + std::sin(ang - 0.2) * len * 0.8,
                     c + std::cos(ang) * len, c + 2 + std::sin(ang) * len);
      cairo_set_line_cap(k, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(k, 3.2);
      // With paint false no colour is set, so the stroke uses whatever source the caller has set
      // for the silhouette.
      if (paint) SetColour(k, Rgb{0.32, 0.22, 0.13});
      cairo_stroke(k);
    }
  };
  // Branch arms reach forward and sway.
  auto arms = [&](cairo_t* k, bool paint) {
    for (double s : {-1.0, 1.0}) {
      // The right arm's phase is shifted by π, so the two arms sway in opposite directions by up
      // to 2 px.
      const double sw = std::sin(ph + (s > 0 ? M_PI : 0)) * 2.0;
      cairo_new_path(k);
      cairo_move_to(k, c + s * 5, c - 2);
      cairo_curve_to(k, c + s * 12, c - 6, c + s * 15, c - 12 + sw, c + s * 13 + sw * 0.3, c - 18 + sw);
      // The move_to calls start separate sub-paths: one twig from partway up the limb and a
      // two-pronged fork at its tip. All of them are stroked in one call.
      cairo_move_to(k, c + s * 13.5, c - 12 + sw * 0.7);
      cairo_line_to(k, c + s * 18, c - 14 + sw);
      cairo_move_to(k, c + s * 13 + sw * 0.3, c - 18 + sw);
      cairo_line_to(k, c + s * 10, c - 20.5 + sw);
      cairo_move_to(k, c + s * 13 + sw * 0.3, c - 18 + sw);
      cairo_line_to(k, c + s * 15.5, c - 20.5 + sw);
      cairo_set_line_cap(k, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(k, 2.4);
      if (paint) SetColour(k, Rgb{0.38, 0.26, 0.15});
      cairo_stroke(k);
    }
  };
  // The crown is nine clumps on a ring of radius 7.5 ± 0.4 plus a centre disc, all enlarged by
  // grow. It is called with 0 for the shadow and 0.6 for the dark underlay.
  auto crown = [&](cairo_t* k, double grow) {
    for (int i = 0; i < 9; ++i) {
      const double ang = i * 2 * M_PI / 9 + 0.3;
      const double r = 7.5 + std::sin(ph + i) * 0.4;
      Ellipse(k, c + std::cos(ang) * r, c + std::sin(ang) * r, 5.6 + grow, 5.6 + grow);
    }
    Ellipse(k, c, c, 8 + grow, 8 + grow);
  };
  SoftShape(
      cr,
      [&](cairo_t* k) {
        roots(k, false);
        arms(k, false);
        crown(k, 0);
        cairo_fill(k);
      },
      2, 2.5, 2.5, Rgb{0, 0, 0.03}, 0.6);
  roots(cr, true);
  arms(cr, true);
  // The crown: clumps of dark leaves, lit from the top left.
  crown(cr, 0.6);
  SetColour(cr, Rgb{0.07, 0.12, 0.05});
  cairo_fill(cr);
  // This loop repeats crown's angle and radius formulas so the lit clumps land on the dark ones.
  // Change both places together.
  for (int i = 0; i < 9; ++i) {
    const double ang = i * 2 * M_PI / 9 + 0.3;
    const double r = 7.5 + std::sin(ph + i) * 0.4;
    const double x = c + std::cos(ang) * r, y = c + std::sin(ang) * r;
    Ellipse(cr, x, y, 5.6, 5.6);
    // The brightness factor's arguments include no pattern, so a clump's shade does not depend on
    // the frame.
    const double v = 0.85 + 0.3 * Hash01(i, 0, 5);
    FillLitBall(cr, x, y, 5.8, Scale(Rgb{0.45, 0.62, 0.22}, v), Rgb{0.08, 0.16, 0.06});
  }
  Ellipse(cr, c, c, 7.5, 7.5);
  FillLitBall(cr, c, c, 8, Rgb{0.50, 0.66, 0.26}, Rgb{0.12, 0.22, 0.08});
  // Leaf speckles and a few autumn-rust leaves.
  for (int i = 0; i < 26; ++i) {
    // The speckle positions take no pattern argument either. Radii run up to 12 px when Hash01
    // stays below 1.
    const double ang = Hash01(i, 1, 9) * 2 * M_PI, r = Hash01(i, 2, 9) * 12;
    const double x = c + std::cos(ang) * r, y = c + std::sin(ang) * r;
    Ellipse(cr, x, y, 1.0, 0.7);
    // Leaves 0, 7, 14 and 21, four of the 26, are rust-coloured.
    if (i % 7 == 0)
      SetColour(cr, pal::kRust, 0.9);
    else
      SetColour(cr, Rgb{0.62, 0.78, 0.35}, 0.55);
    cairo_fill(cr);
  }
  // Eyes glowing amber out of the foliage, at the front.
  Eye(cr, c - 3.2, c - 8.5, 1.1, pal::kAmber);
  Eye(cr, c + 3.2, c - 8.5, 1.1, pal::kAmber);
}

// ---- kentavr: the ash-grey centaur archer ----------------------------------------------
constexpr int kKentavrW = 38, kKentavrH = 48;

// Draws on a 38 x 48 canvas: the rider and bow at the top, the horse body centred at y 30, and the
// tail down to y 47.5.
void PaintKentavr(cairo_t* cr, int pattern) {
  const double ph = Phase(pattern);
  const double cx = kKentavrW / 2.0;
  // The front legs move by +g and the hind legs by -g, and the right side moves only 0.6 as far.
  // Where sin(ph) is 1, the legs sit at y 25.4, 24.04, 34.6 and 35.96.
  const double g = std::sin(ph) * 3.4;  // gallop: front and hind pairs swing
  const Rgb coatDark{0.22, 0.22, 0.26};
  auto legs = [&](cairo_t* c, bool paint) {
    const double pos[4][2] = {
        {cx - 6.5, 22 + g}, {cx + 6.5, 22 + g * 0.6}, {cx - 6.2, 38 - g}, {cx + 6.2, 38 - g * 0.6}};
    for (auto& p : pos) {
      Ellipse(c, p[0], p[1], 2.0, 3.6);
      if (paint) FillLitBall(c, p[0], p[1], 3.6, Rgb{0.5, 0.5, 0.52}, Rgb{0.12, 0.12, 0.14});
    }
  };
  SoftShape(
      cr,
      [&](cairo_t* c) {
        legs(c, false);
        Ellipse(c, cx, 30, 8, 13);
        Ellipse(c, cx, 14, 8, 4.5);
        cairo_fill(c);
        // The bow's arc is stroked 2 px wide into the silhouette, so the bow casts a shadow too.
        cairo_move_to(c, cx - 10, 9);
        cairo_curve_to(c, cx - 5, 1, cx + 5, 1, cx + 10, 9);
        cairo_set_line_width(c, 2);
        cairo_stroke(c);
      },
      2, 2.5, 2.2, Rgb{0, 0, 0.03}, 0.55);
  legs(cr, true);
  // Tail swishing.
  cairo_move_to(cr, cx, 41);
  cairo_curve_to(cr, cx + std::sin(ph) * 4, 44, cx - std::sin(ph) * 3, 45.5, cx + std::sin(ph + 1.2) * 3.5,
                 47.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3);
  SetColour(cr, Rgb{0.12, 0.10, 0.12});
  cairo_stroke(cr);
  // Horse body, dappled.
  Ellipse(cr, cx, 30, 8, 13);
  FillLitBall(cr, cx, 30, 13, Rgb{0.85, 0.85, 0.87}, coatDark);
  // Seven dapples fall within ±5.5 px of the centre line and 14 px down from y 24.
  for (int i = 0; i < 7; ++i) {
    Ellipse(cr, cx + (Hash01(i, 0, 3) - 0.5) * 11, 24 + Hash01(i, 1, 3) * 14, 1.3, 1.0);
    SetColour(cr, Rgb{0.3, 0.3, 0.34}, 0.45);
    cairo_fill(cr);
  }
  // A crimson saddle cloth where rider meets horse.
  RoundedRect(cr, cx - 6, 19, 12, 7, 2);
  FillLinear(cr, 0, 19, Rgb{0.66, 0.1, 0.1}, 0, 26, Rgb{0.32, 0.04, 0.05});
  // Human torso and arms drawing the bow.
  Ellipse(cr, cx, 14.5, 7.2, 4.4);
  FillLitBall(cr, cx, 14.5, 7.4, pal::kBone, Rgb{0.45, 0.40, 0.33});
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, Rgb{0.78, 0.72, 0.6});
  // The left hand holds the bow at (cx - 7.5, 7.5). The right hand draws the string and bobs 0.6
  // px with the gait.
  cairo_move_to(cr, cx - 6, 14);
  cairo_line_to(cr, cx - 7.5, 7.5);
  cairo_move_to(cr, cx + 6, 14);
  cairo_line_to(cr, cx + 1.5, 10 + std::sin(ph) * 0.6);
  cairo_stroke(cr);
  // The bow: a dark recurve arc with its string and a bone-tipped arrow.
  cairo_move_to(cr, cx - 14, 9.5);
  cairo_curve_to(cr, cx - 8, 2, cx + 8, 2, cx + 14, 9.5);
  cairo_set_line_width(cr, 1.8);
  SetColour(cr, Rgb{0.30, 0.16, 0.08});
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 14, 9.5);
  cairo_line_to(cr, cx + 14, 9.5);
  cairo_set_line_width(cr, 0.5);
  cairo_set_source_rgba(cr, 0.9, 0.9, 0.85, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, 10.5);
  cairo_line_to(cr, cx, 1.5);
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, Rgb{0.55, 0.45, 0.3});
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 1.4, 2.8);
  cairo_line_to(cr, cx, 0.3);
  cairo_line_to(cr, cx + 1.4, 2.8);
  cairo_close_path(cr);
  SetColour(cr, pal::kBone);
  cairo_fill(cr);
  // Head with a dark mane falling back.
  Ellipse(cr, cx, 14.5, 3.2, 3.6);
  FillLitBall(cr, cx, 14.5, 3.6, Rgb{0.25, 0.22, 0.25}, Rgb{0.05, 0.04, 0.06});
  Ellipse(cr, cx, 12.6, 2.4, 2.0);
  FillLitBall(cr, cx, 12.6, 2.4, pal::kBone, pal::kBoneShade);
}

// ---- spider: black-violet with a blood-red mark ----------------------------------------
constexpr int kSpider = 44;

// Draws on a 44 x 44 canvas, with its centre raised to y 21 to leave room for the abdomen below.
void PaintSpider(cairo_t* cr, int pattern) {
  const double ph = Phase(pattern);
  const double cx = kSpider / 2.0, cy = 21;
  auto legs = [&](cairo_t* c, bool paint) {
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 4; ++i) {
        // The swing is 0.22 rad. Even legs on the left share a phase with odd legs on the right,
        // and the other four swing opposite them.
        const double swing = std::sin(ph + (i % 2 == 0 ? 0 : M_PI) + (side > 0 ? M_PI : 0)) * 0.22;
        // Legs 0 to 3 fan from -0.75 to 0.75 rad. Negative angles point up, toward the front,
        // since y grows downward.
        const double base = (-0.75 + i * 0.5) + swing;  // fan from forward to back
        // The hips sit 3.5 px either side of the centre line, at y 20, 21.8, 23.6 and 25.4.
        const double hipX = cx + side * 3.5, hipY = cy - 1 + i * 1.8;
        // The knee sits 10 px out along base and 3 px higher. For left leg 0 at zero swing, the
        // hip (18.5, 20) gives a knee at about (11.2, 10.2).
        const double kneeX = hipX + side * std::cos(base) * 10, kneeY = hipY + std::sin(base) * 10 - 3;
        // The lower segment bends 0.5 rad toward the front for the front two legs and toward the
        // back for the hind two, and runs 9 px. The foot ends 5 px lower, so leg 0 above ends at
        // about (8.3, 6.6).
        const double footX = kneeX + side * std::cos(base + 0.5 * (i < 2 ? -1 : 1)) * 9;
        const double footY = kneeY + std::sin(base + 0.5 * (i < 2 ? -1 : 1)) * 9 + 5;
        cairo_new_path(c);
        cairo_move_to(c, hipX, hipY);
        cairo_line_to(c, kneeX, kneeY);
        cairo_line_to(c, footX, footY);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        // Round joins keep the knee bend from drawing a sharp point.
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(c, 2.0);
        if (paint) SetColour(c, Rgb{0.10, 0.06, 0.12});
        cairo_stroke(c);
        // Only the painted pass adds the red knee joints and a faint highlight along the shin. The
        // silhouette gets just the leg lines.
        if (paint) {
          Ellipse(c, kneeX, kneeY, 1.3, 1.3);
          SetColour(c, Rgb{0.55, 0.08, 0.1});
          cairo_fill(c);
          cairo_move_to(c, kneeX, kneeY);
          cairo_line_to(c, footX, footY);
          cairo_set_line_width(c, 0.6);
          cairo_set_source_rgba(c, 0.6, 0.5, 0.75, 0.5);
          cairo_stroke(c);
        }
      }
  };
  SoftShape(
      cr,
      [&](cairo_t* c) {
        legs(c, false);
        Ellipse(c, cx, cy + 9, 8, 10);
        Ellipse(c, cx, cy - 3, 5.5, 6);
        cairo_fill(c);
      },
      2, 2.5, 2.2, Rgb{0, 0, 0.03}, 0.6);
  legs(cr, true);
  // Abdomen, glossy, with the red hourglass.
  const double breathe = 1 + std::sin(ph * 2) * 0.03;
  Ellipse(cr, cx, cy + 9, 8 * breathe, 10 * breathe);
  FillLitBall(cr, cx, cy + 9, 10, Rgb{0.42, 0.30, 0.55}, Rgb{0.05, 0.03, 0.07});
  // The mark is two triangles from y cy + 4 to cy + 14, meeting at a waist 1.6 px wide at cy + 9.
  cairo_move_to(cr, cx - 3, cy + 4);
  cairo_line_to(cr, cx + 3, cy + 4);
  cairo_line_to(cr, cx + 0.8, cy + 9);
  cairo_line_to(cr, cx + 3, cy + 14);
  cairo_line_to(cr, cx - 3, cy + 14);
  cairo_line_to(cr, cx - 0.8, cy + 9);
  cairo_close_path(cr);
  FillLinear(cr, cx, cy + 4, Rgb{0.95, 0.15, 0.12}, cx, cy + 14, Rgb{0.55, 0.02, 0.04});
  Ellipse(cr, cx - 2.5, cy + 4.5, 2.2, 1.3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
  // Head-body with fangs and a cluster of red eyes.
  Ellipse(cr, cx, cy - 3, 5.5, 6);
  FillLitBall(cr, cx, cy - 3, 6, Rgb{0.38, 0.26, 0.46}, Rgb{0.04, 0.02, 0.05});
  for (double s : {-1.0, 1.0}) {
    // The fangs are mirrored by s and curve inward to tips 0.4 px either side of the centre line
    // at cy - 12.2.
    cairo_move_to(cr, cx + s * 1.6, cy - 8);
    cairo_curve_to(cr, cx + s * 2.6, cy - 10.5, cx + s * 1.2, cy - 12, cx + s * 0.4, cy - 12.2);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, Rgb{0.75, 0.70, 0.62});
    cairo_stroke(cr);
  }
  // Each row is an {x, y} offset from (cx, cy). All four eyes sit on the head, in front of its
  // centre.
  const double eyes[4][2] = {{-1.2, -6.2}, {1.2, -6.2}, {-2.6, -5}, {2.6, -5}};
  for (auto& e : eyes) Eye(cr, cx + e[0], cy + e[1], 0.75, Rgb{1.0, 0.15, 0.1});
}

}  // namespace

// Each monster gets kSteps + 1 patterns, so its last pattern repeats the first. The centaur alone
// is taller than it is wide.
void AddMonsters(Book& book) {
  book.Add("pesik", kPesik, kPesik, kSteps + 1, PaintPesik);
  book.Add("derevo", kDerevo, kDerevo, kSteps + 1, PaintDerevo);
  book.Add("kentavr", kKentavrW, kKentavrH, kSteps + 1, PaintKentavr);
  book.Add("spider", kSpider, kSpider, kSteps + 1, PaintSpider);
}

}  // namespace art::game

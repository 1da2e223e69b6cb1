/*
 * Shared drawing steps for the menu pictures, all working on a cairo context with the coordinates
 * the caller gives. Plaque, PlaqueLabel and PlaqueArrow build the stone buttons, and their lit
 * argument swaps carved, cold colours for amber glow and a gold rim. DarkField sinks a textured
 * recess into a surface. StoneSlab clips masonry to a caller's shape and runs an optional shading
 * callback inside that clip, which is where SlabLight is meant to run, since SlabLight paints
 * without a clip of its own. TorchLight adds warm light and Torch draws a sconce with a flame.
 */
#include "tools/art/menu_style.h"

#include <cmath>

namespace art::menu {

using namespace palette;

// The order matters: shadow and glow go outside the shape first. Then, inside a clip to the shape,
// come the texture, the top-to-foot shade, the warm pool when lit, and the inner bevel. Rim and
// studs are drawn after the clip is dropped.
void Plaque(cairo_t* cr, double x, double y, double w, double h, double radius, std::uint32_t seed,
            bool lit) {
  auto shape = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, radius); };
  cairo_save(cr);
  DropShadow(cr, shape, 1.5, 2.0, 3, 0.7);
  if (lit) Glow(cr, shape, kAmber, 5, 1.1);

  // Stone body.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  StoneStyle stone;
  // A lit plaque's stone is tinted 10% toward amber, while an unlit one is darkened to 85%.
  stone.base = lit ? Mix(kStone, kAmber, 0.10) : Scale(kStone, 0.85);
  stone.contrast = 0.28;
  stone.scale = 16;
  stone.seed = seed;
  // The origin is floored and the size rounded up plus one, so the whole-pixel texture covers a
  // fractional rectangle. For example, x = 2.5 and w = 10.2 give a texture from 2, 12 wide,
  // reaching 14, past the edge at 12.7.
  StoneTexture(cr, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
               static_cast<int>(std::ceil(w)) + 1, static_cast<int>(std::ceil(h)) + 1, stone);
  // Light from above: a lighter top, darker foot.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, lit ? 0.14 : 0.08);
  cairo_pattern_add_color_stop_rgba(shade, 0.5, 0, 0, 0, 0.05);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  if (lit) {
    // Torch light pooled in the middle of the plaque.
    cairo_pattern_t* warm =
        cairo_pattern_create_radial(x + w / 2, y + h * 0.45, 0, x + w / 2, y + h * 0.45, w * 0.55);
    cairo_pattern_add_color_stop_rgba(warm, 0, kAmber.r, kAmber.g, kAmber.b, 0.45);
    cairo_pattern_add_color_stop_rgba(warm, 1, kAmber.r, kAmber.g, kAmber.b, 0.0);
    cairo_set_source(cr, warm);
    cairo_paint(cr);
    cairo_pattern_destroy(warm);
  }
  // Inner bevel of the slab.
  cairo_set_line_width(cr, 2);
  // The bevel runs 4 pixels in, with the radius cut by 3 but kept at least 1: radius 5 gives 2 and
  // radius 7 gives 4.
  RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(1.0, radius - 3));
  cairo_pattern_t* bevel = cairo_pattern_create_linear(x, y, x + w * 0.2, y + h);
  cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 1, 1, 0.16);
  cairo_pattern_add_color_stop_rgba(bevel, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(bevel, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, bevel);
  cairo_stroke(cr);
  cairo_pattern_destroy(bevel);
  // This restore drops the body clip, so the rim stroke is not cut off at the shape's edge.
  cairo_restore(cr);

  // Rim and end studs.
  MetalRim(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius, 3, lit ? kGold : kIron, lit ? 0.95 : 0.35);
  // Studs are 3.2 in radius, or 9% of the height on short plaques: h = 30 gives 2.7.
  const double studR = std::min(3.2, h * 0.09);
  for (double sx : {x + 10.0, x + w - 10.0}) {
    if (lit) {
      Glow(
          cr, [&](cairo_t* c) { cairo_arc(c, sx, y + h / 2, studR + 1, 0, 2 * M_PI); }, kMagicCyan, 4, 1.2);
      Rivet(cr, sx, y + h / 2, studR, kMagicCyan, 1.0);
    } else {
      Rivet(cr, sx, y + h / 2, studR, kIronLight, 0.3);
    }
  }
  cairo_restore(cr);
}

void PlaqueLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool lit,
                 const char* font) {
  cairo_save(cr);
  SetFont(cr, font, size);
  // Centre on the capital height so labels in capitals sit in the middle of the slab.
  const TextSize caps = MeasureText(cr, "H");
  // Dropping the baseline by half the cap height puts the middle of the capitals on cy. A cap
  // ascent of 12, for instance, gives a baseline at cy + 6.
  const double baseline = cy + caps.ascent / 2;
  if (lit) {
    GlowingText(cr, text, cx, baseline, Align::kCentre, kAmberBright, kAmber, 5, 1.4);
  } else {
    CarvedText(cr, text, cx, baseline, Align::kCentre, Mix(kBone, kStoneLight, 0.35));
  }
  cairo_restore(cr);
}

// The tip lies at cx + dir × size / 2 and the base at the opposite side, size × 1.2 tall. With
// size 9 the tip is 4.5 ahead of cx and the base 10.8 high. Unlit, a dark copy up-left and a faint
// light copy down-right frame the face to look carved.
void PlaqueArrow(cairo_t* cr, double cx, double cy, double size, int dir, bool lit) {
  auto tri = [&](cairo_t* c, double ox, double oy) {
    cairo_move_to(c, cx + ox + dir * size * 0.5, cy + oy);
    cairo_line_to(c, cx + ox - dir * size * 0.5, cy + oy - size * 0.6);
    cairo_line_to(c, cx + ox - dir * size * 0.5, cy + oy + size * 0.6);
    cairo_close_path(c);
  };
  cairo_save(cr);
  if (lit) {
    Glow(
        cr, [&](cairo_t* c) { tri(c, 0, 0); }, kAmber, 4, 1.2);
    tri(cr, 0, 0);
    SetColour(cr, kAmberBright);
    cairo_fill(cr);
  } else {
    tri(cr, -1, -1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_fill(cr);
    tri(cr, 1, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    tri(cr, 0, 0);
    SetColour(cr, Mix(kBone, kStoneLight, 0.35));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DarkField(cairo_t* cr, double x, double y, double w, double h, double radius, std::uint32_t seed) {
  cairo_save(cr);
  // The inset is drawn before the clip and the texture, so the texture later covers it at 85%
  // strength.
  Inset(cr, x, y, w, h, radius, kStoneDeep, 4);
  RoundedRect(cr, x, y, w, h, radius);
  cairo_clip(cr);
  // A faint grain so the field reads as stone, kept low so text over it stays clear.
  StoneStyle stone;
  stone.base = Hex(0x1d232c);
  stone.contrast = 0.18;
  stone.scale = 20;
  stone.seed = seed;
  stone.speckle = 0.03;
  // The texture goes through a group so it can be laid at 0.85 alpha, letting the inset beneath
  // show faintly.
  cairo_push_group(cr);
  StoneTexture(cr, static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::ceil(w)) + 1,
               static_cast<int>(std::ceil(h)) + 1, stone);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.85);
  // Deeper shade in the top-left corner of the recess.
  InnerShadow(cr, x, y, w, h, radius, 2.5, 4, 0.9);
  cairo_restore(cr);
}

void StoneSlab(cairo_t* cr, const Shape& slab, SlabShadow shadow, const MasonryStyle& stone, int w, int h,
               const Shape& shade) {
  // The shadow is cast before clipping so it can fall outside the slab. The masonry then fills the
  // whole w × h picture, but only the slab shape shows.
  DropShadow(cr, slab, shadow.dx, shadow.dy, shadow.blur, shadow.alpha);
  cairo_save(cr);
  slab(cr);
  cairo_clip(cr);
  Masonry(cr, 0, 0, w, h, stone);
  if (shade) shade(cr);
  cairo_restore(cr);
}

// Amber at warm alpha starts at r0 and fades to black at dark alpha by r1. Cairo's default pad
// extend keeps that black beyond r1. Nothing is clipped here, so the paint covers whatever clip is
// active.
void SlabLight(cairo_t* cr, double x, double y, double r0, double r1, double warm, double dark) {
  cairo_pattern_t* light = cairo_pattern_create_radial(x, y, r0, x, y, r1);
  cairo_pattern_add_color_stop_rgba(light, 0, kAmber.r, kAmber.g, kAmber.b, warm);
  cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, dark);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
}

// The ADD operator brightens what lies beneath instead of covering it, and only inside the radius.
// strength scales every stop, so strength 1 puts 0.55 alpha at the centre.
void TorchLight(cairo_t* cr, double x, double y, double radius, double strength) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, kAmberBright.r, kAmberBright.g, kAmberBright.b, 0.55 * strength);
  cairo_pattern_add_color_stop_rgba(p, 0.25, kAmber.r, kAmber.g, kAmber.b, 0.30 * strength);
  cairo_pattern_add_color_stop_rgba(p, 0.6, kEmber.r, kEmber.g, kEmber.b, 0.10 * strength);
  cairo_pattern_add_color_stop_rgba(p, 1, kEmber.r, kEmber.g, kEmber.b, 0);
  cairo_save(cr);
  cairo_set_source(cr, p);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

void Torch(cairo_t* cr, double x, double y, double s, std::uint32_t seed) {
  Rng rng(seed);
  cairo_save(cr);
  // After translate and scale, the sconce hangs from y 2 to 40 in local units and the flame rises
  // up to y -30 above the origin, all scaled by s.
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Iron sconce: a bracket on the wall and a cup holding the brand.
  auto sconce = [](cairo_t* c) {
    cairo_move_to(c, -9, 2);
    cairo_line_to(c, 9, 2);
    cairo_line_to(c, 5, 14);
    cairo_line_to(c, -5, 14);
    cairo_close_path(c);
    cairo_rectangle(c, -2.5, 14, 5, 22);
    cairo_rectangle(c, -8, 34, 16, 6);
  };
  DropShadow(cr, sconce, 3, 4, 3, 0.7);
  sconce(cr);
  cairo_pattern_t* iron = cairo_pattern_create_linear(-9, 0, 9, 0);
  cairo_pattern_add_color_stop_rgb(iron, 0, 0.45, 0.47, 0.5);
  cairo_pattern_add_color_stop_rgb(iron, 1, 0.12, 0.12, 0.14);
  cairo_set_source(cr, iron);
  cairo_fill(cr);
  cairo_pattern_destroy(iron);
  // Flame: layered tongues from ember red to a near-white core.
  auto flame = [&](cairo_t* c, double w, double h, double lean) {
    cairo_move_to(c, -w, 2);
    cairo_curve_to(c, -w * 1.2, -h * 0.4, lean - w * 0.3, -h * 0.7, lean, -h);
    cairo_curve_to(c, lean + w * 0.4, -h * 0.6, w * 1.3, -h * 0.35, w, 2);
    cairo_close_path(c);
  };
  // The lean comes from the seeded Rng, in the range -3 to 3. The inner tongues take 0.8, 0.5 and
  // 0.3 of it, so the brighter cores stand more upright.
  const double lean = rng.Range(-3, 3);
  Glow(
      cr, [&](cairo_t* c) { flame(c, 10, 30, lean); }, kAmber, 14, 1.3);
  flame(cr, 8, 30, lean);
  SetColour(cr, kEmber);
  cairo_fill(cr);
  flame(cr, 6, 24, lean * 0.8);
  SetColour(cr, kAmber);
  cairo_fill(cr);
  flame(cr, 3.5, 15, lean * 0.5);
  SetColour(cr, kAmberBright);
  cairo_fill(cr);
  flame(cr, 1.8, 8, lean * 0.3);
  cairo_set_source_rgb(cr, 1, 0.96, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art::menu

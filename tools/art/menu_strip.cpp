// The main-menu strip (six items, each with a lit twin) and the studio's logo.
#include <cmath>

#include "tools/art/menu.h"
#include "tools/art/menu_style.h"

namespace art {

using namespace palette;

namespace {

// The slab is inset 3 pixels at the top and sides but 4 at the foot (kStripH - 7), which leaves
// extra room below for the downward drop shadow.
void StripItem(cairo_t* cr, const std::string& label, std::uint32_t seed, bool lit) {
  using namespace layout;
  // Three pixels of the cell stay free around the slab for its shadow and glow; the normal
  // and lit pictures share the same slab so the highlight lies exactly over it.
  menu::Plaque(cr, 3, 3, kStripW - 6, kStripH - 7, 7, seed, lit);
  // The label centre sits one pixel above the cell's middle, the same lift the bottom buttons use.
  menu::PlaqueLabel(cr, label, kStripW / 2.0, kStripH / 2.0 - 1, 25, lit);
}

// The studio: Emberwright, a small forge of games. Its mark is a bronze medallion with an
// anvil and the flame rising from it, flanked by two short wings.
void Logo(cairo_t* cr, bool active) {
  using namespace layout;
  // r is the medallion radius. The wings reach from r - 4 to r + 11 off centre, so with r = 24 the
  // whole mark spans cx - 35 to cx + 35.
  const double cx = kLogoW / 2.0, cy = kLogoH / 2.0 - 1, r = 24;
  const Rgb metal = active ? kGold : kBronze;
  // shine lifts the highlights. The wing top mixes toward white by 0.2 + 0.3 × shine, which is
  // 0.47 when active and 0.29 when not. The rim highlight uses 0.15 + 0.5 × shine, which is 0.6
  // against 0.3.
  const double shine = active ? 0.9 : 0.3;
  // Each wing's inner edge starts at r - 4, inside the disc, so the medallion painted later covers
  // the join. side mirrors the same five points to the left and right.
  auto wings = [&](cairo_t* c) {
    for (int side : {-1, 1}) {
      cairo_move_to(c, cx + side * (r - 4), cy - 9);
      cairo_line_to(c, cx + side * (r + 11), cy - 5);
      cairo_line_to(c, cx + side * (r + 7), cy);
      cairo_line_to(c, cx + side * (r + 10), cy + 4);
      cairo_line_to(c, cx + side * (r - 4), cy + 8);
      cairo_close_path(c);
    }
  };
  auto disc = [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); };
  // Wings and disc go into one path, so a single shadow falls under the whole mark.
  DropShadow(
      cr,
      [&](cairo_t* c) {
        wings(c);
        disc(c);
      },
      1.5, 2, 2, 0.8);
  // Only the active logo glows, and only around the disc, not the wings.
  if (active) Glow(cr, disc, kAmber, 5, 1.0);
  // Wings.
  wings(cr);
  // The gradient runs from cy - 9 to cy + 8, the top and bottom of the wing shape, so each wing
  // shades fully from light to dark.
  cairo_pattern_t* wp = cairo_pattern_create_linear(0, cy - 9, 0, cy + 8);
  const Rgb wHi = Mix(metal, Hex(0xffffff), 0.2 + 0.3 * shine), wLo = Scale(metal, 0.45);
  cairo_pattern_add_color_stop_rgb(wp, 0, wHi.r, wHi.g, wHi.b);
  cairo_pattern_add_color_stop_rgb(wp, 1, wLo.r, wLo.g, wLo.b);
  cairo_set_source(cr, wp);
  // The path is kept so the same wings get a thin dark outline.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wp);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Medallion face.
  cairo_save(cr);
  disc(cr);
  // From here until the restore, the face, anvil, flame and sparks are clipped to the disc and
  // cannot spill over the rim.
  cairo_clip(cr);
  // The inner circle is offset to (cx - 6, cy - 8), which puts the face's brightest spot up and to
  // the left.
  cairo_pattern_t* face = cairo_pattern_create_radial(cx - 6, cy - 8, 2, cx, cy, r);
  const Rgb fIn = active ? Hex(0x3a2a1c) : Hex(0x262a31), fOut = active ? Hex(0x140c07) : Hex(0x0f1115);
  cairo_pattern_add_color_stop_rgb(face, 0, fIn.r, fIn.g, fIn.b);
  cairo_pattern_add_color_stop_rgb(face, 1, fOut.r, fOut.g, fOut.b);
  cairo_set_source(cr, face);
  cairo_paint(cr);
  cairo_pattern_destroy(face);
  // Anvil.
  auto anvil = [&](cairo_t* c) {
    cairo_move_to(c, cx - 13, cy + 3);
    cairo_line_to(c, cx + 9, cy + 3);
    cairo_curve_to(c, cx + 12, cy + 3, cx + 15, cy + 1, cx + 16, cy - 1);  // horn
    cairo_line_to(c, cx + 9, cy + 7);
    cairo_line_to(c, cx + 5, cy + 7);
    cairo_line_to(c, cx + 7, cy + 13);
    cairo_line_to(c, cx - 9, cy + 13);
    cairo_line_to(c, cx - 7, cy + 7);
    cairo_line_to(c, cx - 13, cy + 7);
    cairo_close_path(c);
  };
  anvil(cr);
  SetColour(cr, active ? Hex(0x7c8590) : Hex(0x4a5058));
  cairo_fill(cr);
  // A pale line half a pixel below the top face reads as its lit edge.
  cairo_move_to(cr, cx - 13, cy + 3.5);
  cairo_line_to(cr, cx + 9, cy + 3.5);
  cairo_set_source_rgba(cr, 1, 1, 1, active ? 0.6 : 0.25);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Flame rising from the anvil's face.
  auto flame = [&](cairo_t* c, double w, double h) {
    cairo_move_to(c, cx - w, cy + 2);
    cairo_curve_to(c, cx - w * 1.3, cy - h * 0.45, cx - w * 0.2, cy - h * 0.6, cx + 1, cy + 2 - h);
    cairo_curve_to(c, cx + w * 0.6, cy - h * 0.55, cx + w * 1.4, cy - h * 0.35, cx + w, cy + 2);
    cairo_close_path(c);
  };
  // The glow uses a tongue one unit wider than the fill, so the halo reaches just past the flame.
  if (active)
    Glow(
        cr, [&](cairo_t* c) { flame(c, 8, 20); }, kAmber, 5, 1.3);
  flame(cr, 7, 20);
  SetColour(cr, active ? kAmber : kEmber, active ? 1.0 : 0.75);
  cairo_fill(cr);
  flame(cr, 4, 13);
  SetColour(cr, active ? kAmberBright : Mix(kEmber, kAmber, 0.4), active ? 1.0 : 0.7);
  cairo_fill(cr);
  if (active) {
    flame(cr, 1.8, 7);
    cairo_set_source_rgb(cr, 1, 0.97, 0.88);
    cairo_fill(cr);
    // Sparks thrown by the hammer.
    Rng rng(77);
    for (int i = 0; i < 6; ++i) {
      const double a = rng.Range(-2.6, -0.5), d = rng.Range(12, 19);
      cairo_arc(cr, cx + std::cos(a) * d, cy + 2 + std::sin(a) * d, 0.9, 0, 2 * M_PI);
      SetColour(cr, kAmberBright);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  // Rim of the medallion.
  cairo_new_path(cr);
  // A 3.5-wide stroke at r - 1.5 covers r - 3.25 to r + 0.25. The dark line at r + 0.3 then traces
  // the rim's outer edge.
  cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * M_PI);
  cairo_pattern_t* rim = cairo_pattern_create_linear(cx - r, cy - r, cx + r * 0.5, cy + r);
  const Rgb hi = Mix(metal, Hex(0xffffff), 0.15 + 0.5 * shine), lo = Scale(metal, 0.4);
  cairo_pattern_add_color_stop_rgb(rim, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(rim, 0.5, metal.r, metal.g, metal.b);
  cairo_pattern_add_color_stop_rgb(rim, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  cairo_arc(cr, cx, cy, r + 0.3, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The studio's initial under the anvil, stamped into the rim's lower arc.
  SetFont(cr, kLabelFont, 8.5);
  cairo_new_path(cr);
  // With r = 24 the baseline is cy + 18.5, inside the lower band of the face.
  TextPath(cr, "EW", cx, cy + r - 5.5, Align::kCentre);
  SetColour(cr, active ? kAmberBright : kBoneDark);
  cairo_fill(cr);
}

}  // namespace

// Each item gives two pictures named item + "_n" and item + "_d", both with the same seed, so the
// lit one matches its stone. The seed starts at 11 and grows by 13 per item: 11, 24, 37, 50, 63
// and 76.
void AddStripPictures(Book& book) {
  using namespace layout;
  struct Item {
    const char* name;
    const char* label;
  };
  const Item items[] = {{"Start Game", "START GAME"},   {"Options", "OPTIONS"},
                        {"High Score", "HIGH SCORE"},   {"Help", "HELP"},
                        {"Visit Web Site", "WEB SITE"}, {"Exit", "EXIT"}};
  std::uint32_t seed = 11;
  for (const Item& item : items) {
    // The label is copied into a std::string that the lambda owns.
    const std::string label = item.label;
    for (bool lit : {false, true}) {
      book.Add(std::string(item.name) + (lit ? "_d" : "_n"), kStripW, kStripH, 1,
               [label, seed, lit](cairo_t* cr, int) { StripItem(cr, label, seed, lit); });
    }
    seed += 13;
  }
  book.Add("kiv_inactiv", kLogoW, kLogoH, 1, [](cairo_t* cr, int) { Logo(cr, false); });
  book.Add("kiv_active", kLogoW, kLogoH, 1, [](cairo_t* cr, int) { Logo(cr, true); });
}

}  // namespace art

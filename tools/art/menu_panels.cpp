// The left panel of the submenu screens and what lies on it: the high-score heading and
// row bars, the frame of the country field and the text cursor bar.
#include <cmath>

#include "tools/art/menu.h"
#include "tools/art/menu_style.h"

namespace art {

using namespace palette;

namespace {

// Panel-relative places of what the screens draw on the panel.
constexpr double kTitleBandH = 38;  // titles are drawn from y 120 (3 below the panel's top)
constexpr double kLedgeY = 396;     // buttons from y 523 (406 in the panel)

void Ornament(cairo_t* cr, double x0, double x1, double y, int dir) {
  // A carved line ending in a diamond stud toward the title.
  const double tip = dir > 0 ? x1 : x0;
  cairo_save(cr);
  for (int pass = 0; pass < 2; ++pass) {
    const double o = pass == 0 ? 1 : 0;
    cairo_move_to(cr, x0 + o, y + o);
    cairo_line_to(cr, x1 + o, y + o);
    cairo_set_line_width(cr, 1.6);
    if (pass == 0)
      cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    else
      SetColour(cr, kBronze, 0.9);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, tip, y - 5);
  cairo_line_to(cr, tip + 5, y);
  cairo_line_to(cr, tip, y + 5);
  cairo_line_to(cr, tip - 5, y);
  cairo_close_path(cr);
  SetColour(cr, kGold);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Panel(cairo_t* cr) {
  using namespace layout;
  const double w = kPanelW, h = kPanelH;
  MasonryStyle m;
  m.stone.base = Hex(0x2f3641);
  m.stone.seed = 4242;
  m.stone.contrast = 0.3;
  m.stone.scale = 18;
  m.blockW = 96;
  m.blockH = 40;
  // Torch light from the upper left, falling off into the lower right.
  menu::StoneSlab(
      cr, [&](cairo_t* c) { RoundedRect(c, 3, 2, w - 7, h - 6, 10); }, {3, 4, 4, 0.8}, m, kPanelW, kPanelH,
      [](cairo_t* c) { menu::SlabLight(c, 60, 40, 10, 520, 0.16, 0.35); });

  // Title band and body, sunk into the slab; texts of the screens lie on them.
  menu::DarkField(cr, 10, 7, w - 21, kTitleBandH - 4, 5, 501);
  menu::DarkField(cr, 10, kTitleBandH + 7, w - 21, kLedgeY - kTitleBandH - 12, 6, 502);
  Ornament(cr, 24, 118, 7 + (kTitleBandH - 4) / 2, 1);
  Ornament(cr, w - 130, w - 36, 7 + (kTitleBandH - 4) / 2, -1);
  // Ledge under the body where the three buttons stand: a bronze strip.
  cairo_save(cr);
  cairo_move_to(cr, 14, kLedgeY - 1);
  cairo_line_to(cr, w - 18, kLedgeY - 1);
  cairo_set_line_width(cr, 2);
  SetColour(cr, kBronze, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);

  MetalRim(cr, 5, 4, w - 11, h - 10, 9, 5, kIron, 0.45);
  for (double x : {12.0, w - 17.0})
    for (double y : {11.0, h - 15.0}) Rivet(cr, x, y, 3.5, kIronLight, 0.5);
  for (double y : {kTitleBandH + 3.0, kLedgeY + 3.0}) {
    Rivet(cr, 12, y, 2.6, kIronLight, 0.4);
    Rivet(cr, w - 17, y, 2.6, kIronLight, 0.4);
  }
}

void TableHead(cairo_t* cr) {
  using namespace layout;
  const double w = kTableW, h = kTableRowH;
  auto bar = [&](cairo_t* c) { RoundedRect(c, 1, 1, w - 3, h - 3, 4); };
  DropShadow(cr, bar, 1, 1.5, 2, 0.7);
  cairo_save(cr);
  bar(cr);
  cairo_clip(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  const Rgb top = Mix(kBronze, kAmber, 0.15), bottom = Scale(kBronze, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  MetalRim(cr, 1.5, 1.5, w - 4, h - 4, 4, 1.5, kGold, 0.6);
  SetFont(cr, kLabelFont, 15);
  const double baseline = h / 2 + MeasureText(cr, "H").ascent / 2;
  const char* labels[] = {"NO.", "NAME", "SCORE"};
  for (int i = 0; i < 3; ++i) {
    CarvedText(cr, labels[i], kTableColumns[i] - kTableX, baseline, Align::kLeft, Hex(0x1a1108));
  }
}

void TableRow(cairo_t* cr) {
  using namespace layout;
  const double w = kTableW, h = kTableRowH;
  menu::DarkField(cr, 1, 1, w - 3, h - 3, 3, 601);
  // Carved column dividers before the name and the score.
  for (int col : {1, 2}) {
    const double x = kTableColumns[col] - kTableX - 9.5;
    cairo_move_to(cr, x, 5);
    cairo_line_to(cr, x, h - 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 1, 5);
    cairo_line_to(cr, x + 1, h - 6);
    SetColour(cr, kBronze, 0.35);
    cairo_stroke(cr);
  }
  // A thin bronze inlay along the bottom edge.
  cairo_move_to(cr, 6, h - 2.5);
  cairo_line_to(cr, w - 8, h - 2.5);
  SetColour(cr, kBronze, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void CountryFrame(cairo_t* cr) {
  using namespace layout;
  // The text starts 3 pixels right of the frame's left edge, so the rim stays thin.
  menu::DarkField(cr, 1.5, 1.5, kCountryW - 3, kCountryH - 3, 3, 701);
  MetalRim(cr, 1, 1, kCountryW - 2, kCountryH - 2, 3.5, 1.6, kBronze, 0.6);
}

// The cursor stands on the text's baseline just after its last letter: a short glowing
// underscore.
constexpr int kPalkaW = 12, kPalkaH = 4;

void Palka(cairo_t* cr) {
  RoundedRect(cr, 0, 0, kPalkaW, kPalkaH, 1.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kPalkaH);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.95, 0.8);
  cairo_pattern_add_color_stop_rgb(p, 1, kAmber.r, kAmber.g, kAmber.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

void AddPanelPictures(Book& book) {
  using namespace layout;
  book.Add("menuPodmenu", kPanelW, kPanelH, 1, [](cairo_t* cr, int) { Panel(cr); });
  book.Add("HighScore_head", kTableW, kTableRowH, 1, [](cairo_t* cr, int) { TableHead(cr); });
  book.Add("HighScore_Table_row", kTableW, kTableRowH, 1, [](cairo_t* cr, int) { TableRow(cr); });
  book.Add("Options_Country", kCountryW, kCountryH, 1, [](cairo_t* cr, int) { CountryFrame(cr); });
  book.Add("palka", kPalkaW, kPalkaH, 1, [](cairo_t* cr, int) { Palka(cr); });
}

}  // namespace art

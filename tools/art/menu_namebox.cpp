// The name box of the game-over screen: a stone frame round a sheet of parchment on which
// the game writes the score and the typed name in black, and the tick of "send result".
#include <cmath>

#include "tools/art/menu.h"
#include "tools/art/menu_style.h"

namespace art {

using namespace palette;

namespace {

using namespace layout;

constexpr double kInk[3] = {0.23, 0.12, 0.07};  // brown ink of the printed captions
// Box-relative places of what the screen draws or hits.
constexpr double kFieldX = kNameFieldX0 - kNameBoxX, kFieldY = kNameFieldY0 - kNameBoxY;
constexpr double kFieldW = kNameFieldX1 - kNameFieldX0 + 1, kFieldH = kNameFieldY1 - kNameFieldY0 + 1;
constexpr double kSendCx = (kSendX0 + kSendX1) / 2.0 - kNameBoxX,
                 kSendCy = (kSendY0 + kSendY1) / 2.0 - kNameBoxY;
constexpr double kSocket = 50;
constexpr double kScoreTop = 210 - kNameBoxY;

void Parchment(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, 4);
  cairo_clip(cr);
  StoneStyle paper;
  paper.base = Hex(0xd8c9a3);
  paper.contrast = 0.12;
  paper.scale = 40;
  paper.seed = 1313;
  paper.speckle = 0.04;
  StoneTexture(cr, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w) + 1, static_cast<int>(h) + 1,
               paper);
  // Edges browned by age and smoke.
  cairo_pattern_t* burn = cairo_pattern_create_radial(x + w / 2, y + h / 2, std::min(w, h) * 0.35, x + w / 2,
                                                      y + h / 2, std::hypot(w, h) * 0.55);
  cairo_pattern_add_color_stop_rgba(burn, 0, 0.4, 0.25, 0.1, 0);
  cairo_pattern_add_color_stop_rgba(burn, 1, 0.35, 0.18, 0.05, 0.55);
  cairo_set_source(cr, burn);
  cairo_paint(cr);
  cairo_pattern_destroy(burn);
  cairo_restore(cr);
}

void NameBox(cairo_t* cr) {
  const double w = kNameBoxW, h = kNameBoxH;
  MasonryStyle m;
  m.stone.base = Hex(0x2c333d);
  m.stone.seed = 1212;
  m.blockW = 92;
  m.blockH = 36;
  menu::StoneSlab(
      cr, [&](cairo_t* c) { RoundedRect(c, 3, 3, w - 8, h - 8, 12); }, {4, 5, 5, 0.85}, m, kNameBoxW,
      kNameBoxH);
  // The parchment reaches from 14 pixels inside the frame; the send socket is 30 in.
  const double px = 16, py = 16, pw = w - 32, ph = h - 32;
  DropShadow(
      cr, [&](cairo_t* c) { RoundedRect(c, px, py, pw, ph, 4); }, 2, 3, 3, 0.8);
  Parchment(cr, px, py, pw, ph);
  MetalRim(cr, 5, 5, w - 12, h - 12, 11, 5, kIron, 0.5);
  for (double x : {12.0, w - 17.0})
    for (double y : {12.0, h - 17.0}) Rivet(cr, x, y, 3.5, kIronLight, 0.5);

  // Captions printed on the parchment.
  cairo_set_source_rgb(cr, kInk[0], kInk[1], kInk[2]);
  SetFont(cr, kTitleFont, 30);
  cairo_new_path(cr);
  // The score itself is printed by the game from y 210, just under this heading.
  TextPath(cr, "A worthy descent", w / 2, kScoreTop - 14, Align::kCentre);
  cairo_set_source_rgb(cr, kBlood.r, kBlood.g, kBlood.b);
  cairo_fill(cr);
  SetFont(cr, kCaptionFont, 14);
  // A flourish between the score and the name.
  const double fy = (kScoreTop + 30 + kFieldY - 28) / 2;
  cairo_move_to(cr, w / 2 - 110, fy);
  cairo_curve_to(cr, w / 2 - 40, fy - 8, w / 2 + 40, fy + 8, w / 2 + 110, fy);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, kInk[0], kInk[1], kInk[2], 0.7);
  cairo_stroke(cr);
  TextPath(cr, "WRITE YOUR NAME", w / 2, kFieldY - 11, Align::kCentre);
  cairo_set_source_rgb(cr, kInk[0], kInk[1], kInk[2]);
  cairo_fill(cr);
  // The name field: a lighter strip ruled at its foot, where the name is written.
  RoundedRect(cr, kFieldX, kFieldY, kFieldW, kFieldH, 3);
  cairo_set_source_rgba(cr, 1, 0.98, 0.9, 0.45);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, kInk[0], kInk[1], kInk[2], 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The send socket: a carved square with a caption beside it.
  Inset(cr, kSendCx - kSocket / 2, kSendCy - kSocket / 2, kSocket, kSocket, 4, Hex(0xb8a680), 3);
  RoundedRect(cr, kSendCx - kSocket / 2, kSendCy - kSocket / 2, kSocket, kSocket, 4);
  cairo_set_source_rgba(cr, kInk[0], kInk[1], kInk[2], 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  SetFont(cr, kCaptionFont, 17);
  cairo_set_source_rgb(cr, kInk[0], kInk[1], kInk[2]);
  TextPath(cr, "SEND MY RESULT", kSendCx + kSocket / 2 + 18, kSendCy - 3, Align::kLeft);
  cairo_fill(cr);
  SetFont(cr, kCaptionFont, 12);
  cairo_set_source_rgba(cr, kInk[0], kInk[1], kInk[2], 0.75);
  TextPath(cr, "TO THE HALL OF THE FALLEN", kSendCx + kSocket / 2 + 18, kSendCy + 14, Align::kLeft);
  cairo_fill(cr);
  SetFont(cr, kCaptionFont, 12);
  TextPath(cr, "ENTER TO CONFIRM", pw + px - 12, ph + py - 10, Align::kRight);
  cairo_fill(cr);
}

// A tick brushed in blood-red ink that overflows the socket a little.
void SendTick(cairo_t* cr) {
  const double cx = kSendCx - (kSendMarkX - kNameBoxX), cy = kSendCy - (kSendMarkY - kNameBoxY);
  auto tick = [&](cairo_t* c) {
    cairo_move_to(c, cx - 22, cy - 2);
    cairo_curve_to(c, cx - 16, cy + 2, cx - 10, cy + 8, cx - 6, cy + 16);
    cairo_curve_to(c, cx + 2, cy - 4, cx + 14, cy - 20, cx + 30, cy - 30);
    cairo_curve_to(c, cx + 14, cy - 14, cx + 2, cy + 6, cx - 5, cy + 24);
    cairo_curve_to(c, cx - 11, cy + 12, cx - 17, cy + 4, cx - 22, cy - 2);
    cairo_close_path(c);
  };
  Glow(cr, tick, kBloodBright, 4, 0.5);
  tick(cr);
  cairo_pattern_t* ink = cairo_pattern_create_linear(cx - 20, cy - 30, cx + 30, cy + 25);
  cairo_pattern_add_color_stop_rgb(ink, 0, kBloodBright.r, kBloodBright.g, kBloodBright.b);
  cairo_pattern_add_color_stop_rgb(ink, 1, kBlood.r * 0.7, kBlood.g * 0.7, kBlood.b * 0.7);
  cairo_set_source(cr, ink);
  cairo_fill(cr);
  cairo_pattern_destroy(ink);
}

}  // namespace

void AddNameBoxPictures(Book& book) {
  book.Add("Enter_Name", kNameBoxW, kNameBoxH, 1, [](cairo_t* cr, int) { NameBox(cr); });
  book.Add("Enter_Name_Send", kSendMarkW, kSendMarkH, 1, [](cairo_t* cr, int) { SendTick(cr); });
}

}  // namespace art

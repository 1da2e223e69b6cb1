// The yes/no prompts: the box shared by the exit prompt and the high-score clear prompt,
// with Yes and No cut into it, their lit states, and the two questions.
#include <cmath>

#include "tools/art/menu.h"
#include "tools/art/menu_style.h"

namespace art {

using namespace palette;

namespace {

using namespace layout;

// Yes and No slabs fill their hit rectangles (inclusive bounds, so one more pixel).
constexpr double kYesNoW = kYesX1 - kYesX0 + 1, kYesNoH = kYesNoY1 - kYesNoY0 + 1;

void YesNo(cairo_t* cr, double x, double y, const char* label, std::uint32_t seed, bool lit) {
  menu::Plaque(cr, x, y, kYesNoW, kYesNoH, 8, seed, lit);
  // The answers are set in the face of the question they answer.
  menu::PlaqueLabel(cr, label, x + kYesNoW / 2, y + kYesNoH / 2 - 1, 30, lit, kCaptionFont);
}

void Box(cairo_t* cr) {
  const double w = kPromptW, h = kPromptH;
  MasonryStyle m;
  m.stone.base = Hex(0x2c333d);
  m.stone.seed = 9001;
  m.stone.contrast = 0.3;
  m.stone.scale = 16;
  m.blockW = 92;
  m.blockH = 36;
  menu::StoneSlab(
      cr, [&](cairo_t* c) { RoundedRect(c, 4, 3, w - 10, h - 10, 12); }, {4, 5, 5, 0.85}, m, kPromptW,
      kPromptH, [&](cairo_t* c) { menu::SlabLight(c, w / 2, h * 0.4, 20, w * 0.7, 0.10, 0.45); });
  // The questions are drawn from y 210 (59 in the box) to y 320; a dark field holds them.
  menu::DarkField(cr, 26, 50, w - 58, 126, 8, 9002);
  MetalRim(cr, 6, 5, w - 14, h - 14, 11, 6, kIron, 0.5);
  MetalRim(cr, 13, 12, w - 28, h - 28, 7, 1.5, kBronze, 0.6);
  for (double x : {14.0, w - 20.0})
    for (double y : {13.0, h - 19.0}) Rivet(cr, x, y, 4, kIronLight, 0.5);
  // A skull keystone over the question.
  const double sx = w / 2 - 3, sy = 29;
  auto skull = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, sx, sy, 11, M_PI * 0.9, M_PI * 2.1);
    cairo_line_to(c, sx + 7, sy + 13);
    cairo_line_to(c, sx - 7, sy + 13);
    cairo_close_path(c);
  };
  DropShadow(cr, skull, 1.5, 2, 2, 0.8);
  skull(cr);
  cairo_pattern_t* bone = cairo_pattern_create_linear(sx - 10, sy - 10, sx + 10, sy + 12);
  cairo_pattern_add_color_stop_rgb(bone, 0, kBone.r, kBone.g, kBone.b);
  cairo_pattern_add_color_stop_rgb(bone, 1, kBoneDark.r, kBoneDark.g, kBoneDark.b);
  cairo_set_source(cr, bone);
  cairo_fill(cr);
  cairo_pattern_destroy(bone);
  cairo_set_source_rgb(cr, 0.08, 0.06, 0.05);
  for (int side : {-1, 1}) {
    cairo_arc(cr, sx + side * 4.5, sy + 1, 3.2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_move_to(cr, sx, sy + 5);
  cairo_line_to(cr, sx - 2, sy + 9);
  cairo_line_to(cr, sx + 2, sy + 9);
  cairo_close_path(cr);
  cairo_fill(cr);
  for (int t = -2; t <= 2; ++t) {
    cairo_rectangle(cr, sx + t * 2.6 - 0.5, sy + 10.5, 1, 2.5);
  }
  cairo_fill(cr);
  // Yes and No in their normal state, exactly where their hit rectangles are.
  YesNo(cr, kYesX0 - kPromptX, kYesNoY0 - kPromptY, "YES", 9101, false);
  YesNo(cr, kNoX0 - kPromptX, kYesNoY0 - kPromptY, "NO", 9102, false);
}

void Question(cairo_t* cr, double w, double h, const char* line1, const char* line2) {
  SetFont(cr, kCaptionFont, 30);
  const double caps = MeasureText(cr, "H").ascent;
  const double gap = 14;
  const double top = (h - (2 * caps + gap)) / 2;
  GlowingText(cr, line1, w / 2, top + caps, Align::kCentre, kBone, kAmber, 6, 0.6);
  SetFont(cr, kCaptionFont, 36);
  const double caps2 = MeasureText(cr, "H").ascent;
  GlowingText(cr, line2, w / 2, top + caps + gap + caps2, Align::kCentre, kAmberBright, kAmber, 7, 0.9);
}

}  // namespace

void AddPromptPictures(Book& book) {
  auto add = [&](const char* name, int w, int h, Painter paint) {
    if (!book.Find(name)) book.Add(name, w, h, 1, std::move(paint));
  };
  add("Exit_Main", kPromptW, kPromptH, [](cairo_t* cr, int) { Box(cr); });
  add("Exit_Main_Word", kExitWordW, kExitWordH,
      [](cairo_t* cr, int) { Question(cr, kExitWordW, kExitWordH, "LEAVE THE", "CATACOMBS?"); });
  // The lit Yes and No: the same slabs as in the box (at the hit rectangles), in light.
  add("Exit_Main_Yes_d", kYesLitW, kYesNoLitH,
      [](cairo_t* cr, int) { YesNo(cr, kYesX0 - kYesLitX, kYesNoY0 - kYesNoLitY, "YES", 9101, true); });
  add("Exit_Main_No_d", kNoLitW, kYesNoLitH,
      [](cairo_t* cr, int) { YesNo(cr, kNoX0 - kNoLitX, kYesNoY0 - kYesNoLitY, "NO", 9102, true); });
}

void AddClearPromptPictures(Book& book) {
  book.Add("HighScore_Clear_Word", kClearWordW, kClearWordH, 1,
           [](cairo_t* cr, int) { Question(cr, kClearWordW, kClearWordH, "ERASE EVERY", "HIGH SCORE?"); });
}

}  // namespace art

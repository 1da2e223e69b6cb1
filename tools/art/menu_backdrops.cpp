// Full-screen pictures: the tiled backdrops of the splash and of the menus, the game's title
// and the game-over screen.
#include <array>
#include <cmath>
#include <vector>

#include "tools/art/menu.h"
#include "tools/art/menu_style.h"

namespace art {

using namespace palette;

namespace {

constexpr int kScreenW = 800, kScreenH = 600;

// Torch light on a seamless tile: each light is also drawn shifted by the tile's size so
// that light cut by one edge goes on at the opposite edge.
void WrappedLight(cairo_t* cr, double x, double y, double radius, double strength) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      menu::TorchLight(cr, x + dx * kScreenW, y + dy * kScreenH, radius, strength);
}

void DarkWall(cairo_t* cr, std::uint32_t seed, Rgb base, double darkness) {
  MasonryStyle m;
  m.stone.base = base;
  m.stone.seed = seed;
  m.stone.contrast = 0.32;
  m.stone.scale = 25;  // divides 800 and 600
  m.stone.seamless = true;
  m.blockW = 100;  // 8 blocks across
  m.blockH = 50;   // 12 courses down, an even number so the offset rows repeat
  m.mortar = 3;
  m.jitter = 0.18;
  m.cracks = 0.12;
  Masonry(cr, 0, 0, kScreenW, kScreenH, m);
  cairo_set_source_rgba(cr, 0, 0, 0, darkness);
  cairo_paint(cr);
}

// Moss creeping along a few mortar joints: soft clusters, wrapped round the tile's sides.
void Moss(cairo_t* cr, std::uint32_t seed, int count) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, kScreenW), y = std::round(rng.Range(0, 12)) * 50;
    const double len = rng.Range(20, 60);
    std::vector<std::array<double, 3>> blobs;
    const int n = rng.Int(8, 18);
    for (int b = 0; b < n; ++b) {
      const double t = rng.Range(-1, 1);
      blobs.push_back({x + t * len, y + rng.Range(-3, 5) + std::abs(t) * rng.Range(0, 4),
                       rng.Range(1.5, 4.5) * (1.2 - std::abs(t) * 0.6)});
    }
    auto shape = [&](cairo_t* c, double grow) {
      for (const auto& [bx, by, r] : blobs)
        for (int dx = -1; dx <= 1; ++dx) {
          cairo_new_sub_path(c);
          cairo_arc(c, bx + dx * kScreenW, by, r + grow, 0, 2 * M_PI);
        }
    };
    Glow(
        cr, [&](cairo_t* c) { shape(c, 1.5); }, kMossDark, 3, 0.8);
    Glow(
        cr, [&](cairo_t* c) { shape(c, -0.5); }, kMoss, 1, 0.55);
  }
}

void MenuBackdrop(cairo_t* cr) {
  DarkWall(cr, 3131, Hex(0x3a4350), 0.5);
  Moss(cr, 3132, 14);
  // The left half is bare on the main menu: the game's name is cut into the wall there
  // between two torches. On the other menu screens the panel covers it.
  const double cx = 254, baseline = 262;
  WrappedLight(cr, 34, 250, 260, 0.75);
  WrappedLight(cr, 474, 250, 260, 0.75);
  WrappedLight(cr, 640, 560, 300, 0.25);  // a faint glow under the menu strip
  SetFont(cr, kTitleFont, 82);
  cairo_new_path(cr);
  // Deep cut: dark interior, lit lower lip, shadowed upper lip.
  TextPath(cr, "Vexhollow", cx + 2, baseline + 2, Align::kCentre);
  cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.25);
  cairo_fill(cr);
  TextPath(cr, "Vexhollow", cx, baseline, Align::kCentre);
  cairo_set_source_rgba(cr, 0.03, 0.03, 0.04, 0.92);
  cairo_fill(cr);
  cairo_save(cr);
  TextPath(cr, "Vexhollow", cx, baseline, Align::kCentre);
  cairo_clip(cr);
  TextPath(cr, "Vexhollow", cx + 2.5, baseline + 3, Align::kCentre);
  cairo_pattern_t* gilt = cairo_pattern_create_linear(0, baseline - 70, 0, baseline + 10);
  cairo_pattern_add_color_stop_rgb(gilt, 0, kAmberBright.r, kAmberBright.g, kAmberBright.b);
  cairo_pattern_add_color_stop_rgb(gilt, 1, kEmber.r, kEmber.g, kEmber.b);
  cairo_set_source(cr, gilt);
  cairo_fill(cr);
  cairo_pattern_destroy(gilt);
  cairo_restore(cr);
  SetFont(cr, kLabelFont, 20);
  CarvedText(cr, "THE CATACOMBS BELOW", cx, baseline + 44, Align::kCentre, Mix(kBone, kStoneLight, 0.4));
  // A carved rule under the subtitle.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * 40, baseline + 62);
    cairo_line_to(cr, cx + side * 150, baseline + 62);
  }
  cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A small gilt lozenge closes the gap between the two halves of the rule.
  cairo_move_to(cr, cx, baseline + 55);
  cairo_line_to(cr, cx + 7, baseline + 62);
  cairo_line_to(cr, cx, baseline + 69);
  cairo_line_to(cr, cx - 7, baseline + 62);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, kAmberBright.r, kAmberBright.g, kAmberBright.b);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  menu::Torch(cr, 34, 215, 1.0, 1);
  menu::Torch(cr, 474, 215, 1.0, 2);
}

void SplashBackdrop(cairo_t* cr) {
  DarkWall(cr, 5151, Hex(0x333b47), 0.62);
  Moss(cr, 5152, 10);
  // Light gathered in the middle of the screen where the title stands, with a cold
  // violet mist at the edges.
  WrappedLight(cr, 400, 300, 380, 0.85);
  WrappedLight(cr, 110, 270, 200, 0.7);
  WrappedLight(cr, 690, 270, 200, 0.7);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      cairo_pattern_t* mist =
          cairo_pattern_create_radial(dx * kScreenW, dy * kScreenH, 0, dx * kScreenW, dy * kScreenH, 330);
      cairo_pattern_add_color_stop_rgba(mist, 0, kMagicViolet.r, kMagicViolet.g, kMagicViolet.b, 0.16);
      cairo_pattern_add_color_stop_rgba(mist, 1, kMagicViolet.r, kMagicViolet.g, kMagicViolet.b, 0);
      cairo_set_source(cr, mist);
      cairo_paint(cr);
      cairo_pattern_destroy(mist);
    }
  }
  // Two torches flank the title (drawn at 150..650 × 250..350 over this backdrop).
  menu::Torch(cr, 110, 290, 1.2, 5);
  menu::Torch(cr, 690, 290, 1.2, 6);
}

void Title(cairo_t* cr) {
  using namespace layout;
  const double cx = kTitleW / 2.0, baseline = 76;
  SetFont(cr, kTitleFont, 92);
  auto text = [&](cairo_t* c) {
    cairo_set_font_face(c, FontFace(kTitleFont));
    cairo_set_font_size(c, 92);
    TextPath(c, "Vexhollow", cx, baseline, Align::kCentre);
  };
  Glow(cr, text, kAmber, 10, 0.9);
  DropShadow(cr, text, 3, 4, 3, 0.9);
  // Dark outline, then a fill of bone warming to amber toward the foot.
  cairo_new_path(cr);
  text(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.08, 0.05, 0.03);
  cairo_stroke(cr);
  text(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline - 66, 0, baseline + 18);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1, 0.96, 0.86);
  cairo_pattern_add_color_stop_rgb(fill, 0.45, kAmberBright.r, kAmberBright.g, kAmberBright.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, kEmber.r, kEmber.g, kEmber.b);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  // Cyan-violet sparks drifting around the letters.
  Rng rng(909);
  for (int i = 0; i < 18; ++i) {
    const double x = rng.Range(30, kTitleW - 30), y = rng.Range(10, kTitleH - 8), r = rng.Range(0.8, 2.0);
    const Rgb c = rng.Uniform() < 0.5 ? kMagicCyan : kMagicViolet;
    Glow(
        cr, [&](cairo_t* m) { cairo_arc(m, x, y, r + 1, 0, 2 * M_PI); }, c, 3, 1.0);
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.9, 1, 1);
    cairo_fill(cr);
  }
}

void Skull(cairo_t* cr, double x, double y, double s, double turn) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  cairo_scale(cr, s, s);
  auto shape = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, 0, 0, 12, M_PI * 0.85, M_PI * 2.15);
    cairo_curve_to(c, 11, 9, 8, 12, 7, 16);
    cairo_line_to(c, -7, 16);
    cairo_curve_to(c, -8, 12, -11, 9, -11, 5);
    cairo_close_path(c);
  };
  DropShadow(cr, shape, 2, 3, 3, 0.8);
  shape(cr);
  cairo_pattern_t* bone = cairo_pattern_create_radial(-4, -5, 1, 0, 2, 18);
  cairo_pattern_add_color_stop_rgb(bone, 0, kBone.r, kBone.g, kBone.b);
  cairo_pattern_add_color_stop_rgb(bone, 1, kBoneDark.r * 0.7, kBoneDark.g * 0.7, kBoneDark.b * 0.7);
  cairo_set_source(cr, bone);
  cairo_fill(cr);
  cairo_pattern_destroy(bone);
  cairo_set_source_rgb(cr, 0.07, 0.05, 0.04);
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, side * 5, 2);
    cairo_scale(cr, 1, 1.2);
    cairo_arc(cr, 0, 0, 3.6, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 0, 7);
  cairo_line_to(cr, -2, 11);
  cairo_line_to(cr, 2, 11);
  cairo_close_path(cr);
  cairo_fill(cr);
  for (int t = -2; t <= 2; ++t) cairo_rectangle(cr, t * 2.8 - 0.6, 13, 1.2, 3);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Bone(cairo_t* cr, double x, double y, double length, double turn) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  auto shape = [&](cairo_t* c) {
    cairo_rectangle(c, -length / 2, -2.5, length, 5);
    for (int end : {-1, 1})
      for (int side : {-1, 1}) {
        cairo_new_sub_path(c);
        cairo_arc(c, end * length / 2, side * 3, 3.6, 0, 2 * M_PI);
      }
  };
  DropShadow(cr, shape, 2, 3, 2, 0.7);
  shape(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetColour(cr, Mix(kBone, kBoneDark, 0.3));
  cairo_fill(cr);
  cairo_restore(cr);
}

void BloodSplash(cairo_t* cr, double x, double y, double size, std::uint32_t seed) {
  Rng rng(seed);
  SetColour(cr, kBlood, 0.85);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, 0.55);  // seen at a slant on the floor
  cairo_arc(cr, 0, 0, size, 0, 2 * M_PI);
  cairo_fill(cr);
  for (int i = 0; i < 14; ++i) {
    const double a = rng.Range(0, 2 * M_PI), d = rng.Range(size * 0.9, size * 1.9),
                 r = rng.Range(1.5, size * 0.22);
    cairo_arc(cr, std::cos(a) * d, std::sin(a) * d, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void GameOver(cairo_t* cr) {
  DarkWall(cr, 7171, Hex(0x2e3540), 0.55);
  // Floor at the foot of the wall.
  cairo_pattern_t* floor = cairo_pattern_create_linear(0, 440, 0, 600);
  cairo_pattern_add_color_stop_rgba(floor, 0, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(floor, 1, 0, 0, 0, 0.7);
  cairo_set_source(cr, floor);
  cairo_paint(cr);
  cairo_pattern_destroy(floor);
  menu::TorchLight(cr, 90, 200, 300, 0.8);
  menu::TorchLight(cr, 710, 200, 300, 0.8);
  menu::TorchLight(cr, 400, 80, 320, 0.35);
  // Heavy vignette.
  cairo_pattern_t* vignette = cairo_pattern_create_radial(400, 280, 180, 400, 300, 560);
  cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.85);
  cairo_set_source(cr, vignette);
  cairo_paint(cr);
  cairo_pattern_destroy(vignette);
  menu::Torch(cr, 90, 170, 1.3, 3);
  menu::Torch(cr, 710, 170, 1.3, 4);
  // Blood and bones at the foot; the name box covers the middle from y 140 to 460.
  BloodSplash(cr, 400, 566, 46, 1);
  BloodSplash(cr, 170, 560, 20, 2);
  BloodSplash(cr, 650, 530, 16, 3);
  Bone(cr, 300, 560, 46, 0.3);
  Bone(cr, 510, 572, 40, -0.5);
  Bone(cr, 580, 548, 34, 1.2);
  Skull(cr, 400, 540, 1.6, -0.1);
  Skull(cr, 110, 520, 1.1, 0.35);
  Skull(cr, 700, 545, 1.0, -0.4);
  // The title, high enough to stay in view above the name box.
  auto title = [](cairo_t* c) {
    cairo_set_font_face(c, FontFace(kLabelFont));
    cairo_set_font_size(c, 100);
    TextPath(c, "Game Over", 400, 106, Align::kCentre);
  };
  Glow(cr, title, kBloodBright, 14, 1.0);
  DropShadow(cr, title, 4, 5, 4, 0.9);
  cairo_new_path(cr);
  title(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.05, 0.01, 0.01);
  cairo_stroke(cr);
  title(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 40, 0, 130);
  cairo_pattern_add_color_stop_rgb(fill, 0, 0.95, 0.35, 0.25);
  cairo_pattern_add_color_stop_rgb(fill, 0.5, kBloodBright.r, kBloodBright.g, kBloodBright.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, kBlood.r * 0.6, kBlood.g * 0.6, kBlood.b * 0.6);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  // Under the name box, between the torches and the bones.
  SetFont(cr, kCaptionFont, 22);
  CarvedText(cr, "THE CATACOMBS KEEP ANOTHER SOUL", 400, 494, Align::kCentre, Mix(kBone, kStoneLight, 0.3));
}

}  // namespace

void AddBackdropPictures(Book& book) {
  using namespace layout;
  book.Add("mySplash_fon", kScreenW, kScreenH, 1, [](cairo_t* cr, int) { SplashBackdrop(cr); });
  book.Add("mySplash", kTitleW, kTitleH, 1, [](cairo_t* cr, int) { Title(cr); });
  book.Add("menu", kScreenW, kScreenH, 1, [](cairo_t* cr, int) { MenuBackdrop(cr); });
  book.Add("gameOver", kScreenW, kScreenH, 1, [](cairo_t* cr, int) { GameOver(cr); });
}

}  // namespace art

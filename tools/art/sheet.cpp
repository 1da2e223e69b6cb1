#include "tools/art/sheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "tools/art/menu.h"
#include "tools/art/pack.h"
#include "tools/art/paint.h"

namespace art {

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A picture the mock-ups draw, or a clear error when the book has none by that name.
const PictureSpec& Need(const Book& book, const std::string& name) {
  const PictureSpec* p = book.Find(name);
  if (!p) throw ArtError("mock-up needs the picture \"" + name + "\", which the book lacks");
  return *p;
}

void SavePng(cairo_surface_t* surface, const std::string& path) {
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw ArtError("cannot write " + path + ": " + cairo_status_to_string(status));
  }
}

void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.30, 0.30, 0.33);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.40, 0.40, 0.43);
  for (int cy = 0; cy * 8 < h; ++cy)
    for (int cx = (cy % 2); cx * 8 < w; cx += 2) cairo_rectangle(cr, x + cx * 8, y + cy * 8, 8, 8);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void WriteContactSheet(const Book& book, const std::string& path) {
  constexpr int kSheetW = 1700, kGap = 6, kLabelH = 16, kMargin = 12;
  struct Entry {
    const PictureSpec* picture;
    Surface image;
    double scale;  // pictures wider than the sheet are shown smaller
    int w, h;      // shown size of the entry (all patterns side by side)
  };
  std::vector<Entry> entries;
  for (const PictureSpec& p : book.Pictures()) {
    Surface image(RenderPicture(p));
    const int framesW = p.patternCount * p.patternWidth + (p.patternCount - 1) * 2;
    const double scale = std::min(1.0, (kSheetW - 2.0 * kMargin) / framesW);
    entries.push_back({&p, std::move(image), scale, static_cast<int>(std::ceil(framesW * scale)),
                       static_cast<int>(std::ceil(p.patternHeight * scale)) + kLabelH});
  }
  // Flow layout, left to right, wrapping to a new line.
  std::vector<std::pair<int, int>> at;
  int x = kMargin, y = kMargin, lineH = 0;
  for (const Entry& e : entries) {
    const int w = std::max(e.w, 120);
    if (x + w > kSheetW - kMargin && x > kMargin) {
      x = kMargin;
      y += lineH + kGap * 2;
      lineH = 0;
    }
    at.emplace_back(x, y);
    x += w + kGap * 3;
    lineH = std::max(lineH, e.h);
  }
  const int sheetH = y + lineH + kMargin;
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetW, sheetH));
  const Context context(cairo_create(sheet.get()));
  cairo_t* cr = context.get();
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_paint(cr);
  SetFont(cr, kPlainFont, 11);
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const PictureSpec& p = *e.picture;
    const auto [ex, ey] = at[i];
    const std::string label = p.name + "  " + std::to_string(p.patternWidth) + "x" + std::to_string(p.patternHeight) +
                              (p.patternCount > 1 ? " x" + std::to_string(p.patternCount) : "");
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.8);
    cairo_move_to(cr, ex, ey + 11);
    cairo_show_text(cr, label.c_str());
    const int perRow = PatternsPerRow(p);
    for (int f = 0; f < p.patternCount; ++f) {
      const double fx = ex + f * (p.patternWidth + 2) * e.scale, fy = ey + kLabelH;
      Checkerboard(cr, fx, fy, p.patternWidth * e.scale, p.patternHeight * e.scale);
      cairo_save(cr);
      cairo_rectangle(cr, fx, fy, p.patternWidth * e.scale, p.patternHeight * e.scale);
      cairo_clip(cr);
      cairo_translate(cr, fx, fy);
      cairo_scale(cr, e.scale, e.scale);
      cairo_set_source_surface(cr, e.image.get(), -(f % perRow) * p.patternWidth, -(f / perRow) * p.patternHeight);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
  SavePng(sheet.get(), path);
}

// ---------------------------------------------------------------------------------------
// Mock-ups of the menu screens

namespace {

class Screen {
 public:
  explicit Screen(const Book& book)
      : book_(book),
        surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600)),
        context_(cairo_create(surface_.get())),
        cr_(context_.get()) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
  }

  cairo_surface_t* Image(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second.get();
    return cache_.emplace(name, Surface(RenderPicture(Need(book_, name)))).first->second.get();
  }

  void Picture(const std::string& name, double x, double y) {
    const PictureSpec& p = Need(book_, name);
    cairo_surface_t* image = Image(name);
    cairo_save(cr_);
    cairo_rectangle(cr_, x, y, p.patternWidth, p.patternHeight);
    cairo_clip(cr_);
    cairo_set_source_surface(cr_, image, x, y);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  void Tiled(const std::string& name) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(Image(name));
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_set_source(cr_, pattern);
    cairo_paint(cr_);
    cairo_pattern_destroy(pattern);
  }

  // The game's canvas text: face "Arial" (Liberation Sans here), size in points at 96 dpi,
  // top-left placement. Returns the advance width.
  double Text(const std::string& text, double x, double y, double points, Rgb colour, bool centred = false) {
    SetFont(cr_, kPlainFont, points * 96.0 / 72.0);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, text.c_str(), &te);
    if (centred) x = 400 - std::round(te.x_advance / 2);
    SetColour(cr_, colour);
    cairo_move_to(cr_, x, y + fe.ascent);
    cairo_show_text(cr_, text.c_str());
    return te.x_advance;
  }

  void Strip() {
    const char* items[] = {"Start Game_n", "Options_n", "High Score_n", "Help_n", "Visit Web Site_n", "Exit_n"};
    for (int i = 0; i < 6; ++i) Picture(items[i], layout::kStripX, layout::kStripY + layout::kStripPitch * i);
  }

  void Submenu() {
    Tiled("menu");
    Strip();
    Picture("kiv_inactiv", 680, 530);
    Picture("menuPodmenu", layout::kPanelX, layout::kPanelY);
  }

  void ExitPrompt(const char* word, double wx, double wy, const char* lit) {
    // Centred on the box picture's own size, as the prompt places it.
    const PictureSpec& box = Need(book_, "Exit_Main");
    Picture("Exit_Main", (800.0 - box.patternWidth) / 2 - 4, (600.0 - box.patternHeight) / 2 - 9);
    if (std::string(lit) == "Exit_Main_Yes_d") Picture(lit, layout::kYesLitX, layout::kYesNoLitY);
    if (std::string(lit) == "Exit_Main_No_d") Picture(lit, layout::kNoLitX, layout::kYesNoLitY);
    Picture(word, wx, wy);
  }

  void Save(const std::string& path) { SavePng(surface_.get(), path); }

 private:
  const Book& book_;
  Surface surface_;
  Context context_;
  cairo_t* cr_;  // context_'s, for brevity
  std::map<std::string, Surface> cache_;
};

constexpr Rgb kGreen{0, 128 / 255.0, 0};
constexpr Rgb kMoneyGreen{192 / 255.0, 220 / 255.0, 192 / 255.0};
constexpr Rgb kBlack{0, 0, 0};

}  // namespace

void WriteMockups(const Book& menu, const std::string& dir) {
  const std::string d = dir + "/";
  {
    Screen s(menu);
    s.Tiled("mySplash_fon");
    s.Picture("mySplash", layout::kTitleX, layout::kTitleY);
    s.Save(d + "splash.png");
  }
  {
    Screen s(menu);
    s.Tiled("menu");
    s.Strip();
    s.Picture("kiv_inactiv", 682, 531);
    s.Picture("Options_d", layout::kStripX, layout::kStripY + layout::kStripPitch);  // second item, lit
    s.Save(d + "main_menu.png");
    s.ExitPrompt("Exit_Main_Word", layout::kExitWordX, layout::kExitWordY, "Exit_Main_Yes_d");
    s.Save(d + "main_menu_exit.png");
  }
  // A help page's frame and its three buttons in their normal state.
  auto helpPage = [&](Screen& s) {
    s.Submenu();
    s.Picture("Help_prev", layout::kButtonX[0], layout::kButtonY);
    // The help screen puts its back button one pixel left of the other screens' ones.
    s.Picture("Help_back_n", layout::kButtonX[1] - 1, layout::kButtonY);
    s.Picture("Help_next", layout::kButtonX[2], layout::kButtonY);
  };
  {
    Screen s(menu);
    helpPage(s);
    s.Picture("Help_Down", layout::kButtonX[2], layout::kButtonY);
    s.Text("GAME OVERVIEW AND OBJECTIVES", 80, 162, 16, kMoneyGreen);
    const char* lines[] = {"The main character is an ordinary human, just like you and",
                           "your neighbor. Everything he knows of this mystic world is",
                           "that it might or might not exist. He hadn't really believed",
                           "in it until Evil penetrated into his house and devilish",
                           "forces have changed his destiny. He was thrown into the very",
                           "heart of underground catacombs with the only thread of hope -",
                           "to get out back to his world having crawled from a portal to",
                           "a portal. Your task is to help him find his way back home",
                           "through malicious monsters. Your armory includes a flak jacket,",
                           "heavy lead bullets and a found by chance catacombs navigator,",
                           "to say nothing about a bit of luck!",
                           "Don't forget to collect all the gold that your see on your",
                           "way in case you happen to get out alive."};
    for (int i = 0; i < 13; ++i) s.Text(lines[i], 40, 190 + 20 * i, 11, kMoneyGreen);
    s.Text("HELP", 218, 120, 20, kGreen);
    s.Save(d + "help_1.png");
  }
  {
    Screen s(menu);
    helpPage(s);
    s.Picture("Help_Up", layout::kButtonX[0], layout::kButtonY);
    s.Picture("kiv_active", 100, 300);
    s.Text("ABOUT", 220, 162, 16, kMoneyGreen);
    s.Text("Vexhollow v.2.0", 231, 290, 12, kMoneyGreen);
    s.Text("(c) 2025 Emberwright Studio", 231, 310, 10, kMoneyGreen);
    s.Text("Published by Emberwright Studio", 231, 330, 10, kMoneyGreen);
    s.Text("www.vexhollow.example", 231, 360, 10, kMoneyGreen);
    s.Text("HELP", 218, 120, 20, kGreen);
    s.Save(d + "help_3.png");
  }
  {
    Screen s(menu);
    s.Submenu();
    s.Picture("Options_Country", layout::kCountryX, layout::kCountryY);
    s.Picture("Options_Back_n", layout::kButtonX[1], layout::kButtonY);
    s.Picture("Help_Back_p", layout::kButtonX[1], layout::kButtonY);
    const double w = s.Text("Atlantis", 269, 343, 18, kMoneyGreen);
    s.Picture("palka", std::floor(w) + 272, 360);
    s.Text("OPTIONS", 195, 120, 20, kGreen);
    s.Text("DISPLAY: WINDOW \\ FULL SCREEN", 62, 255, 18, kMoneyGreen);
    s.Text("WINDOW", 175, 255, 18, kGreen);
    s.Text("MUSIC: ON \\ OFF", 62, 285, 18, kMoneyGreen);
    s.Text("ON", 151, 285, 18, kGreen);
    s.Text("SOUND: ON \\ OFF", 62, 315, 18, kMoneyGreen);
    s.Text("OFF", 219, 315, 18, kGreen);
    s.Text("YOUR COUNTRY:", 62, 345, 18, kMoneyGreen);
    s.Save(d + "options.png");
  }
  for (int prompt = 0; prompt < 2; ++prompt) {
    Screen s(menu);
    s.Submenu();
    s.Picture("HighScore_head", layout::kTableX, layout::kTableHeadY);
    s.Picture("HighScore_Clear_n", layout::kButtonX[0], layout::kButtonY);
    s.Picture("HighScore_View_n", layout::kButtonX[2], layout::kButtonY);
    s.Picture("HighScore_Back_n", layout::kButtonX[1], layout::kButtonY);
    for (int i = 0; i < 10; ++i) {
      s.Picture("HighScore_Table_row", layout::kTableX, layout::kTableRowY + layout::kTableRowPitch * i);
    }
    if (prompt == 0) {
      s.Picture("HighScore_View_d", layout::kButtonX[2], layout::kButtonY);
      s.Text("HIGH SCORE", 170, 120, 20, kGreen);
      for (int i = 0; i < 10; ++i) {
        const double y = layout::kTableRowY + layout::kTableRowPitch * i;
        s.Text(std::to_string(i + 1), layout::kTableColumns[0], y, 19, kGreen);
        s.Text(i == 0 ? "WWWWWWWWWW" : "ANONYMOUS", layout::kTableColumns[1], y, 19, kGreen);
        s.Text(std::to_string(3000 - 300 * i), layout::kTableColumns[2], y, 19, kGreen);
      }
      s.Save(d + "high_score.png");
    } else {
      s.ExitPrompt("HighScore_Clear_Word", layout::kClearWordX, layout::kClearWordY, "Exit_Main_No_d");
      s.Save(d + "high_score_clear.png");
    }
  }
  {
    Screen s(menu);
    s.Picture("gameOver", 0, 0);
    s.Save(d + "game_over.png");
    const PictureSpec& box = Need(menu, "Enter_Name");
    s.Picture("Enter_Name", (800 - box.patternWidth) / 2.0, (600 - box.patternHeight) / 2.0);
    s.Picture("Enter_Name_Send", layout::kSendMarkX, layout::kSendMarkY);
    s.Text("12345", 0, 210, 20, kBlack, true);
    const double w = s.Text("Wanderer", 0, 310, 20, kBlack, true);
    s.Picture("palka", std::nearbyint(w / 2) + 402, 330);
    s.Save(d + "game_over_name.png");
  }
}

}  // namespace art

/*
 * Renders review images from a book of pictures: a contact sheet showing every picture, and
 * mock-ups of menu screens built from those pictures and the layout constants. WriteContactSheet
 * renders each picture, shrinks any that are too wide, flows them into wrapped lines and draws
 * every pattern over a checkerboard. Screen owns an 800 × 600 RGB24 surface, its context and a
 * per-name cache of rendered pictures. WriteMockups builds one Screen per screen and paints it in
 * back-to-front order: backdrop, strip, panel, buttons, then text. Several screens are saved
 * twice, once before an overlay such as a prompt is added and once after.
 */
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

// Lets unique_ptr destroy the surface at scope exit, including when a later step throws.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Destroys the context at scope exit, as SurfaceDeleter does for surfaces.
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A picture the mock-ups draw, or a clear error when the book has none by that name.
const PictureSpec& Need(const Book& book, const std::string& name) {
  // Find returns null for a missing name; this turns that into an ArtError instead of a null
  // dereference.
  const PictureSpec* p = book.Find(name);
  if (!p) throw ArtError("mock-up needs the picture \"" + name + "\", which the book lacks");
  return *p;
}

void SavePng(cairo_surface_t* surface, const std::string& path) { WritePngFile(surface, path); }

// A grey field with lighter 8-pixel squares on alternate cells, each row shifted by one cell, so
// transparent parts of a pattern stand out. For w = 20, row 0 gets squares at 0 and 16; the clip
// trims the second one to 4 pixels.
void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.30, 0.30, 0.33);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.40, 0.40, 0.43);
  for (int cy = 0; cy * 8 < h; ++cy)
    for (int cx = (cy % 2); cx * 8 < w; cx += 2) cairo_rectangle(cr, x + cx * 8, y + cy * 8, 8, 8);
  // All the squares are added to one path and filled in a single call.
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
    // Patterns are laid side by side with 2-pixel gaps: 3 patterns 100 wide give 300 + 4 = 304.
    const int framesW = p.patternCount * p.patternWidth + (p.patternCount - 1) * 2;
    // Scale is capped at 1, so pictures are only ever shrunk. A framesW of 3352 gets (1700 − 24) /
    // 3352 = 0.5.
    const double scale = std::min(1.0, (kSheetW - 2.0 * kMargin) / framesW);
    // The shown height adds the label strip above the patterns.
    entries.push_back({&p, std::move(image), scale, static_cast<int>(std::ceil(framesW * scale)),
                       static_cast<int>(std::ceil(p.patternHeight * scale)) + kLabelH});
  }
  // Flow layout, left to right, wrapping to a new line.
  std::vector<std::pair<int, int>> at;
  int x = kMargin, y = kMargin, lineH = 0;
  for (const Entry& e : entries) {
    // Every slot is at least 120 pixels wide, however narrow the picture.
    const int w = std::max(e.w, 120);
    // A line wraps only when it already holds an entry, so an entry wider than the sheet still
    // gets a line of its own.
    if (x + w > kSheetW - kMargin && x > kMargin) {
      x = kMargin;
      // Lines are 12 pixels apart and entries 18 pixels apart along a line.
      y += lineH + kGap * 2;
      lineH = 0;
    }
    at.emplace_back(x, y);
    x += w + kGap * 3;
    lineH = std::max(lineH, e.h);
  }
  // The sheet's height is only known once the last line has been placed.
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
    const std::string label = p.name + "  " + std::to_string(p.patternWidth) + "x" +
                              std::to_string(p.patternHeight) +
                              (p.patternCount > 1 ? " x" + std::to_string(p.patternCount) : "");
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.8);
    cairo_move_to(cr, ex, ey + 11);
    cairo_show_text(cr, label.c_str());
    // The rendered image holds its patterns in a grid perRow wide.
    const int perRow = PatternsPerRow(p);
    for (int f = 0; f < p.patternCount; ++f) {
      const double fx = ex + f * (p.patternWidth + 2) * e.scale, fy = ey + kLabelH;
      Checkerboard(cr, fx, fy, p.patternWidth * e.scale, p.patternHeight * e.scale);
      // The clip is set in sheet pixels before the scale is applied, so neighbouring patterns in
      // the image do not bleed into this frame.
      cairo_save(cr);
      cairo_rectangle(cr, fx, fy, p.patternWidth * e.scale, p.patternHeight * e.scale);
      cairo_clip(cr);
      cairo_translate(cr, fx, fy);
      cairo_scale(cr, e.scale, e.scale);
      // With perRow 4, f = 5 gives column 1 and row 1, and the source shifts by (−patternWidth,
      // −patternHeight) to bring that pattern to the frame.
      const int column = f % perRow, row = f / perRow;  // patterns fill rows left to right
      cairo_set_source_surface(cr, e.image.get(), -column * p.patternWidth, -row * p.patternHeight);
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
  // The members are declared in the order surface_, context_, cr_, so the context is created on a
  // surface that already exists. It is also destroyed before that surface.
  explicit Screen(const Book& book)
      : book_(book),
        surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600)),
        context_(cairo_create(surface_.get())),
        cr_(context_.get()) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
  }

  // Each picture is rendered at most once per Screen. The map owns the surfaces, and std::map
  // keeps the returned pointers valid when more entries are added.
  cairo_surface_t* Image(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second.get();
    return cache_.emplace(name, Surface(RenderPicture(Need(book_, name)))).first->second.get();
  }

  // Clipping to one pattern shows only the image's top-left pattern.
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

  // The picture repeats from the origin across the whole screen.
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
    // Converts points to pixels at 96 dpi: 12 points become 16 pixels.
    SetFont(cr_, kPlainFont, points * 96.0 / 72.0);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, text.c_str(), &te);
    // Centring ignores x and uses 400, the middle of the 800-wide screen. An advance of 101 gives
    // x = 400 − round(50.5) = 349.
    if (centred) x = 400 - std::round(te.x_advance / 2);
    SetColour(cr_, colour);
    // y is the top of the text line, so the baseline sits one font ascent below it.
    cairo_move_to(cr_, x, y + fe.ascent);
    cairo_show_text(cr_, text.c_str());
    return te.x_advance;
  }

  void Strip() {
    for (int i = 0; i < layout::kStripCount; ++i) {
      Picture(layout::kStripPicture[i], layout::kStripX, layout::StripItemY(i));
    }
  }

  void Picture(const layout::Place& place) { Picture(place.picture, place.x, place.y); }
  double Text(const layout::TextAt& t, Rgb colour) { return Text(t.text, t.x, t.y, t.size, colour); }

  void Submenu() {
    Tiled(layout::kMenuBackdrop);
    Strip();
    Picture(layout::kLogoPicture, layout::kLogoSubmenuX, layout::kLogoSubmenuY);
    Picture(layout::kPanel);
  }

  // `lit` is compared by string with the two lit button pictures; a name that matches neither
  // draws no lit button.
  void ExitPrompt(const char* word, double wx, double wy, const char* lit) {
    // Centred on the box picture's own size, as the prompt places it.
    const PictureSpec& box = Need(book_, layout::kPromptBox);
    // The box is centred on the screen, then moved 4 pixels left and 9 up.
    Picture(layout::kPromptBox, (800.0 - box.patternWidth) / 2 - 4, (600.0 - box.patternHeight) / 2 - 9);
    if (std::string(lit) == layout::kYesLit.picture) Picture(layout::kYesLit);
    if (std::string(lit) == layout::kNoLit.picture) Picture(layout::kNoLit);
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

// Text colours of the game's canvas, given in 0..255 units.
constexpr Rgb kGreen{0, 128 / 255.0, 0};
constexpr Rgb kMoneyGreen{192 / 255.0, 220 / 255.0, 192 / 255.0};
constexpr Rgb kBlack{0, 0, 0};

}  // namespace

void WriteMockups(const Book& menu, const std::string& dir) {
  using namespace layout;
  const std::string d = dir + "/";
  {
    Screen s(menu);
    s.Tiled(kSplashBackdrop);
    s.Picture(kSplashTitle);
    s.Save(d + "splash.png");
  }
  {
    Screen s(menu);
    s.Tiled(kMenuBackdrop);
    s.Strip();
    s.Picture(kLogoPicture, kLogoMenuX, kLogoMenuY);
    s.Picture(kStripLit[kOptions], kStripX, StripItemY(kOptions));  // second item, lit
    s.Save(d + "main_menu.png");
    // The exit prompt is painted over the main menu that was just saved.
    s.ExitPrompt(kExitWord, kExitWordX, kExitWordY, kYesLit.picture);
    s.Save(d + "main_menu_exit.png");
  }
  // A help page's frame and its three buttons in their normal state.
  auto helpPage = [&](Screen& s) {
    s.Submenu();
    s.Picture(kHelpPrev);
    s.Picture(kHelpBack);
    s.Picture(kHelpNext);
  };
  {
    Screen s(menu);
    helpPage(s);
    s.Picture(kHelpNextLit);
    s.Text(kOverviewHeading, kMoneyGreen);
    for (int i = 0; i < 13; ++i) {
      s.Text(kOverviewLines[i], kOverviewX, kOverviewY + kOverviewPitch * i, kOverviewSize, kMoneyGreen);
    }
    s.Text(kHelpTitle, kGreen);
    s.Save(d + "help_1.png");
  }
  {
    Screen s(menu);
    helpPage(s);
    s.Picture(kHelpPrevLit);
    s.Picture(kAboutLogo);
    s.Text(kAboutHeading, kMoneyGreen);
    s.Text(kAboutProduct, kMoneyGreen);
    s.Text(kAboutRights, kAboutX, kAboutRightsY, kAboutSize, kMoneyGreen);
    s.Text(kAboutPublisher, kAboutX, kAboutPublisherY, kAboutSize, kMoneyGreen);
    s.Text("www.vexhollow.example", kAboutX, kAboutWebY, kAboutSize, kMoneyGreen);
    s.Text(kHelpTitle, kGreen);
    s.Save(d + "help_3.png");
  }
  {
    Screen s(menu);
    s.Submenu();
    s.Picture(kCountryFrame);
    s.Picture(kOptionsBack);
    s.Picture(kBackLit);
    const double w = s.Text("Atlantis", kCountryTextX, kCountryTextY, kOptionsTextSize, kMoneyGreen);
    // The cursor starts at the text's whole-pixel advance plus an offset.
    s.Picture(kCursorBar, std::floor(w) + kCountryCursorDX, kCountryCursorY);
    s.Text(kOptionsTitle, kGreen);
    s.Text(kDisplayLabel, kMoneyGreen);
    s.Text(kDisplayWindow, kGreen);
    s.Text(kMusicLabel, kMoneyGreen);
    s.Text(kMusicOn, kGreen);
    s.Text(kSoundLabel, kMoneyGreen);
    s.Text(kSoundOff, kGreen);
    s.Text(kCountryLabel, kMoneyGreen);
    s.Save(d + "options.png");
  }
  // Both passes share the table frame. The second pass puts the clear prompt over an empty table
  // instead of scores.
  for (int prompt = 0; prompt < 2; ++prompt) {
    Screen s(menu);
    s.Submenu();
    s.Picture(kTableHead);
    s.Picture(kHighScoreClear);
    s.Picture(kHighScoreView);
    s.Picture(kHighScoreBack);
    for (int i = 0; i < 10; ++i) s.Picture(kTableRow, kTableX, kTableRowY + kTableRowPitch * i);
    if (prompt == 0) {
      s.Picture(kHighScoreViewLit);
      s.Text(kHighScoreTitle, kGreen);
      for (int i = 0; i < 10; ++i) {
        const double y = kTableRowY + kTableRowPitch * i;
        s.Text(std::to_string(i + 1), kTableColumns[0], y, kTableTextSize, kGreen);
        // The first row shows ten wide letters as a long name. Scores fall by 300 a row, from 3000
        // down to 300.
        s.Text(i == 0 ? "WWWWWWWWWW" : "ANONYMOUS", kTableColumns[1], y, kTableTextSize, kGreen);
        s.Text(std::to_string(3000 - 300 * i), kTableColumns[2], y, kTableTextSize, kGreen);
      }
      s.Save(d + "high_score.png");
    } else {
      s.ExitPrompt(kClearWord, kClearWordX, kClearWordY, kNoLit.picture);
      s.Save(d + "high_score_clear.png");
    }
  }
  {
    Screen s(menu);
    // The plain game-over screen is saved first; the name box is then drawn over it.
    s.Picture(kGameOverPicture);
    s.Save(d + "game_over.png");
    const PictureSpec& box = Need(menu, kNameBox);
    s.Picture(kNameBox, (800 - box.patternWidth) / 2.0, (600 - box.patternHeight) / 2.0);
    s.Picture(kSendMark);
    // With centred set, the x argument is ignored.
    s.Text("12345", 0, kScoreTextY, kGameOverTextSize, kBlack, true);
    const double w = s.Text("Wanderer", 0, kNameTextY, kGameOverTextSize, kBlack, true);
    // The cursor's x comes from half the name's advance, rounded by nearbyint in the current
    // rounding mode, plus kNameCursorDX.
    s.Picture(kCursorBar, std::nearbyint(w / 2) + kNameCursorDX, kNameCursorY);
    s.Save(d + "game_over_name.png");
  }
}

}  // namespace art

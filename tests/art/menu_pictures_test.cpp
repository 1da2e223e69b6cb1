// The shipped menu archive holds every picture the menu screens ask for, in sizes that fit
// the places, hit rectangles and texts of those screens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/art/archive_reader.h"

namespace {

using art_test::Archive;
using art_test::Picture;

// Reads the archive on the first call only; every test after that gets the same object. If the
// read throws, the static stays unset and the next call reads again.
const Archive& Menu() {
  static const Archive archive = art_test::ReadArchive(VEXHOLLOW_MENU_ARCHIVE);
  return archive;
}

// Throws instead of returning null, so that a missing picture fails the test with its name in the
// message rather than by dereferencing null.
const Picture& Get(const std::string& name) {
  const Picture* p = Menu().Find(name);
  if (!p) throw std::runtime_error("menu archive lacks \"" + name + "\"");
  return *p;
}

struct Rect {
  // With inclusive bounds, a 257-wide picture placed at x 0 spans x 0..256.
  double x0, y0, x1, y1;  // inclusive pixel bounds
};

// Screen rectangle covered by a picture placed at (x, y).
Rect At(const Picture& p, double x, double y) {
  // Subtracts one because the bounds are inclusive: a 137x32 button at (236, 336) covers x
  // 236..372 and y 336..367. It uses the pattern size, not the image size, so only one pattern of
  // the picture counts.
  return {x, y, x + p.patternWidth - 1, y + p.patternHeight - 1};
}

// Edges that are equal still count as contained, so a picture exactly the size of its hit
// rectangle passes.
bool Contains(const Rect& outer, const Rect& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

TEST(MenuArchive, HoldsEveryMenuPictureAsOneStillPattern) {
  const char* names[] = {"Start Game_n",
                         "Start Game_d",
                         "Options_n",
                         "Options_d",
                         "High Score_n",
                         "High Score_d",
                         "Help_n",
                         "Help_d",
                         "Visit Web Site_n",
                         "Visit Web Site_d",
                         "Exit_n",
                         "Exit_d",
                         "kiv_inactiv",
                         "kiv_active",
                         "Help_prev",
                         "Help_back_n",
                         "Help_next",
                         "Help_Up",
                         "Help_Back_p",
                         "Help_Down",
                         "Options_Back_n",
                         "HighScore_Clear_n",
                         "HighScore_Clear_d",
                         "HighScore_Back_n",
                         "HighScore_Back_d",
                         "HighScore_View_n",
                         "HighScore_View_d",
                         "menuPodmenu",
                         "HighScore_head",
                         "HighScore_Table_row",
                         "Exit_Main",
                         "Exit_Main_Word",
                         "Exit_Main_Yes_d",
                         "Exit_Main_No_d",
                         "HighScore_Clear_Word",
                         "Enter_Name",
                         "Enter_Name_Send",
                         "Options_Country",
                         "palka",
                         "gameOver",
                         "mySplash_fon",
                         "menu",
                         "mySplash"};
  // The count catches pictures beyond this list, and Get below throws for any listed name the
  // archive lacks, so together they pin the archive to exactly these names.
  EXPECT_EQ(Menu().pictures.size(), std::size(names)) << "the menu archive holds pictures no screen asks for";
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const Picture& p = Get(name);
    // An image as large as its pattern holds a single pattern, so none of these pictures is
    // animated.
    EXPECT_EQ(p.Width(), p.patternWidth);
    EXPECT_EQ(p.Height(), p.patternHeight);
  }
}

TEST(MenuArchive, ButtonsHaveTheSizeOfTheirHitRectangles) {
  struct Group {
    std::vector<std::string> names;
    int w, h;
  };
  // Each group gives the exact pattern size its members must have; gameOver fills the whole
  // 800x600 screen.
  const Group groups[] = {
      {{"Start Game_n", "Start Game_d", "Options_n", "Options_d", "High Score_n", "High Score_d", "Help_n",
        "Help_d", "Visit Web Site_n", "Visit Web Site_d", "Exit_n", "Exit_d"},
       257,
       55},
      {{"kiv_inactiv", "kiv_active"}, 74, 58},
      {{"Help_prev", "Help_back_n", "Help_next", "Help_Up", "Help_Back_p", "Help_Down", "Options_Back_n",
        "HighScore_Clear_n", "HighScore_Clear_d", "HighScore_Back_n", "HighScore_Back_d", "HighScore_View_n",
        "HighScore_View_d"},
       137,
       32},
      {{"gameOver"}, 800, 600},
  };
  for (const Group& g : groups) {
    for (const std::string& name : g.names) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Get(name).patternWidth, g.w);
      EXPECT_EQ(Get(name).patternHeight, g.h);
    }
  }
}

TEST(MenuArchive, PanelsFitTheTextsAndButtonsLaidOverThem) {
  const Picture& panel = Get("menuPodmenu");
  // From (17, 117) to about (491, 562): behind the titles at y 120 and the buttons at y 523..554.
  EXPECT_NEAR(17 + panel.patternWidth, 491, 6);
  // For example, a panel 445 high placed at y 117 ends at 117 + 445 = 562, right on the target;
  // anything within 6 of it passes.
  EXPECT_NEAR(117 + panel.patternHeight, 562, 6);
  // The panel placed at (17, 117) must lie behind the whole button row, x 38..472 and y 523..554.
  EXPECT_TRUE(Contains(At(panel, 17, 117), {38, 523, 472, 554}));

  for (const char* bar : {"HighScore_head", "HighScore_Table_row"}) {
    SCOPED_TRACE(bar);
    const Picture& p = Get(bar);
    EXPECT_NEAR(p.patternWidth, 430, 10);
    EXPECT_GE(p.patternHeight, 24);
    EXPECT_LE(p.patternHeight, 30) << "rows are 30 apart";
    // Placed at x 42, the bar must reach past x 422, which leaves at least 60 pixels for the score
    // column that starts at x 362.
    EXPECT_GE(42 + p.patternWidth, 362 + 60) << "the score column starts at x 362";
  }

  // The country field: its frame holds the click band x 268..467, y 342..370.
  EXPECT_TRUE(Contains(At(Get("Options_Country"), 266, 340), {268, 342, 467, 370}));
  const Picture& palka = Get("palka");
  EXPECT_LE(palka.patternWidth, 16);
  EXPECT_LE(palka.patternHeight, 24);
}

TEST(MenuArchive, PromptBoxFramesTheQuestionsAndBothButtons) {
  const Picture& box = Get("Exit_Main");
  // The box is centred on the 800x600 screen and then moved 4 left and 9 up; a 400x250 box, for
  // example, lands at (196, 166).
  const Rect frame = At(box, (800.0 - box.patternWidth) / 2 - 4, (600.0 - box.patternHeight) / 2 - 9);
  EXPECT_TRUE(Contains(frame, At(Get("Exit_Main_Word"), 235, 220)));
  EXPECT_TRUE(Contains(frame, At(Get("HighScore_Clear_Word"), 205, 210)));
  // These are the hit rectangles of the two answers, inclusive, each 147 wide and 57 high.
  const Rect yes{240, 340, 386, 396}, no{414, 340, 560, 396};
  EXPECT_TRUE(Contains(frame, yes));
  EXPECT_TRUE(Contains(frame, no));
  // The lit buttons cover their hit rectangles, and the questions stay clear of them.
  EXPECT_TRUE(Contains(At(Get("Exit_Main_Yes_d"), 236, 336), yes));
  EXPECT_TRUE(Contains(At(Get("Exit_Main_No_d"), 411, 336), no));
  // The question's last row must lie above y 336, where both lit buttons start.
  EXPECT_LT(At(Get("Exit_Main_Word"), 235, 220).y1, 336);
  EXPECT_LT(At(Get("HighScore_Clear_Word"), 205, 210).y1, 336);
}

TEST(MenuArchive, NameBoxHoldsScoreNameFieldAndSendMark) {
  const Picture& box = Get("Enter_Name");
  // This box is centred with no offset, unlike the exit box above.
  const Rect frame = At(box, (800.0 - box.patternWidth) / 2, (600.0 - box.patternHeight) / 2);
  EXPECT_TRUE(Contains(frame, {213, 312, 587, 339})) << "name field";
  EXPECT_TRUE(Contains(frame, {200, 364, 282, 424})) << "send mark region";
  EXPECT_TRUE(Contains(frame, {300, 210, 500, 237})) << "score line";
  // The region's middle is x 241 = (200 + 282) / 2 and y 394 = (364 + 424) / 2; the tick placed at
  // (201, 358) must straddle both.
  const Rect tick = At(Get("Enter_Name_Send"), 201, 358);
  EXPECT_TRUE(Contains(frame, tick));
  EXPECT_LT(tick.x0, 241);  // the tick lies over the middle of its region
  EXPECT_GT(tick.x1, 241);
  EXPECT_LT(tick.y0, 394);
  EXPECT_GT(tick.y1, 394);
}

TEST(MenuArchive, TitleFitsTheSplash) {
  const Picture& title = Get("mySplash");
  EXPECT_NEAR(title.patternWidth, 500, 50);
  EXPECT_NEAR(title.patternHeight, 100, 30);
  // Placed at x 150, the title must end by the 800-pixel screen edge, so it may be at most 650
  // wide.
  EXPECT_LE(150 + title.patternWidth, 800);
}

// Mean colour difference between two pixel columns (or rows) of an image.
double EdgeStep(cairo_surface_t* image, bool columns, int a, int b) {
  // Flushing makes cairo finish any pending drawing, so the raw bytes read below are current.
  cairo_surface_flush(image);
  const unsigned char* d = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int n = columns ? cairo_image_surface_get_height(image) : cairo_image_surface_get_width(image);
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    // Takes 4 bytes per pixel, as in ARGB32. With columns set it walks down columns a and b;
    // otherwise it walks along rows a and b.
    const unsigned char* p = columns ? d + i * stride + a * 4 : d + a * stride + i * 4;
    const unsigned char* q = columns ? d + i * stride + b * 4 : d + b * stride + i * 4;
    // Only the first three bytes of each pixel are summed; on little-endian machines these are the
    // colour channels, leaving alpha out.
    for (int c = 0; c < 3; ++c) sum += std::abs(p[c] - q[c]);
  }
  return sum / n;
}

TEST(MenuArchive, BackdropsTileWithoutSeams) {
  for (const char* name : {"menu", "mySplash_fon"}) {
    SCOPED_TRACE(name);
    const Picture& p = Get(name);
    cairo_surface_t* img = p.image.get();
    const int w = p.Width(), h = p.Height();
    // Across the wrap the picture changes about as little as between two neighbouring
    // columns or rows inside it (averaged over many of them).
    double insideX = 0, insideY = 0;
    int nx = 0, ny = 0;
    // Samples ordinary neighbour steps from 13 onwards, every 37th; a width of 800 gives k = 13,
    // 50, ..., 790, which is 22 samples.
    for (int k = 13; k + 1 < w; k += 37, ++nx) insideX += EdgeStep(img, true, k, k + 1);
    for (int k = 13; k + 1 < h; k += 37, ++ny) insideY += EdgeStep(img, false, k, k + 1);
    // The step from the last column back to the first may be at most twice the mean inner step
    // plus 4.
    EXPECT_LE(EdgeStep(img, true, w - 1, 0), insideX / nx * 2 + 4);
    EXPECT_LE(EdgeStep(img, false, h - 1, 0), insideY / ny * 2 + 4);
  }
}

}  // namespace

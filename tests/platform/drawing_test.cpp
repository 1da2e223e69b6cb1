// Drawing on the headless display, read back pixel by pixel.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/output_file.h"
#include "platform/pattern_cache.h"
#include "tests/platform/fixtures.h"

namespace vh {
namespace {

constexpr TColor kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0;

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = test::HeadlessDisplay();
    list = std::make_unique<TPictureList>(*display);
    // Patterns 0..2 of 10 x 10: red, green, blue.
    tiles = &list->Add(test::SolidPatterns("Tiles", 10, 10, 3, 1, {kRed, kGreen, kBlue}));
    display->Fill(kBlack);
  }
  // One 20 x 10 pattern, left half red, right half blue: shows which way a turn went.
  TPicture& Bar() {
    PictureImage img = test::SolidPatterns("Bar", 10, 10, 2, 1, {kRed, kBlue});
    img.patternWidth = 20;
    return list->Add(img);
  }

  std::unique_ptr<Display> display;
  std::unique_ptr<TPictureList> list;
  TPicture* tiles = nullptr;
};

TEST_F(DrawingTest, DrawPatternPutsThatPatternAtItsOwnSize) {
  tiles->DrawPattern(*display, 100, 50, 1);
  EXPECT_EQ(display->PixelAt(100, 50), kGreen);
  EXPECT_EQ(display->PixelAt(109, 59), kGreen);
  EXPECT_EQ(display->PixelAt(110, 50), kBlack);
  EXPECT_EQ(display->PixelAt(100, 60), kBlack);
  EXPECT_EQ(display->PixelAt(99, 49), kBlack);
}

TEST_F(DrawingTest, StretchAndAlphaScaleIntoTheRectangle) {
  tiles->StretchPattern(*display, TRect{10, 10, 50, 30}, 2);
  EXPECT_EQ(display->PixelAt(10, 10), kBlue);
  EXPECT_EQ(display->PixelAt(49, 29), kBlue);
  EXPECT_EQ(display->PixelAt(50, 29), kBlack);

  tiles->DrawPatternAlpha(*display, TRect{100, 100, 120, 120}, 0, 128);
  TColor half = display->PixelAt(110, 110);
  EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2);
  EXPECT_EQ(half & 0xFFFF, 0u);
}

// Fully opaque pictures are copied rather than blended; one translucent pixel must keep the
// whole picture blended.
TEST_F(DrawingTest, OneTranslucentPixelKeepsThePictureBlended) {
  PictureImage img = test::SolidPatterns("Veil", 10, 10, 1, 1, {kRed});
  img.rgba[3] = 128;  // the top-left pixel is half transparent
  TPicture& veil = list->Add(img);
  display->Fill(kGreen);
  veil.DrawPattern(*display, 0, 0, 0);
  const TColor mixed = display->PixelAt(0, 0);
  EXPECT_NEAR(static_cast<int>(mixed >> 16), 128, 2);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 127, 2);
  EXPECT_EQ(display->PixelAt(5, 5), kRed);
}

TEST_F(DrawingTest, NothingIsDrawnOutOfRangeOrFullyTransparent) {
  for (int pattern : {-1, 3, 1000}) {
    tiles->DrawPattern(*display, 0, 0, pattern);
    tiles->StretchPattern(*display, TRect{0, 0, 30, 30}, pattern);
    tiles->DrawPatternAlpha(*display, TRect{0, 0, 30, 30}, pattern, 255);
    tiles->DrawPatternRotated(*display, 15, 15, 30, 30, pattern, 0.5, 0.5, 32);
    tiles->DrawPatternRotatedAlpha(*display, 15, 15, 30, 30, pattern, 0.5, 0.5, 32, 255);
  }
  for (int opacity : {0, -5}) {
    tiles->DrawPatternAlpha(*display, TRect{0, 0, 30, 30}, 0, opacity);
    tiles->DrawPatternRotatedAlpha(*display, 15, 15, 30, 30, 0, 0.5, 0.5, 0, opacity);
  }
  for (int y = 0; y < 32; y += 3) {
    for (int x = 0; x < 32; x += 3) ASSERT_EQ(display->PixelAt(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(DrawingTest, TransparentPixelsLeaveTheBackground) {
  PictureImage img = test::SolidPatterns("Holey", 4, 4, 1, 1, {kRed});
  test::SetAlpha(img, 1, 1, 0);
  TPicture& holey = list->Add(img);
  display->Fill(kGreen);
  holey.DrawPattern(*display, 20, 20, 0);
  EXPECT_EQ(display->PixelAt(20, 20), kRed);
  EXPECT_EQ(display->PixelAt(21, 21), kGreen);
}

TEST_F(DrawingTest, RotationByAQuarterTurnGoesClockwise) {
  TPicture& whole = Bar();
  // Unturned: red left of the centre, blue right of it.
  whole.DrawPatternRotated(*display, 100, 100, 20, 10, 0, 0.5, 0.5, 0);
  EXPECT_EQ(display->PixelAt(93, 100), kRed);
  EXPECT_EQ(display->PixelAt(106, 100), kBlue);

  // A quarter turn clockwise on screen: the left (red) end points up, the right end down,
  // and the bar is now 10 wide and 20 high.
  whole.DrawPatternRotated(*display, 300, 300, 20, 10, 0, 0.5, 0.5, 64);
  EXPECT_EQ(display->PixelAt(300, 293), kRed);
  EXPECT_EQ(display->PixelAt(300, 306), kBlue);
  EXPECT_EQ(display->PixelAt(308, 300), kBlack);
  EXPECT_EQ(display->PixelAt(292, 300), kBlack);

  // Half a turn: red on the right.
  whole.DrawPatternRotatedAlpha(*display, 500, 300, 20, 10, 0, 0.5, 0.5, 128, 255);
  EXPECT_EQ(display->PixelAt(506, 300), kRed);
  EXPECT_EQ(display->PixelAt(493, 300), kBlue);
}

TEST_F(DrawingTest, PivotIsAFractionOfTheDrawnSize) {
  // Pivot at the top-left corner: the picture hangs right and down from the point.
  tiles->DrawPatternRotated(*display, 200, 200, 20, 20, 0, 0.0, 0.0, 0);
  EXPECT_EQ(display->PixelAt(201, 201), kRed);
  EXPECT_EQ(display->PixelAt(219, 219), kRed);
  EXPECT_EQ(display->PixelAt(199, 199), kBlack);
  // Turned a quarter clockwise about that corner, it hangs left and down.
  tiles->DrawPatternRotated(*display, 400, 200, 20, 20, 2, 0.0, 0.0, 64);
  EXPECT_EQ(display->PixelAt(390, 210), kBlue);
  EXPECT_EQ(display->PixelAt(410, 210), kBlack);
  EXPECT_EQ(display->PixelAt(390, 190), kBlack);
}

TEST_F(DrawingTest, SavePngWritesTheSurfacesPixels) {
  for (int i = 0; i < 3; ++i) tiles->DrawPattern(*display, i * 10, 0, i);
  test::TempDir dir;
  std::string file = dir.File("shot.png");
  display->SavePng(file);
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  std::string why;
  ASSERT_TRUE(ReadPngFile(file, argb, width, height, &why)) << why;
  ASSERT_EQ(width, 800);
  ASSERT_EQ(height, 600);
  for (const auto& [x, y, colour] :
       {std::tuple{5, 5, kRed}, {15, 5, kGreen}, {25, 9, kBlue}, {30, 0, kBlack}, {799, 599, kBlack}}) {
    EXPECT_EQ(argb[static_cast<size_t>(y) * width + x] & 0xFFFFFF, colour) << x << "," << y;
  }
  EXPECT_EQ(display->RendererName(), "software");
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// A window (on SDL's dummy driver under test) shows a frame only when it differs from the one
// on screen, yet what it shows is always exactly the frame drawn.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DisplayOptions o;
    o.vsync = false;
    display = Display::Create(o);
    list = std::make_unique<TPictureList>(*display);
    tiles = &list->Add(test::SolidPatterns("Tiles", 10, 10, 2, 1, {kRed, kGreen}));
  }
  void Frame(int x, TColor text = 0xFFFFFF) {
    display->Fill(kBlue);
    tiles->DrawPattern(*display, x, 20, 0);
    tiles->DrawPatternRotatedAlpha(*display, 100, 100, 10, 10, 1, 0.5, 0.5, 30, 200);
    display->Canvas().Font.Color = text;
    display->Canvas().TextOut(200, 200, "Vexhollow");
  }

  std::unique_ptr<Display> display;
  std::unique_ptr<TPictureList> list;
  TPicture* tiles = nullptr;
};

TEST_F(FrameTest, AnEqualFrameIsNotShownAgainAndAChangedOneIsDrawnExactly) {
  Frame(20);
  display->Present();
  ASSERT_EQ(display->FramesShown(), 1u);
  Frame(20);
  EXPECT_EQ(display->PixelAt(25, 25), kRed);  // reading pixels draws the frame so far
  display->Present();
  Frame(20);
  display->Present();
  EXPECT_EQ(display->FramesShown(), 1u);

  // One operation differs: the tile moved, or only the text's colour changed.
  Frame(40);
  EXPECT_EQ(display->PixelAt(25, 25), kBlue);
  EXPECT_EQ(display->PixelAt(45, 25), kRed);
  display->Present();
  EXPECT_EQ(display->FramesShown(), 2u);
  Frame(40, 0xFFFF00);
  display->Present();
  EXPECT_EQ(display->FramesShown(), 3u);

  // After a present the next frame starts black.
  EXPECT_EQ(display->PixelAt(45, 25), kBlack);
  // An empty frame differs from a drawn one.
  display->Present();
  EXPECT_EQ(display->FramesShown(), 4u);
}

TEST_F(FrameTest, WindowChangesForceTheFrameOnScreenAgain) {
  Frame(20);
  display->Present();
  display->Maximize();
  Frame(20);
  display->Present();
  EXPECT_EQ(display->FramesShown(), 2u);
  // Shown once more; after that equal frames are skipped again.
  Frame(20);
  display->Present();
  EXPECT_EQ(display->FramesShown(), 2u);
}

// A window frame is cleared to black first unless opaque copies that do not overlap tile it
// whole (play's floor): either way nothing of the frame before may show through.
TEST_F(FrameTest, OnlyAWindowTiledByOpaqueCopiesSkipsTheClear) {
  TPicture& floor = list->Add(test::SolidPatterns("Floor", 400, 600, 2, 1, {kRed, kGreen}));
  auto full = [&] {
    floor.DrawPattern(*display, 0, 0, 0);
    floor.DrawPattern(*display, 400, 0, 1);
    tiles->DrawPattern(*display, 395, 300, 1);  // blended on top
  };
  full();
  EXPECT_EQ(display->PixelAt(0, 0), kRed);
  EXPECT_EQ(display->PixelAt(799, 599), kGreen);
  EXPECT_EQ(display->PixelAt(399, 305), kGreen);
  display->Present();

  struct Case {
    const char* what;
    std::vector<int> lefts;  // pattern 0 drawn at each x
  } cases[] = {
      {"half the window", {0}},
      {"two overlapping copies whose areas add up to the window's", {0, 200}},
      {"a copy hanging off the left edge", {-400, 0, 400}},
  };
  for (const Case& c : cases) {
    // Green on the right of the frame before.
    full();
    display->Present();
    for (int x : c.lefts) floor.DrawPattern(*display, x, 0, 0);
    EXPECT_EQ(display->PixelAt(0, 0), kRed) << c.what;
    EXPECT_EQ(display->PixelAt(700, 300), c.lefts.size() == 3 ? kRed : kBlack) << c.what;
    display->Present();
  }
}

// Play's floor is twenty tiles smaller than the window hanging off its edges: the clear they
// would paint over is skipped, and a missing tile brings it back, black in the gap.
TEST_F(FrameTest, AFloorOfTwentyTilesSkipsTheClearAndAGapKeepsIt) {
  TPicture& floor = list->Add(test::SolidPatterns("Floor", 200, 200, 1, 1, {kRed}));
  auto lay = [&](bool gap) {
    for (int y = -50; y < 600; y += 200) {
      for (int x = -30; x < 800; x += 200) {
        if (!(gap && x == 370 && y == 150)) floor.DrawPattern(*display, x, y, 0);
      }
    }
    tiles->DrawPattern(*display, 395, 300, 1);  // blended on top
  };
  Frame(20);  // a frame with other colours before
  display->Present();
  const uint64_t cleared = ClearedFramesOf(*display);
  lay(false);
  EXPECT_EQ(display->PixelAt(0, 0), kRed);
  EXPECT_EQ(display->PixelAt(799, 599), kRed);
  EXPECT_EQ(display->PixelAt(400, 305), kGreen);
  display->Present();
  EXPECT_EQ(ClearedFramesOf(*display), cleared);

  lay(true);
  EXPECT_EQ(display->PixelAt(400, 200), kBlack);
  EXPECT_EQ(display->PixelAt(369, 200), kRed);
  display->Present();
  EXPECT_EQ(ClearedFramesOf(*display), cleared + 1);
}

// Opaque pictures are kept in the window surface's own format: their colours come out exact,
// plain and faded.
TEST_F(FrameTest, AnOpaquePictureKeepsItsColoursInAWindow) {
  TPicture& floor = list->Add(test::SolidPatterns("Floor", 400, 600, 2, 1, {0x336699, kGreen}));
  floor.DrawPattern(*display, 0, 0, 0);
  floor.DrawPattern(*display, 400, 0, 1);
  floor.DrawPatternAlpha(*display, TRect{500, 100, 600, 200}, 0, 128);
  EXPECT_EQ(display->PixelAt(10, 10), 0x336699u);
  const TColor mixed = display->PixelAt(550, 150);  // half 0x336699 over green
  EXPECT_NEAR(static_cast<int>(mixed >> 16), 0x33 / 2, 2);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), (0x66 + 0xFF) / 2, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 0x99 / 2, 2);
}

TEST_F(FrameTest, OffScreenEveryFrameIsDrawnOverTheLast) {
  auto headless = test::HeadlessDisplay();
  TPictureList pictures(*headless);
  TPicture& tile = pictures.Add(test::SolidPatterns("Tile", 10, 10, 1, 1, {kRed}));
  headless->Fill(kBlack);
  tile.DrawPatternAlpha(*headless, TRect{0, 0, 10, 10}, 0, 128);
  headless->Present();
  const TColor once = headless->PixelAt(5, 5);
  tile.DrawPatternAlpha(*headless, TRect{0, 0, 10, 10}, 0, 128);
  headless->Present();
  EXPECT_EQ(headless->FramesShown(), 2u);
  EXPECT_GT(headless->PixelAt(5, 5) >> 16, once >> 16);  // half red over half red
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// A window's icon is decoded while the window is made. One that cannot be read is named on
// stderr and the window is made and draws all the same: a game without its icon still plays.
TEST(WindowIconTest, AnUnreadableIconIsReportedAndTheWindowStillDraws) {
  // A 2 x 2 PNG, made for this test.
  const std::vector<uint8_t> png = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
      0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38,
      0xe0, 0xa0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x4b, 0x34, 0x08, 0x7d, 0x81, 0x0e,
      0x3e, 0xf8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  const std::vector<uint8_t> cut(png.begin(), png.begin() + 40);
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'};
  const struct {
    const char* what;
    const std::vector<uint8_t>& icon;
    bool reported;
  } cases[] = {{"a PNG", png, false}, {"a cut PNG", cut, true}, {"text", text, true}};
  for (const auto& c : cases) {
    DisplayOptions o;
    o.vsync = false;
    o.icon = c.icon;
    testing::internal::CaptureStderr();
    std::unique_ptr<Display> display = Display::Create(o);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("cannot read the window's icon") != std::string::npos, c.reported)
        << c.what << ": " << said;
    display->Fill(kRed);
    EXPECT_EQ(display->PixelAt(400, 300), kRed) << c.what;
    display->Present();
    EXPECT_EQ(display->FramesShown(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace vh

/*
 * Checks how the text canvas measures and draws with an 18 pt red Arial font on a headless
 * display, and that a font file that cannot be opened is refused with its path in the message.
 * Each test gets a fresh display and canvas from SetUp, so font changes made inside one test never
 * reach another.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"
#include "platform/font_face.h"
#include "tests/platform/fixtures.h"

namespace vh {
namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = test::HeadlessDisplay();
    // The canvas pointer points into the display, so it is only valid while display holds it.
    canvas = &display->Canvas();
    // The tests read red as the top byte of a pixel, so this font draws with only the top byte
    // set.
    canvas->Font = TFont{"Arial", 18, 0xFF0000, false};
  }
  std::unique_ptr<Display> display;
  TextCanvas* canvas = nullptr;
};

TEST_F(TextTest, WidthIsTheSumOfWholePixelAdvancesWithoutKerning) {
  // A, V: 16 px each at 18 pt and 96 DPI. With kerning the pair would close up to 143.
  EXPECT_EQ(canvas->TextWidth("AVAVAVAVAV"), 160);
  // Without kerning, a pair is exactly as wide as its two letters measured apart.
  EXPECT_EQ(canvas->TextWidth("AV"), canvas->TextWidth("A") + canvas->TextWidth("V"));
  EXPECT_EQ(canvas->TextWidth(""), 0);
  canvas->Font.Size = 9;
  EXPECT_LT(canvas->TextWidth("AVAVAVAVAV"), 160);
  canvas->Font.Size = 18;
  const int regular = canvas->TextWidth("Vexhollow");
  canvas->Font.Bold = true;
  EXPECT_GT(canvas->TextWidth("Vexhollow"), regular);
  // The height is in pixels and comes out above the 18 pt size.
  EXPECT_GT(canvas->TextHeight("A"), 18);
}

TEST_F(TextTest, InvalidUtf8StillMeasuresAndDraws) {
  std::string odd = "caf\xE9 \xFF";  // Latin-1 bytes, not UTF-8
  // The stray bytes still add width, so they are measured rather than dropped.
  EXPECT_GT(canvas->TextWidth(odd), canvas->TextWidth("caf"));
  display->Fill(0x000000);
  canvas->TextOut(0, 0, odd);
  int red = 0;
  for (int y = 0; y < canvas->TextHeight(odd); ++y)
    for (int x = 0; x < canvas->TextWidth(odd); ++x) red += display->PixelAt(x, y) >> 16 > 0x80;
  EXPECT_GT(red, 20) << "the text was drawn";
}

TEST_F(TextTest, TextOutDrawsInTheFontColourWithinTheMeasuredBox) {
  display->Fill(0x000000);
  const std::string text = "HHHH";
  const int x = 100, y = 50;
  const int w = canvas->TextWidth(text), h = canvas->TextHeight(text);
  canvas->TextOut(x, y, text);

  int coloured = 0;
  for (int yy = y - 5; yy < y + h + 5; ++yy) {
    for (int xx = x - 5; xx < x + w + 5; ++xx) {
      TColor c = display->PixelAt(xx, yy);
      if (c == 0) continue;
      // Clear brush: only glyph pixels change, in the font's colour (edges blend to black).
      EXPECT_EQ(c & 0x00FFFF, 0u) << xx << "," << yy;
      // The 5 px margin around the box must stay black: nothing is drawn outside the measured
      // width and height.
      EXPECT_TRUE(xx >= x && xx < x + w && yy >= y && yy < y + h) << xx << "," << yy;
      if ((c >> 16) == 0xFF) ++coloured;
    }
  }
  EXPECT_GT(coloured, 40);

  // Drawn again from the cache, in another colour, the same pixels light up.
  display->Fill(0x000000);
  canvas->Font.Color = 0x0000FF;
  canvas->TextOut(x, y, text);
  int blue = 0;
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) blue += display->PixelAt(xx, yy) == 0x0000FF;
  }
  // The fully covered pixels in blue must be the same number as the fully red ones in the first
  // drawing.
  EXPECT_EQ(blue, coloured);
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

TEST(FontFileTest, AFileThatIsNoFontIsRefusedByName) {
  test::TempDir dir;
  const std::string path = (dir.Path() / "broken.ttf").string();
  std::ofstream(path) << "not a font at all";
  // The first path holds text that is no font, and the second is never created.
  for (const std::string& p : {path, (dir.Path() / "missing.ttf").string()}) {
    try {
      FontFile font(p);
      ADD_FAILURE() << p << " opened";
    } catch (const PlatformError& e) {
      // The message names the quoted path, followed by a colon and the reason.
      EXPECT_NE(std::string(e.what()).find("cannot open the font \"" + p + "\": "), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace vh

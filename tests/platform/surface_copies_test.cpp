// Copies drawn straight onto the renderer's surface give the renderer's own pixels: opaque
// and turned ones exactly, blended ones within a rounding step, the same in every frame, at
// every edge of the surface; and what they keep goes with the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/pattern_cache.h"
#include "tests/platform/fixtures.h"

namespace vh {
namespace {

// A window on SDL's dummy driver (its surface has no alpha, as an X server's has none), or
// the off-screen surface (with alpha).
std::unique_ptr<Display> MakeDisplay(bool window) {
  if (!window) return test::HeadlessDisplay();
  DisplayOptions o;
  o.vsync = false;
  return Display::Create(o);
}

class SurfaceCopiesTest : public ::testing::TestWithParam<bool> {
 protected:
  struct Drawn {
    std::vector<TColor> first, again;  // the scene's first frame, and the scene drawn later
    size_t encoded = 0;
  };

  // Opaque and speckled patterns, and texts in colours (white glyphs drawn with a colour
  // modulation), inside the surface, across each of its edges and wholly outside it, over a
  // fill.
  static void Scene(Display& display, TPicture& opaque, TPicture* speckled) {
    display.Fill(0x203040);
    const TColor colours[] = {0x000000, 0x800000, 0xE0C080, 0x3070FF};
    int n = 0;
    for (int x : {-500, -49, -45, -10, -1, 0, 380, 751, 771, 790, 799, 800, 1200}) {
      for (int y : {-300, -29, -25, -5, -1, 0, 290, 571, 581, 595, 599, 600}) {
        opaque.DrawPattern(display, x, y, (x + y) & 1);
        if (!speckled) continue;
        speckled->DrawPattern(display, x + 7, y + 3, ((x / 10 + y) % 3 + 3) % 3);
        display.Canvas().Font.Color = colours[n++ % 4];
        display.Canvas().TextOut(x + 2, y + 9, "Ag8");
      }
    }
  }

  // Blended patterns turned through every step of a turn, about their middle and about a point
  // off it, faded and not, inside the surface and across each of its edges.
  static void TurnedScene(Display& display, TPicture& speckled) {
    display.Fill(0x406080);
    int n = 0;
    for (int angle = -3; angle < 256; ++angle) {
      const int x = 15 + (angle + 3) % 20 * 40, y = 12 + (angle + 3) / 20 * 44;
      const int opacity = n++ % 3 == 0 ? 255 : 40 + angle % 200;
      speckled.DrawPatternRotatedAlpha(display, x, y, 30, 20, angle % 3, 0.5, 0.5, angle, opacity);
      speckled.DrawPatternRotated(display, x + 9, y + 6, 30, 20, (angle + 1) % 3, 0.2, 0.9, angle);
    }
    for (int x : {-16, -2, 0, 400, 799, 801, 812}) {
      for (int y : {-11, -1, 0, 300, 599, 601, 608}) {
        speckled.DrawPatternRotated(display, x, y, 30, 20, 1, 0.5, 0.5, x + y);
        speckled.DrawPatternRotatedAlpha(display, x, y, 30, 20, 2, 0.7, 0.1, x * 3 + y, 150);
      }
    }
  }

  static std::vector<TColor> Shown(Display& display) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(display.ReadShownPicture(pixels, w, h));
    EXPECT_EQ(w * h, 800 * 600);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }

  static Drawn Draw(bool window, bool copies, bool blended, bool turned = false) {
    auto display = MakeDisplay(window);
    SetSurfaceCopies(*display, copies);
    TPictureList list(*display);
    TPicture& opaque = list.Add(test::SolidPatterns("Opaque", 50, 30, 2, 1, {0x336699, 0xCC8844}));
    TPicture& speckled = list.Add(test::Speckled("Speckled", 5));
    Drawn d;
    auto scene = [&] {
      if (turned) {
        TurnedScene(*display, speckled);
      } else {
        Scene(*display, opaque, blended ? &speckled : nullptr);
      }
    };
    scene();
    display->Present();
    d.first = Shown(*display);
    display->Fill(0);
    display->Present();
    scene();
    display->Present();
    d.again = Shown(*display);
    d.encoded = EncodedPatternsOf(*display);
    return d;
  }
};

int WorstChannelDifference(const std::vector<TColor>& a, const std::vector<TColor>& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                       static_cast<int>((b[i] >> shift) & 0xFF)));
    }
  }
  return worst;
}

TEST_P(SurfaceCopiesTest, OpaqueCopiesGiveExactlyTheRenderersPixels) {
  const bool window = GetParam();
  const Drawn plain = Draw(window, false, false);
  const Drawn direct = Draw(window, true, false);
  ASSERT_EQ(plain.first.size(), direct.first.size());
  EXPECT_TRUE(plain.first == direct.first);
  EXPECT_TRUE(direct.first == direct.again);
  EXPECT_EQ(direct.encoded, 0u);
}

TEST_P(SurfaceCopiesTest, BlendedCopiesRoundAtMostAStepAwayAndAlikeEveryFrame) {
  const bool window = GetParam();
  const Drawn plain = Draw(window, false, true);
  const Drawn direct = Draw(window, true, true);
  ASSERT_EQ(plain.first.size(), direct.first.size());
  // Only a surface without alpha takes the encoded copies; one with alpha is left exact.
  EXPECT_EQ(direct.encoded > 0, window);
  // SDL's blend of a colour-modulated copy (the texts) rounds in two steps of its own, so
  // against it the encoded blend may be a step further off.
  EXPECT_LE(WorstChannelDifference(plain.first, direct.first), window ? 3 : 0);
  EXPECT_TRUE(direct.first == direct.again);
}

TEST_P(SurfaceCopiesTest, TurnedCopiesLandOnTheRenderersPixels) {
  const bool window = GetParam();
  const Drawn plain = Draw(window, false, true, true);
  const Drawn direct = Draw(window, true, true, true);
  ASSERT_EQ(plain.first.size(), direct.first.size());
  EXPECT_EQ(WorstChannelDifference(plain.first, direct.first), 0);
  EXPECT_TRUE(direct.first == direct.again);
}

INSTANTIATE_TEST_SUITE_P(WindowAndOffScreen, SurfaceCopiesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Window" : "OffScreen"; });

TEST(SurfaceCopiesSweepTest, EncodingsGoWithTheirPictures) {
  auto display = MakeDisplay(true);
  TPictureList list(*display);
  TPicture& speckled = list.Add(test::Speckled("Speckled", 9));
  for (int p = 0; p < 3; ++p) speckled.DrawPattern(*display, 40 * p, 0, p);
  display->Present();
  ASSERT_EQ(EncodedPatternsOf(*display), 3u);
  list.Clear();
  for (int f = 0; f < 300; ++f) display->Present();
  EXPECT_EQ(EncodedPatternsOf(*display), 0u);
}

}  // namespace
}  // namespace vh

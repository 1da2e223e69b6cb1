// The display's cache of turned and faded patterns: the same pixels as drawing without it,
// bounded memory, and nothing stale after a picture is replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/pattern_cache.h"
#include "tests/platform/fixtures.h"

namespace vh {
namespace {

struct Draw {
  int x, y, w, h, pattern;
  double px, py;
  int angle, opacity;
};

// Turned and faded draws across the surface and over its edges.
std::vector<Draw> Scene() {
  std::vector<Draw> draws;
  uint32_t s = 7;
  auto next = [&s](int n) {
    s = s * 1103515245u + 12345u;
    return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
  };
  for (int i = 0; i < 120; ++i) {
    Draw d{next(860) - 30,    next(660) - 30, 15 + next(50),
           15 + next(50),     next(3),        next(130) / 100.0 - 0.15,
           next(100) / 100.0, next(256),      i % 3 ? 255 : 40 + next(200)};
    if (i % 5 == 0) d.angle = 0;  // faded only
    if (i % 4 == 1) {
      // At the pattern's own size: drawn uncached, it is turned from a copy of the pattern
      // alone, while the cache makes it from the whole picture.
      d.w = 30;
      d.h = 20;
    }
    draws.push_back(d);
  }
  return draws;
}

void DrawScene(Display& display, TPicture& picture, const std::vector<Draw>& draws) {
  for (const Draw& d : draws) {
    if (d.angle == 0) {
      picture.DrawPatternAlpha(display, TRect{d.x, d.y, d.x + 30, d.y + 20}, d.pattern, d.opacity);
    } else {
      picture.DrawPatternRotatedAlpha(display, d.x, d.y, d.w, d.h, d.pattern, d.px, d.py, d.angle, d.opacity);
    }
  }
}

// The surface after drawing the scene for frames over the same background (patterns are made on
// their 24th use).
std::vector<TColor> Render(size_t cacheLimit, const std::vector<Draw>& draws, int frames,
                           PatternCacheStats* stats = nullptr) {
  auto display = test::HeadlessDisplay();
  SetPatternCacheLimit(*display, cacheLimit);
  TPictureList list(*display);
  TPicture& picture = list.Add(test::Speckled("Speckled", 1));
  TPicture& floor = list.Add(test::Speckled("Floor", 2));
  for (int f = 0; f < frames; ++f) {
    // The floor has holes: without a fill the frames would pile up on the off-screen surface.
    display->Fill(0);
    for (int y = 0; y < 600; y += 20) {
      for (int x = 0; x < 800; x += 30) floor.DrawPattern(*display, x, y, (x + y) % 3);
    }
    DrawScene(*display, picture, draws);
    display->Present();
  }
  if (stats) *stats = PatternCacheOf(*display);
  std::vector<TColor> pixels;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) pixels.push_back(display->PixelAt(x, y));
  }
  return pixels;
}

int ChannelDifference(TColor a, TColor b) {
  int most = 0;
  for (int shift : {0, 8, 16}) {
    most = std::max(most,
                    std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return most;
}

TEST(PatternCacheTest, CachedDrawsGiveThePixelsOfUncachedOnes) {
  std::vector<Draw> turned, faded;
  for (const Draw& d : Scene()) (d.opacity == 255 ? turned : faded).push_back(d);

  // Turned at full opacity: SDL's own turned pattern is kept and blitted alike, so every
  // pixel is the same, at the edges of the surface too; so is a pattern turned from a copy of
  // its own.
  PatternCacheStats stats;
  const auto plain = Render(0, turned, 30);
  const auto cached = Render(kPatternCacheLimit, turned, 30, &stats);
  EXPECT_GT(stats.hits, 0u);
  EXPECT_GT(stats.made, 0u);
  int differing = 0;
  for (size_t i = 0; i < plain.size(); ++i) differing += plain[i] != cached[i];
  EXPECT_EQ(differing, 0);

  // Faded (turned or not): the fade is baked into the kept alpha and mixed by SDL's fast
  // blend, whose rounding differs from its modulating blend by at most 2 of 255 per channel
  // and layer; where faded draws overlap the differences add up a little.
  const auto fadedPlain = Render(0, faded, 30);
  const auto fadedCached = Render(kPatternCacheLimit, faded, 30, &stats);
  EXPECT_GT(stats.hits, 0u);
  int worst = 0;
  size_t beyondOneLayer = 0;
  for (size_t i = 0; i < fadedPlain.size(); ++i) {
    const int d = ChannelDifference(fadedPlain[i], fadedCached[i]);
    worst = std::max(worst, d);
    beyondOneLayer += d > 2;
  }
  EXPECT_LE(worst, 4);
  EXPECT_LT(beyondOneLayer, fadedPlain.size() / 1000);
}

TEST(PatternCacheTest, MemoryStaysWithinTheLimitAndOneOffShapesAreNotMade) {
  auto display = test::HeadlessDisplay();
  const size_t limit = 256 << 10;
  SetPatternCacheLimit(*display, limit);
  TPictureList list(*display);
  TPicture& picture = list.Add(test::Speckled("Speckled", 3));
  // Every angle drawn a few times, as a walking monster's step is: nothing is worth making.
  for (int angle = 1; angle < 256; ++angle) {
    for (int i = 0; i < 8; ++i) {
      picture.DrawPatternRotated(*display, 400, 300, 60, 40, 0, 0.5, 0.5, angle);
      display->Present();
    }
  }
  EXPECT_EQ(PatternCacheOf(*display).made, 0u);
  // Many shapes, each drawn over and over for a while: the cache fills and stays in bounds.
  size_t most = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    for (int k = 0; k < 12; ++k) {
      const int angle = 1 + (frame / 30 * 12 + k) % 255;
      picture.DrawPatternRotated(*display, 100 + 50 * k, 300, 60, 40, k % 3, 0.5, 0.5, angle);
    }
    display->Present();
    const PatternCacheStats s = PatternCacheOf(*display);
    most = std::max(most, s.bytes);
    ASSERT_LE(s.bytes, limit) << "frame " << frame;
  }
  EXPECT_GT(most, limit / 2);
  EXPECT_GT(PatternCacheOf(*display).made, 20u);
  // Turns of the same shape take over the textures of rested ones.
  EXPECT_GT(PatternCacheOf(*display).recycled, 10u);
}

TEST(PatternCacheTest, AReplacedPictureNeverDrawsTheOldOnesCachedPattern) {
  auto display = test::HeadlessDisplay();
  TPictureList list(*display);
  auto drawOften = [&](TPicture& p) {
    for (int i = 0; i < 30; ++i) {
      display->Fill(0);
      p.DrawPatternRotated(*display, 400, 300, 60, 40, 0, 0.5, 0.5, 32);
      p.DrawPatternRotated(*display, 200, 300, 30, 20, 0, 0.5, 0.5, 32);  // its own size
      display->Present();
    }
  };
  drawOften(list.Add(test::SolidPatterns("Sprite", 30, 20, 1, 1, {0xFF0000})));
  ASSERT_EQ(display->PixelAt(400, 300), 0xFF0000u);
  ASSERT_EQ(display->PixelAt(200, 300), 0xFF0000u);
  ASSERT_GT(PatternCacheOf(*display).made, 0u);
  // The same name and shape, another colour; the old texture's memory may well be reused.
  for (int round = 0; round < 5; ++round) {
    list.Clear();
    display->Present();
    display->Present();  // no recorded frame holds the old texture any more: it is freed
    const TColor colour = round % 2 ? 0xFF0000 : 0x00FF00;
    drawOften(list.Add(test::SolidPatterns("Sprite", 30, 20, 1, 1, {colour})));
    EXPECT_EQ(display->PixelAt(400, 300), colour) << "round " << round;
    EXPECT_EQ(display->PixelAt(200, 300), colour) << "round " << round;
  }
}

}  // namespace
}  // namespace vh

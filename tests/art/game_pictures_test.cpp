// The play archive holds every picture the game asks for during play, at sizes the game's
// geometry depends on, and every pattern actually shows something.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/art/book.h"
#include "tools/art/menu.h"

namespace {

using art::Book;
using art::PictureSpec;

const Book& Main() {
  static const Book book = art::MainBook();
  return book;
}

// Renders one pattern the way the generator does: a transparent cell, clipped.
std::vector<std::uint32_t> Render(const PictureSpec& p, int pattern) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.patternWidth, p.patternHeight);
  cairo_t* cr = cairo_create(s);
  cairo_rectangle(cr, 0, 0, p.patternWidth, p.patternHeight);
  cairo_clip(cr);
  p.paint(cr, pattern);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  std::vector<std::uint32_t> px(static_cast<size_t>(p.patternWidth) * p.patternHeight);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < p.patternHeight; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * p.patternWidth], cairo_image_surface_get_data(s) + y * stride,
                sizeof(std::uint32_t) * p.patternWidth);
  cairo_surface_destroy(s);
  return px;
}

int SolidPixels(const std::vector<std::uint32_t>& px) {
  return static_cast<int>(
      std::count_if(px.begin(), px.end(), [](std::uint32_t v) { return (v >> 24) >= 128; }));
}

struct Expect {
  const char* name;
  int minW, maxW, minH, maxH;
  int minPatterns, maxPatterns;
};

// What the play code relies on. Exact sizes where a position or a formula depends on them;
// ranges where only the look is at stake.
const Expect kExpected[] = {
    {"hero", 28, 28, 28, 28, 3, 32},  // aim origin and target at PosX + 14 = his middle
    {"pesik", 20, 48, 20, 48, 3, 32},
    {"derevo", 20, 64, 20, 64, 3, 32},
    {"kentavr", 20, 64, 20, 64, 3, 32},
    {"spider", 20, 64, 20, 64, 3, 32},
    {"dragon", 64, 128, 64, 128, 3, 32},
    {"buletEnemyKentavr", 4, 24, 4, 24, 2, 16},
    {"buletEnemyDragon", 4, 24, 4, 24, 2, 16},
    {"buletGun", 2, 16, 2, 16, 1, 1},
    {"buletMashineGun", 2, 16, 2, 16, 1, 1},
    {"buletBazuka", 4, 32, 8, 32, 1, 1},
    {"background1_1", 64, 512, 64, 512, 1, 1},
    {"background1_2", 64, 512, 64, 512, 1, 1},
    {"background1_3", 64, 512, 64, 512, 1, 1},
    {"background1_4", 64, 512, 64, 512, 1, 1},
    // The stains repeat with the floors, so the composed floor is one floor tile; the litter is
    // placed per tile by play (layout::kDecalSize, kDecalCount).
    {"background2_1", 256, 256, 256, 256, 1, 1},
    {"background2_2", 256, 256, 256, 256, 1, 1},
    {"background2_3", 256, 256, 256, 256, 1, 1},
    {"decals2_1", 128, 128, 128, 128, 16, 16},
    {"decals2_2", 128, 128, 128, 128, 16, 16},
    {"decals2_3", 128, 128, 128, 128, 16, 16},
    {"pricel", 16, 48, 16, 48, 3, 32},
    {"Height", 1, 4, 600, 600, 1, 1},  // drawn at its own size from the top edge
    {"Width", 800, 800, 1, 4, 1, 1},   // and from the left edge
    {"bMoney", 16, 40, 16, 40, 1, 1},
    {"bGrenade", 16, 40, 16, 40, 2, 16},
    {"bLive", 16, 40, 16, 40, 2, 16},
    {"bHelth", 16, 40, 16, 40, 2, 16},
    {"bArmor", 16, 40, 16, 40, 1, 1},
    {"bMashineGun", 16, 48, 16, 40, 1, 1},
    {"bBazuka", 16, 48, 16, 40, 1, 1},
    {"bGun", 16, 48, 16, 32, 1, 1},  // at (748, 18), inside the panel's right block
    {"boom", 32, 96, 32, 96, 4, 12},
    {"blood2", 16, 48, 16, 48, 1, 1},
    {"fireStart", 24, 64, 24, 64, 3, 16},
    {"fireMove", 24, 64, 24, 64, 2, 16},
    {"portal", 64, 76, 64, 76, 1, 1},  // the finder aims at its top-left + 35
    {"boss", 120, 160, 100, 140, 2, 16},
    {"BossHelthLine", 1, 32, 10, 10, 1, 1},
    {"BossBarFrame", vh::layout::kBossFrameW, vh::layout::kBossFrameW, vh::layout::kBossFrameH,
     vh::layout::kBossFrameH, 1, 1},
    // The fight's flashes, drawn by no sprite.
    {"fxMuzzle", 16, 64, 16, 64, 1, 4},
    {"fxHit", 8, 48, 8, 48, 1, 8},
    {"fxDeath", 32, 128, 32, 128, 2, 12},
    {"panel", 800, 800, 48, 80, 1, 1},
    {"face", 40, 60, 40, 60, 3, 3},      // well, hurt, near death
    {"radar", 110, 110, 99, 99, 2, 32},  // centre (745, 539.5) at (690, 490)
    {"radar_pixel", 2, 8, 2, 8, 1, 1},
    {"portalFinder", 16, 96, 16, 96, 1, 1},
    // The exit prompt opens over play, with only this archive loaded.
    {"Exit_Main", 1, 800, 1, 600, 1, 1},
    {"Exit_Main_Word", 1, 800, 1, 600, 1, 1},
    {"Exit_Main_Yes_d", 1, 800, 1, 600, 1, 1},
    {"Exit_Main_No_d", 1, 800, 1, 600, 1, 1},
};

TEST(GamePictures, EveryPlayPictureIsThereWithItsSizeAndPatterns) {
  for (const Expect& e : kExpected) {
    SCOPED_TRACE(e.name);
    const PictureSpec* p = Main().Find(e.name);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->patternWidth, e.minW);
    EXPECT_LE(p->patternWidth, e.maxW);
    EXPECT_GE(p->patternHeight, e.minH);
    EXPECT_LE(p->patternHeight, e.maxH);
    EXPECT_GE(p->patternCount, e.minPatterns);
    EXPECT_LE(p->patternCount, e.maxPatterns);
  }
}

TEST(GamePictures, SizesThatDependOnEachOther) {
  const Book& b = Main();
  // The HUD draws the machine gun and the bazooka at the gun's size: same shape, no stretch.
  for (const char* w : {"bMashineGun", "bBazuka"}) {
    EXPECT_EQ(b.Find(w)->patternWidth, b.Find("bGun")->patternWidth) << w;
    EXPECT_EQ(b.Find(w)->patternHeight, b.Find("bGun")->patternHeight) << w;
  }
  // Fire keeps its rectangle when it turns from flaring up to burning.
  EXPECT_EQ(b.Find("fireStart")->patternWidth, b.Find("fireMove")->patternWidth);
  EXPECT_EQ(b.Find("fireStart")->patternHeight, b.Find("fireMove")->patternHeight);
  // The dragon is the largest monster.
  const PictureSpec* dragon = b.Find("dragon");
  for (const char* m : {"pesik", "derevo", "kentavr", "spider"}) {
    EXPECT_GT(dragon->patternWidth * dragon->patternHeight,
              b.Find(m)->patternWidth * b.Find(m)->patternHeight)
        << m;
  }
}

TEST(GamePictures, EveryPatternShowsSomethingButTheExplosionEndsEmpty) {
  for (const PictureSpec& p : Main().Pictures()) {
    for (int i = 0; i < p.patternCount; ++i) {
      SCOPED_TRACE(p.name + " pattern " + std::to_string(i));
      const int solid = SolidPixels(Render(p, i));
      if (p.name == "boom" && i == p.patternCount - 1) {
        // The explosion holds its last pattern until it drifts off the screen.
        EXPECT_EQ(solid, 0);
      } else if (p.name == "Height" || p.name == "Width" || p.name == "portalFinder" ||
                 p.name.starts_with("background2_")) {
        // Faint by design (the stains under the litter too); they must still not be blank.
        const auto px = Render(p, i);
        EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](std::uint32_t v) { return (v >> 24) > 0; }));
      } else {
        EXPECT_GT(solid, 0);
      }
    }
  }
}

TEST(GamePictures, FloorsAreOpaqueAndOverlaysLetTheFloorThrough) {
  for (const char* f : {"background1_1", "background1_2", "background1_3", "background1_4"}) {
    const auto px = Render(*Main().Find(f), 0);
    EXPECT_EQ(SolidPixels(px), static_cast<int>(px.size())) << f;
  }
  for (const char* o : {"background2_1", "background2_2", "background2_3"}) {
    const auto px = Render(*Main().Find(o), 0);
    const auto seen = std::count_if(px.begin(), px.end(), [](std::uint32_t v) { return (v >> 24) > 0; });
    EXPECT_GT(seen, static_cast<long>(px.size()) / 20) << o;
    EXPECT_LT(SolidPixels(px), static_cast<int>(px.size()) / 2) << o;
  }
}

// A decal is drawn whole wherever play puts it: nothing of it may touch its cell's edge, where
// it would be cut off in a straight line.
TEST(GamePictures, DecalsKeepClearOfTheirCellsEdges) {
  for (const char* d : {"decals2_1", "decals2_2", "decals2_3"}) {
    const PictureSpec& p = *Main().Find(d);
    for (int i = 0; i < p.patternCount; ++i) {
      const auto px = Render(p, i);
      EXPECT_GT(SolidPixels(px), 0) << d << " " << i;
      const int w = p.patternWidth, h = p.patternHeight;
      for (int k = 0; k < w; ++k) {
        for (int y : {0, 1, h - 2, h - 1})
          EXPECT_EQ(px[static_cast<size_t>(y) * w + k] >> 24, 0u) << d << " " << i;
      }
      for (int k = 0; k < h; ++k) {
        for (int x : {0, 1, w - 2, w - 1})
          EXPECT_EQ(px[static_cast<size_t>(k) * w + x] >> 24, 0u) << d << " " << i;
      }
    }
  }
}

TEST(GamePictures, FloorTilesJoinWithoutASeam) {
  // Across the wrap the step between the last and first column (or row) is no bigger than
  // the steps inside the tile.
  for (const char* f : {"background1_1", "background1_2", "background1_3", "background1_4"}) {
    SCOPED_TRACE(f);
    const PictureSpec& p = *Main().Find(f);
    const auto px = Render(p, 0);
    const int w = p.patternWidth, h = p.patternHeight;
    auto lum = [&](int x, int y) {
      const std::uint32_t v = px[static_cast<size_t>(y) * w + x];
      return static_cast<int>(((v >> 16) & 255) + ((v >> 8) & 255) + (v & 255));
    };
    auto colStep = [&](int a, int b) {
      long sum = 0;
      for (int y = 0; y < h; ++y) sum += std::abs(lum(a, y) - lum(b, y));
      return static_cast<double>(sum) / h;
    };
    auto rowStep = [&](int a, int b) {
      long sum = 0;
      for (int x = 0; x < w; ++x) sum += std::abs(lum(x, a) - lum(x, b));
      return static_cast<double>(sum) / w;
    };
    double inside = 0;
    for (int x = 1; x < w; ++x) inside = std::max(inside, colStep(x - 1, x));
    EXPECT_LE(colStep(w - 1, 0), inside);
    inside = 0;
    for (int y = 1; y < h; ++y) inside = std::max(inside, rowStep(y - 1, y));
    EXPECT_LE(rowStep(h - 1, 0), inside);
  }
}

TEST(GamePictures, DrawingIsRepeatable) {
  for (const char* n : {"background1_2", "background2_3", "dragon", "radar", "boom"}) {
    const PictureSpec& p = *Main().Find(n);
    EXPECT_EQ(Render(p, 1 % p.patternCount), Render(p, 1 % p.patternCount)) << n;
  }
}

}  // namespace

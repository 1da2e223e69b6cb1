// The two scrolling backgrounds drawn as one composed floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "content/layout.h"
#include "tests/support/picture_fixtures.h"
#include "tests/world/play_fixture.h"
#include "world/levels.h"
#include "world/life.h"

namespace vh {
namespace {

using test::MakePicture;
using test::PlayWorld;

uint32_t PixelOf(const PictureImage& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

TEST(ComposeFloor, LaysTheShiftedOverlayOverTheFloorOverTheirCommonPeriod) {
  // Floor 4 x 4: red grows with x. Overlay 6 x 6: opaque blue on row 0, half-transparent
  // white on row 3, clear elsewhere.
  const PictureImage floor =
      MakePicture("f", 4, 4, 1, [](int, int x, int) { return 0xFF000000u | uint32_t(x * 60) << 16; });
  const PictureImage overlay = MakePicture("o", 6, 6, 1, [](int, int, int y) -> uint32_t {
    if (y == 0) return 0xFF0000FFu;
    if (y == 3) return 0x80FFFFFFu;
    return 0;
  });
  const PictureImage out = ComposeFloor(floor, overlay, 2, "f+o");
  ASSERT_EQ(out.width, 12);
  ASSERT_EQ(out.height, 12);
  EXPECT_EQ(out.name, "f+o");
  // Row y shows overlay row y + 2: row 4 has the blue (6 = 0 mod 6), row 1 the white veil.
  for (int x : {0, 5, 11}) {
    EXPECT_EQ(PixelOf(out, x, 4), 0xFF0000FFu) << x;
    EXPECT_EQ(PixelOf(out, x, 10), 0xFF0000FFu) << x;
  }
  EXPECT_EQ(PixelOf(out, 7, 0), 0xFF000000u | (3 * 60) << 16);  // floor column 3 only
  const uint32_t veiled = PixelOf(out, 2, 1);                   // red 120 half-covered by white
  EXPECT_EQ(veiled >> 24, 255u);
  EXPECT_NEAR(int(veiled >> 16 & 255), (255 * 128 + 120 * 127) / 255, 1);
  EXPECT_NEAR(int(veiled >> 8 & 255), 128, 1);
  EXPECT_EQ(PixelOf(out, 2, 7), veiled);  // the same spot one overlay period on
}

TEST(ComposeFloor, AHoleInTheFloorShowsBlackAndAPeriodTooLongIsRefused) {
  const PictureImage overlay = MakePicture("o", 6, 6, 1, [](int, int, int) { return 0u; });
  const PictureImage holed = MakePicture("f", 4, 4, 1, [](int, int x, int y) -> uint32_t {
    if (x == 3 && y == 3) return 0x00FFFFFFu;  // clear, whatever its colour
    return x == 2 && y == 3 ? 0x80FF0000u : 0xFF102030u;
  });
  const PictureImage out = ComposeFloor(holed, overlay, 0, "x");
  ASSERT_EQ(out.width, 12);
  EXPECT_EQ(PixelOf(out, 3, 3), 0xFF000000u);
  EXPECT_EQ(PixelOf(out, 7, 11), 0xFF000000u);
  EXPECT_EQ(PixelOf(out, 2, 3), 0xFF800000u);  // half-clear red over black
  EXPECT_EQ(PixelOf(out, 0, 0), 0xFF102030u);
  const PictureImage wide = MakePicture("f", 1021, 2, 1, [](int, int, int) { return 0xFF000000u; });
  EXPECT_EQ(ComposeFloor(wide, overlay, 0, "x").width, 0);  // lcm 6126
}

TEST(ScrollBackgrounds, TheComposedFloorDrawsWhatTheTwoLayersDraw) {
  PlayWorld rig;
  TWorld& w = rig.World();
  w.JumpToLevel(6);  // "background1_2" under "background2_3"
  auto* floor = new TScrollBackground(w);
  auto* overlay = new TScrollBackground2(w);
  ASSERT_EQ(floor->Picture->Name(), "background1_2+background2_3");
  ASSERT_TRUE(overlay->DrawnByFloor);
  // Somewhere along the way, where the edges of both tiles cross the screen.
  w.WorldLive = true;
  w.ScrollDX = -97;
  w.ScrollDY = 61;
  rig.Move(7);

  auto grab = [&] {
    rig.Surface().Fill(0xFF00FF);
    rig.Engine().DrawAll();
    std::vector<TColor> pixels;
    for (int y = 0; y < 600; y += 7)
      for (int x = 0; x < 800; x += 5) pixels.push_back(rig.Surface().PixelAt(x, y) & 0xFFFFFF);
    return pixels;
  };
  const std::vector<TColor> composed = grab();
  floor->Picture = w.FindPicture("background1_2");
  overlay->DrawnByFloor = false;
  const std::vector<TColor> layered = grab();
  ASSERT_EQ(composed.size(), layered.size());
  int worst = 0;
  for (size_t i = 0; i < composed.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      worst = std::max(worst, std::abs(int(composed[i] >> shift & 255) - int(layered[i] >> shift & 255)));
    }
  }
  EXPECT_LE(worst, 2);  // blending rounds a little differently
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

TEST(ScrollBackgrounds, OnlyTheComposedFloorsStillDrawnAreKept) {
  test::PlayWorld rig;
  TWorld& w = rig.World();
  rig.NewGameNumbers();
  auto composed = [&] {
    std::vector<std::string> names;
    for (int i = 0; i < w.Pictures.Count(); ++i) {
      if (w.Pictures.Item(i).Name().find('+') != std::string::npos)
        names.push_back(w.Pictures.Item(i).Name());
    }
    return names;
  };
  for (int level = 1; level <= 14; ++level) {
    w.EndBossFight();
    NextLevel(w);
    // The new floor, and the one the killed sprites of the last level still draw this frame.
    const std::vector<std::string> names = composed();
    EXPECT_LE(names.size(), 2u) << "level " << level;
    EXPECT_EQ(static_cast<TScrollBackground*>(rig.Alive("TScrollBackground").at(0))->Picture->Name(),
              BackgroundPicture1(level) + "+" + BackgroundPicture2(level));
    rig.Engine().DrawAll();  // the old world's last frame, on pictures still there
    rig.Engine().Purge();
    DropUnusedFloors(w);
    EXPECT_EQ(composed(),
              std::vector<std::string>{BackgroundPicture1(level) + "+" + BackgroundPicture2(level)})
        << "level " << level;
  }
}

TEST(ScrollBackgrounds, AFloorStillDrawnSurvivesALevelChangedWithoutALifeStart) {
  test::PlayWorld rig;
  TWorld& w = rig.World();
  rig.NewGameNumbers();
  NextLevel(w);
  rig.Engine().Purge();
  w.JumpToLevel(6);  // jumped without a life start: the level 1 floor is still what is drawn
  w.EndBossFight();
  NextLevel(w);
  // The killed level-1 world draws once more before the purge; its floor must still be there.
  rig.Engine().DrawAll();
  rig.Engine().Purge();
  DropUnusedFloors(w);
  EXPECT_EQ(w.Pictures.TryFindPicture(BackgroundPicture1(1) + "+" + BackgroundPicture2(1)), nullptr);
  EXPECT_NE(w.Pictures.TryFindPicture(BackgroundPicture1(7) + "+" + BackgroundPicture2(7)), nullptr);
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// The litter is the world's, not the screen's: scrolling moves it with the floor pixel for
// pixel, and it is drawn by the overlay alone (over a composed floor too).
TEST(ScrollBackgrounds, TheLitterScrollsWithTheFloor) {
  test::PlayWorld rig;
  TWorld& w = rig.World();
  w.JumpToLevel(2);  // bones: the set whose litter stands out most
  new TScrollBackground(w);
  auto* overlay = new TScrollBackground2(w);
  ASSERT_TRUE(overlay->DrawnByFloor);
  ASSERT_NE(overlay->Decals, nullptr);
  w.WorldLive = true;
  w.ScrollDX = 131;  // from left of the start, where tiles count below zero
  w.ScrollDY = 77;
  rig.Move(3);

  auto grab = [&] {
    rig.Surface().Fill(0xFF00FF);
    rig.Engine().DrawAll();
    std::vector<TColor> pixels(800 * 600);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) pixels[y * 800 + x] = rig.Surface().PixelAt(x, y) & 0xFFFFFF;
    return pixels;
  };
  const std::vector<TColor> before = grab();
  TPicture* decals = overlay->Decals;
  overlay->Decals = nullptr;
  const std::vector<TColor> bare = grab();
  overlay->Decals = decals;
  int litter = 0;
  for (size_t i = 0; i < before.size(); ++i) litter += before[i] != bare[i];
  EXPECT_GT(litter, 800 * 600 / 100) << "hardly any litter drawn";

  w.ScrollDX = -97;
  w.ScrollDY = 61;
  rig.Move(1);
  const std::vector<TColor> after = grab();
  int differing = 0;
  for (int y = 61; y < 600; ++y)
    for (int x = 0; x < 800 - 97; ++x) differing += after[y * 800 + x] != before[(y - 61) * 800 + x + 97];
  EXPECT_EQ(differing, 0);
}

TEST(Decals, EveryTileGetsItsOwnLitterAndTheSameEachTime) {
  std::vector<int> uses(layout::kDecalCount);
  int tiles = 0, alike = 0, total = 0;
  for (long long ty = -20; ty < 20; ++ty) {
    for (long long tx = -20; tx < 20; ++tx) {
      TDecal a[4], b[4], right[4];
      const int n = DecalsOfTile(tx, ty, 1, a);
      ASSERT_EQ(DecalsOfTile(tx, ty, 1, b), n);
      ASSERT_LE(n, 4);
      for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(a[i].pattern == b[i].pattern && a[i].x == b[i].x && a[i].y == b[i].y);
        ASSERT_GE(a[i].pattern, 0);
        ASSERT_LT(a[i].pattern, layout::kDecalCount);
        ++uses[a[i].pattern];
        // A decal keeps to its own tile but for at most its own size.
        EXPECT_GT(a[i].x, -layout::kDecalSize);
        EXPECT_LT(a[i].x, layout::kDecalTile);
        EXPECT_GT(a[i].y, -layout::kDecalSize);
        EXPECT_LT(a[i].y, layout::kDecalTile);
      }
      total += n;
      ++tiles;
      const int m = DecalsOfTile(tx + 1, ty, 1, right);
      alike += m == n && std::equal(a, a + n, right, [](const TDecal& p, const TDecal& q) {
                 return p.pattern == q.pattern && p.x == q.x && p.y == q.y;
               });
    }
  }
  EXPECT_EQ(alike, 0) << "neighbouring tiles with the same litter";
  // Three quarters of the quarters hold a decal, and every decal of the sheet is used about
  // as often as the others.
  EXPECT_NEAR(static_cast<double>(total) / tiles, 3.0, 0.2);
  for (int u : uses) EXPECT_NEAR(u, total / layout::kDecalCount, total / layout::kDecalCount / 3);
  TDecal other[4];
  TDecal first[4];
  const int n1 = DecalsOfTile(0, 0, 1, first);
  const int n2 = DecalsOfTile(0, 0, 2, other);
  EXPECT_FALSE(n1 == n2 && std::equal(first, first + n1, other,
                                      [](const TDecal& p, const TDecal& q) {
                                        return p.pattern == q.pattern && p.x == q.x && p.y == q.y;
                                      }))
      << "the level sets share their litter's places";
}

}  // namespace
}  // namespace vh

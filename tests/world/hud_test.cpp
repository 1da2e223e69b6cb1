// The head-up display: face by health, weapon picture, radar dot and wrong way, portal finder.
#include <gtest/gtest.h>

#include "tests/world/sprites_fixture.h"
#include "world/hud.h"

namespace vh {
namespace {

using PlayWorld = test::SpriteWorld;

// Each case builds a fresh world and first ticks at health 50, so pattern 1 is known before the
// tested health is set; a case of -1 expects that pattern to stay. The boundaries are 30.5 giving
// 2 like 30, 65.5 giving 0, and 100.5 still giving 0 while 101 leaves it.
TEST(HudTest, FaceShowsHowHurtTheHeroIs) {
  struct Case {
    double health;
    int pattern;  // -1: unchanged
  };
  const Case cases[] = {{0, 2},   {30, 2},   {30.5, 2}, {31, 1},   {65, 1},    {65.5, 0},
                        {100, 0}, {-0.4, 2}, {-1, -1},  {120, -1}, {100.5, 0}, {101, -1}};
  for (const Case& c : cases) {
    PlayWorld play;
    TWorld& w = play.World();
    auto* face = new TIndexFace(w);
    w.Health = 50;
    play.Tick();
    ASSERT_EQ(face->CurrentPattern(), 1);
    w.Health = c.health;
    play.Tick();
    EXPECT_EQ(face->CurrentPattern(), c.pattern < 0 ? 1 : c.pattern) << c.health;
  }
}

TEST(HudTest, WeaponPictureFollowsTheWeaponAtTheGunsSize) {
  PlayWorld play;
  TWorld& w = play.World();
  auto* weapon = new TIndexWeapon(w);
  EXPECT_EQ(weapon->PosX, 748);
  EXPECT_EQ(weapon->PosY, 18);
  const char* pictures[] = {"bGun", "bMashineGun", "bBazuka"};
  // The order matters: 7 comes right after 0, so the picture it keeps is the gun's.
  for (uint8_t kind : {1, 2, 0, 7}) {
    w.WeaponKind = kind;
    play.Tick();
    const char* expected = kind < 3 ? pictures[kind] : "bGun";  // 7 keeps the last: the gun
    EXPECT_EQ(weapon->Picture, w.FindPicture(expected)) << int(kind);
    EXPECT_EQ(weapon->Width, 40);
    EXPECT_EQ(weapon->Height, 24);
  }
}

// In the expected dots, x moves 0.015 px and y about 0.0133 px per world unit of the portal's
// offset. For example, the hero 467 further left adds 7.005 to 780, and with the hero on the
// portal the dot sits at (745, 539.5).
TEST(HudTest, RadarDotFollowsThePortalAndWarnsOfTheWrongWay) {
  struct Case {
    double heroX, heroY;
    double dotX, dotY;
    bool shown;
  };
  // Level 1 with the portal at (+2333.33, -2333.33).
  const Case cases[] = {
      {0, 0, 780, 508.5, true},
      {-467, 0, 787.005, 508.5, false},
      {7000 / 3.0, -7000 / 3.0, 745, 539.5, true},
      {0, 500, 780, 501.857, false},
  };
  for (const Case& c : cases) {
    PlayWorld play;
    TWorld& w = play.World();
    w.PortalX = 7000 / 3.0;
    w.PortalY = -7000 / 3.0;
    auto* dot = new TIndexRadarPixel(w);
    w.HeroWorldX = c.heroX;
    w.HeroWorldY = c.heroY;
    // Starting WrongWay at the opposite value makes the tick itself write the flag, rather than
    // leaving it as set.
    w.WrongWay = c.shown;  // the opposite of what the move must leave
    play.Tick();
    EXPECT_NEAR(dot->PosX, c.dotX, 1e-3) << c.heroX << "," << c.heroY;
    EXPECT_NEAR(dot->PosY, c.dotY, 1e-3) << c.heroX << "," << c.heroY;
    EXPECT_EQ(dot->Shown, c.shown);
    EXPECT_EQ(w.WrongWay, !c.shown);
  }
}

// Angles are in the game's unit of 256 per turn, so 64 is a quarter turn to the right.
TEST(HudTest, FinderAngles) {
  struct Case {
    double portalX, portalY;
    int angle;
  };
  // The hero at the world's origin; the aim point is the portal point + (35, 35).
  const Case cases[] = {
      {1000 - 35, -35, 64},          // straight right
      {-1000 - 35, -35, -64},        // straight left
      {100 - 35, 100 - 35, 98},      // down-right at 45 degrees
      {100 - 35, -100 - 35, 30},     // up-right at 45 degrees
      {0.001 - 35, 1000 - 35, 131},  // almost straight below
  };
  for (const Case& c : cases) EXPECT_EQ(FinderAngleFor(c.portalX, c.portalY, 0, 0), c.angle) << c.portalX;
}

// The finder takes its angle on the first tick and then keeps it for 49 more, even after the hero
// jumps past the portal. The change shows only on the 50th tick.
TEST(HudTest, FinderKeepsItsAngleBetweenRecomputations) {
  PlayWorld play;
  TWorld& w = play.World();
  w.PortalX = 1000 - 35;
  w.PortalY = -35;
  auto* finder = new TIndexPortalFinder(w);
  EXPECT_EQ(finder->PosX, 400 - 36);
  play.Tick();
  EXPECT_EQ(finder->FinderAngle, 64);
  w.HeroWorldX = 2000;  // now the portal lies to the left
  play.Tick(49);
  EXPECT_EQ(finder->FinderAngle, 64);
  play.Tick();
  EXPECT_EQ(finder->FinderAngle, -64);
}

// The expected layers put the panel and radar on 800, the face, weapon and dot on 801 over them,
// and the portal finder on 700 below both.
TEST(HudTest, LifeStartSetMadeInOrderOnTheirLayers) {
  PlayWorld play;
  TWorld& w = play.World();
  CreateHud(w);
  const char* classes[] = {"TPanel",      "TIndexFace",       "TIndexWeapon",
                           "TIndexRadar", "TIndexRadarPixel", "TIndexPortalFinder"};
  const int layers[] = {800, 801, 801, 800, 801, 700};
  ASSERT_EQ(play.Engine().ChildCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_STREQ(play.Engine().Child(i)->ClassName(), classes[i]);
    EXPECT_EQ(play.Engine().Child(i)->Layer(), layers[i]);
  }
  auto* radar = static_cast<TImageSprite*>(play.Engine().Child(3));
  EXPECT_EQ(radar->PosX, 690);
  EXPECT_EQ(radar->PosY, 490);
  EXPECT_EQ(radar->FrameCount, 16);
}

}  // namespace
}  // namespace vh

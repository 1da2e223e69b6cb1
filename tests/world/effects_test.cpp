// Explosion, blood, fire and portal.
#include <gtest/gtest.h>

#include "tests/world/sprites_fixture.h"
#include "world/effects.h"
#include "world/hero.h"
#include "world/portal.h"

namespace vh {
namespace {

using PlayWorld = test::SpriteWorld;

// Made at (100, 200), the explosion sits at (110, 200). With the hero standing, 100 ticks neither
// move it nor remove it, and it holds pattern 7.
TEST(EffectsTest, ExplosionStartsTenRightAndDriftsOnlyWhileTheHeroWalks) {
  PlayWorld play;
  TWorld& w = play.World();
  w.WorldLive = true;
  auto* boom = new TBoomSprite(w, 100, 200);
  EXPECT_EQ(boom->PosX, 110);
  EXPECT_EQ(boom->PosY, 200);
  play.Tick(100);  // long past its last pattern, the hero standing
  ASSERT_EQ(play.Count("TBoomSprite"), 1);
  EXPECT_EQ(boom->PosX, 110);
  EXPECT_EQ(boom->CurrentPattern(), 7) << "holds its last pattern";
  // At hero speed 4, each tick takes 4 from x whatever the scroll direction. Forty ticks bring it
  // to -50 and it stays; the next tick, to -54, removes it.
  w.HeroSpeed = 4;
  w.ScrollDY = 4;  // whatever the direction, only x moves by the step length
  play.Tick(40);   // 110 - 160 = -50: not yet past
  ASSERT_EQ(play.Count("TBoomSprite"), 1);
  EXPECT_EQ(boom->PosY, 200);
  play.Tick();
  EXPECT_EQ(play.Count("TBoomSprite"), 0);
}

// The fade grows by 7 a move: 36 moves give 252, and the 37th move removes the blood. A blood made
// at x -1 or 801 is removed within one tick.
TEST(EffectsTest, BloodFadesOutOver37MovesOrLeavesWithTheScreen) {
  PlayWorld play;
  TWorld& w = play.World();
  w.WorldLive = true;
  auto* blood = new TBlood(w, 300, 300, 0);
  play.Tick(36);
  ASSERT_EQ(play.Count("TBlood"), 1);
  EXPECT_EQ(blood->BloodFade, 252);
  play.Tick();
  EXPECT_EQ(play.Count("TBlood"), 0);

  for (int x : {-1, 801}) {
    new TBlood(w, x, 300, 0);
    play.Tick();
    EXPECT_EQ(play.Count("TBlood"), 0) << x;
  }
}

// Pixel (316, 316) lies inside the blood drawn at (300, 300). The quoted opacities fit 256 minus
// the fade: 4 at 36 moves, and 256 - 259 = -3 at 37, when nothing is drawn.
TEST(EffectsTest, BloodDrawsFainterWithEachMove) {
  PlayWorld play;
  TWorld& w = play.World();
  Display& d = play.Surface();
  new TBlood(w, 300, 300, 0);
  auto drawn = [&] {
    // Filled black before each draw, so a black pixel means the blood drew nothing there.
    d.Fill(0x000000);
    play.Engine().DrawAll();
    return d.PixelAt(316, 316);
  };
  const TColor opaque = drawn();
  ASSERT_NE(opaque, 0x000000u);
  play.Engine().MoveAll(1);
  const TColor faded = drawn();
  EXPECT_NE(faded, opaque);
  EXPECT_NE(faded, 0x000000u);
  for (int i = 2; i <= 36; ++i) play.Engine().MoveAll(1);
  EXPECT_NE(drawn(), 0x000000u) << "at 36 moves, opacity 4";
  play.Engine().MoveAll(1);  // the 37th: killed, and at -3 nothing is drawn
  EXPECT_EQ(drawn(), 0x000000u);
}

// Each fire test has a hero with 3 lives and no protection, so a burn reaches health.
class FireTest : public ::testing::Test {
 protected:
  PlayWorld play;
  TWorld& w = play.World();
  void SetUp() override {
    w.Lives = 3;
    w.HeroProtected = false;
    new THeroSprite(w);
  }
};

TEST_F(FireTest, HarmlessWhileFlaringUpThenBurnsHalfAPointAFrame) {
  auto* fire = new TFire(w, 380, 280);
  int ticks = 0;
  // The cap of 200 ticks ends the loop if the fire never starts burning.
  while (!fire->Burning && ticks < 200) {
    EXPECT_EQ(w.Health, 100) << "tick " << ticks;
    play.Tick();
    ++ticks;
  }
  ASSERT_TRUE(fire->Burning);
  // The switch comes when the flare-up's rounded position reaches its last pattern (6
  // patterns): 4.5 rounds to 4 (half to even), so at 4.6, the 46th tick.
  EXPECT_EQ(ticks, 46);
  EXPECT_EQ(fire->Picture, w.FindPicture("fireMove"));
  EXPECT_EQ(fire->FrameCount, 8);
  EXPECT_EQ(fire->FrameSpeed, 0.5);
  // Four burning ticks take 2 points, half a point each, with one boom_stena per tick.
  play.Tick(4);
  EXPECT_DOUBLE_EQ(w.Health, 98);
  EXPECT_EQ(play.Events().Count("sound boom_stena"), 4);
}

// Starting from 0.4 health, one burning pass takes 0.5. The hero dies, the next life starts at 100
// health, and a boom is heard.
TEST_F(FireTest, KillsAHeroItBurnsBelowZero) {
  auto* fire = new TFire(w, 380, 280);
  fire->Burning = true;
  w.Health = 0.4;
  w.WorldLive = true;
  const double fx = fire->PosX, fy = fire->PosY;
  play.Engine().MoveAll(1);
  EXPECT_EQ(w.Lives, 2) << "the next life started";
  EXPECT_EQ(w.Health, 100);
  EXPECT_EQ(play.Events().Count("sound boom"), 1);
  // The explosion (created before the life start killed every sprite) at fire + (20, -30).
  bool found = false;
  // Every child is searched, dead ones included, because the life start has already killed the
  // explosion; Alive would skip it.
  for (int i = 0; i < play.Engine().ChildCount(); ++i) {
    auto* s = play.Engine().Child(i);
    if (std::string(s->ClassName()) == "TBoomSprite") {
      found = true;
      EXPECT_EQ(s->PosX, fx + 20);
      EXPECT_EQ(s->PosY, fy - 30);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(FireTest, LeavesPastItsWiderRectangle) {
  struct Case {
    double x, y;
    bool stays;
  };
  // x from -90 to 890 and y up to 690 keep the fire; half a unit past either limit removes it.
  const Case cases[] = {{-90, 0, true}, {890, 690, true}, {-90.5, 0, false}, {0, 690.5, false}};
  for (const Case& c : cases) {
    PlayWorld fresh;
    auto* fire = new TFire(fresh.World(), 0, 0);
    fire->PosX = c.x;
    fire->PosY = c.y;
    fresh.Tick();
    EXPECT_EQ(fresh.Count("TFire"), c.stays ? 1 : 0) << c.x << "," << c.y;
  }
}

// The level ends inside the pass (the numbers, every old sprite killed); the new level's
// sprites come after the moves.
TEST(PortalTest, TouchingItEndsTheLevelAtOnceAndPlacesTheNextAfterTheMoves) {
  // The portal sits on layer 8. One move pass ends level 3 at once: it kills the old sprites and
  // hides the portal, keeps the world live, and places no hero yet. PlaceDueLife then builds level
  // 4 after the purge with exactly one hero, and a second call adds nothing.
  PlayWorld play;
  TWorld& w = play.World();
  w.WorldLive = true;
  w.JumpToLevel(3);
  auto* hero = new THeroSprite(w);
  auto* portal = new TPortal(w, 360, 260);
  EXPECT_TRUE(w.PortalShown());
  EXPECT_EQ(portal->Layer(), 8);
  play.Engine().MoveAll(1);
  EXPECT_EQ(w.Level(), 4);
  EXPECT_TRUE(portal->Dead && hero->Dead) << "the old level's sprites are killed";
  EXPECT_FALSE(w.PortalShown());
  EXPECT_TRUE(w.WorldLive);
  EXPECT_EQ(play.Count("THeroSprite"), 0) << "no new hero during the pass";
  PlaceDueLife(w);
  for (int i = 0; i < play.Engine().ChildCount(); ++i) {
    const TSprite* s = play.Engine().Child(i);
    EXPECT_FALSE(s->Dead) << s->ClassName() << ": the old level is purged before the new one is made";
  }
  EXPECT_EQ(play.Count("THeroSprite"), 1);
  PlaceDueLife(w);
  EXPECT_EQ(play.Count("THeroSprite"), 1) << "placed once";
}

// Two ticks of scroll (-3, 4) move the portal from (100, 100) to (94, 108).
TEST(PortalTest, ScrollsWithTheWorld) {
  PlayWorld play;
  TWorld& w = play.World();
  w.WorldLive = true;
  w.ScrollDX = -3;
  w.ScrollDY = 4;
  auto* portal = new TPortal(w, 100, 100);
  play.Tick(2);
  EXPECT_EQ(portal->PosX, 94);
  EXPECT_EQ(portal->PosY, 108);
}

}  // namespace
}  // namespace vh

// The hero: walking keys, the scroll step, the aim, armour, protection and contact damage.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "platform/keys.h"
#include "tests/world/play_fixture.h"
#include "world/game_screen.h"
#include "world/hero.h"
#include "world/life.h"

namespace vh {
namespace {

using test::PlayGame;
using test::PlayWorld;
using test::TStandIn;

struct WalkCase {
  const char* keys;  // scenario key names held together
  double dx, dy;     // the hero's world step per tick
  int direction;
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << '"' << c.keys << '"'; }

class WalkTest : public PlayGame, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, KeysMoveTheWorldAndTheHerosWorldPositionByTheFirstMatchingRow) {
  const WalkCase& c = GetParam();
  StartGame();
  Tick();
  const double startX = World().HeroWorldX, startY = World().HeroWorldY;
  TSprite* floor = Form().SpriteEngine.Child(1);
  ASSERT_STREQ(floor->ClassName(), "TScrollBackground");
  const double floorX = floor->PosX, floorY = floor->PosY;

  std::istringstream keys(c.keys);
  std::string key;
  std::string down, up;
  while (keys >> key) {
    down += "key down " + key + "\n";
    up += "key up " + key + "\n";
  }
  Run(down);
  Tick(5);
  Run(up);

  EXPECT_DOUBLE_EQ(World().HeroWorldX - startX, 5 * c.dx);
  EXPECT_DOUBLE_EQ(World().HeroWorldY - startY, 5 * c.dy);
  // The world goes the other way.
  EXPECT_DOUBLE_EQ(floor->PosX - floorX, -5 * c.dx);
  EXPECT_DOUBLE_EQ(floor->PosY - floorY, -5 * c.dy);
  EXPECT_EQ(World().HeroDirection, c.direction);
  // Standing, the next tick stops the world.
  Tick();
  EXPECT_EQ(World().ScrollDX, 0);
  EXPECT_EQ(World().ScrollDY, 0);
  EXPECT_EQ(World().HeroDirection, 8);
}

INSTANTIATE_TEST_SUITE_P(
    EightDirectionsAndClashes, WalkTest,
    ::testing::Values(WalkCase{"W", 0, -4, 0}, WalkCase{"S", 0, 4, 1}, WalkCase{"A", -4, 0, 3},
                      WalkCase{"D", 4, 0, 2}, WalkCase{"Up", 0, -4, 0}, WalkCase{"Down", 0, 4, 1},
                      WalkCase{"Left", -4, 0, 3}, WalkCase{"Right", 4, 0, 2}, WalkCase{"W D", 3, -3, 4},
                      WalkCase{"S D", 3, 3, 6}, WalkCase{"W A", -3, -3, 5}, WalkCase{"S A", -3, 3, 7},
                      WalkCase{"Up Right", 3, -3, 4}, WalkCase{"Down Left", -3, 3, 7},
                      // Letters pair only with letters, arrows with arrows.
                      WalkCase{"W Right", 0, -4, 0}, WalkCase{"A D", -4, 0, 3}, WalkCase{"W S", 0, -4, 0},
                      WalkCase{"W S A D Up Down Left Right", 3, -3, 4}),
    [](const ::testing::TestParamInfo<WalkCase>& info) {
      // Named by the keys held ("W_Right"), so the test list reads and stays the same each run.
      std::string name;
      for (const char* p = info.param.keys; *p; ++p) name += *p == ' ' ? '_' : *p;
      return name;
    });

struct AimCase {
  double x, y;  // the mouse, seen from the hero's aim point (400, 300)
  int angle;
};

TEST(HeroAim, BearingsBecomeAnglesInTheGamesUnit) {
  const AimCase cases[] = {
      {600, 300, 64},    // straight right
      {200, 300, -64},   // straight left
      {401, 100, -3},    // just right of the column, above: about -4.25
      {401, 500, 131},   // just right, below: about 184.25
      {399, 100, 3},     // just left, above: about +4.25
      {399, 500, -131},  // just left, below
      {500, 400, RoundHalfEven((std::atan(1.0) * 60 + 90) * 256 / 360)},
  };
  for (const AimCase& c : cases) {
    EXPECT_EQ(AimAngleOf(AimBearingTo(400, 300, c.x, c.y, 999)), c.angle) << c.x << "," << c.y;
  }
  // Exactly on the column the aim keeps what it had.
  EXPECT_EQ(AimBearingTo(400, 300, 400, 50, 42.5), 42.5);
  EXPECT_EQ(AimBearingTo(400, 300, 400, 550, -7), -7);
}

TEST_F(PlayGame, TheAimFollowsTheMouseAndStaysPutOnTheCentreColumn) {
  StartGame();
  Run("mouse move 700 300\ntick");
  EXPECT_EQ(World().AimAngle, 64);
  Run("mouse move 100 300\ntick");
  EXPECT_EQ(World().AimAngle, -64);
  Run("mouse move 400 50\ntick");  // the hero's aim point is (400, 300)
  EXPECT_EQ(World().AimAngle, -64);
}

struct ArmorCase {
  double health, armor;
  double healthAfter, armorAfter;
};

TEST(HeroArmor, RefillsHealthUpToAHundred) {
  const ArmorCase cases[] = {
      {80, 50, 100, 30}, {40, 30, 70, 0}, {100, 20, 100, 20}, {120, 0, 100, 0}, {99.5, 0.25, 99.75, 0},
  };
  for (const ArmorCase& c : cases) {
    PlayWorld rig;
    new THeroSprite(rig.World());
    rig.World().WorldLive = true;
    rig.World().Health = c.health;
    rig.World().Armor = c.armor;
    rig.Move();
    EXPECT_DOUBLE_EQ(rig.World().Health, c.healthAfter) << c.health << "+" << c.armor;
    EXPECT_DOUBLE_EQ(rig.World().Armor, c.armorAfter) << c.health << "+" << c.armor;
  }
}

TEST(HeroArmor, WaitsWhilePaused) {
  PlayWorld rig;
  new THeroSprite(rig.World());
  rig.World().Health = 80;
  rig.World().Armor = 50;
  rig.World().GamePaused = true;
  rig.Move(3);
  EXPECT_EQ(rig.World().Health, 80);
  EXPECT_EQ(rig.World().Armor, 50);
}

TEST(HeroContact, EachKindHurtsByItsOwnAmountPerTick) {
  struct Case {
    std::optional<TMonsterKind> kind;  // none: a sprite that is no monster
    const char* className;
    double perTick;
  };
  const Case cases[] = {{TMonsterKind::Pesik, "", 0.2},   {TMonsterKind::Derevo, "", 0.3},
                        {TMonsterKind::Kentavr, "", 0.5}, {TMonsterKind::Dragon, "", 0.7},
                        {TMonsterKind::Spider, "", 0.8},  {std::nullopt, "TBonusMoney", 0},
                        {std::nullopt, "TEnemyPesik", 0}};
  for (const Case& c : cases) {
    PlayWorld rig;
    TWorld& w = rig.World();
    new THeroSprite(w);
    const std::string name = c.kind ? MonsterTraits(*c.kind).className : c.className;
    if (c.kind) {
      test::StandingMonster(w, *c.kind, 390, 290);
    } else {
      new TStandIn(&rig.Engine(), c.className, 390, 290);  // a name alone hurts no one
    }
    w.WorldLive = true;
    w.Health = 100;
    rig.Move(10);
    EXPECT_NEAR(w.Health, 100 - 10 * c.perTick, 1e-9) << name;
    EXPECT_EQ(rig.Events().Count("sound boom_stena"), c.perTick > 0 ? 10 : 0) << name;
  }
}

TEST(HeroContact, AProtectedHeroLosesNothingButStillHearsTheHits) {
  PlayWorld rig;
  TWorld& w = rig.World();
  new THeroSprite(w);
  test::StandingMonster(w, TMonsterKind::Spider, 390, 290);
  w.WorldLive = true;
  w.Health = 100;
  w.HeroProtected = true;
  rig.Move(4);
  EXPECT_EQ(w.Health, 100);
  EXPECT_EQ(rig.Events().Count("sound boom_stena"), 4);
}

TEST(HeroContact, AMonsterBulletHurtsByFiveAndIsGone) {
  PlayWorld rig;
  TWorld& w = rig.World();
  new THeroSprite(w);
  TSprite* bullet = test::StandingBullet(w, 395, 295);
  w.WorldLive = true;
  w.Health = 100;
  rig.Move();
  EXPECT_EQ(w.Health, 95);
  EXPECT_TRUE(bullet->Dead);
}

TEST(HeroProtection, BlinksEverySevenTicksUntilTheFirstStep) {
  PlayWorld rig;
  TWorld& w = rig.World();
  w.JumpToLevel(1);
  w.Lives = 2;
  w.Health = 100;
  ByeByeMyCar(w);
  TSprite* hero = rig.Alive("THeroSprite").at(0);
  ASSERT_TRUE(w.HeroProtected);
  std::string shown;
  for (int i = 0; i < 22; ++i) {
    rig.Move();
    shown += hero->Shown ? '1' : '0';
  }
  EXPECT_EQ(shown, "1111111000000011111110");
  // A step, then the next move ends the protection and shows him for good.
  rig.Input().KeyDown(VK_UP);
  rig.Move();
  rig.Input().KeyUp(VK_UP);
  rig.Move();
  EXPECT_FALSE(w.HeroProtected);
  EXPECT_TRUE(hero->Shown);
}

TEST(HeroDeath, TheLastHitExplodesAndStartsTheNextLife) {
  PlayWorld rig;
  TWorld& w = rig.World();
  w.JumpToLevel(1);
  w.Lives = 3;
  w.Health = 100;
  ByeByeMyCar(w);
  rig.Engine().Purge();
  w.HeroProtected = false;
  w.Health = 4;
  TSprite* oldHero = rig.Alive("THeroSprite").at(0);
  // Two in contact: the first kills him, the second must not start yet another life.
  test::StandingBullet(w, 395, 295);
  test::StandingBullet(w, 396, 296);
  rig.Move();
  EXPECT_TRUE(oldHero->Dead);
  EXPECT_EQ(w.Lives, 1);
  EXPECT_EQ(w.Health, 100);
  EXPECT_EQ(rig.Events().Count("sound boom"), 1);
  EXPECT_EQ(rig.Alive("THeroSprite").size(), 1u);  // the new one
  // The explosion is made before the life start, which kills it with the old world: it is
  // drawn in this frame only. After the last life nothing is killed and it plays out.
  int booms = 0;
  for (int i = 0; i < rig.Engine().ChildCount(); ++i) {
    if (std::string(rig.Engine().Child(i)->ClassName()) == "TBoomSprite") ++booms;
  }
  EXPECT_EQ(booms, 1);
  EXPECT_TRUE(rig.Alive("TBoomSprite").empty());

  rig.Engine().Purge();
  w.Lives = 1;
  w.HeroProtected = false;
  w.Health = 1;
  test::StandingBullet(w, 395, 295);
  rig.Move();
  EXPECT_TRUE(w.GameOverPending);
  EXPECT_EQ(w.Lives, 0);
  EXPECT_EQ(rig.Alive("TBoomSprite").size(), 1u);
}

}  // namespace
}  // namespace vh

// Bonuses: what each does when the hero touches it, when it leaves, what a drop yields, and the
// grenade's clear-out.
#include <gtest/gtest.h>

#include "platform/timers.h"
#include "tests/world/sprites_fixture.h"
#include "world/bonuses.h"
#include "world/boss.h"
#include "world/hero.h"
#include "world/monsters.h"

namespace vh {
namespace {

using PlayWorld = test::SpriteWorld;

// Builds the bonus sprite of the given kind at (x, y) in world w; the switch has one arm per kind
// the tests use, and any other value falls through to nullptr.
TBonus* Make(TWorld& w, TBonusKind kind, int x, int y) {
  switch (kind) {
    case TBonusKind::Money: return new TBonusMoney(w, x, y);
    case TBonusKind::Grenade: return new TBonusGrenade(w, x, y);
    case TBonusKind::Live: return new TBonusLive(w, x, y);
    case TBonusKind::Helth: return new TBonusHelth(w, x, y);
    case TBonusKind::Armor: return new TBonusArmor(w, x, y);
    case TBonusKind::MashineGun: return new TBonusMashineGun(w, x, y);
    case TBonusKind::Bazuka: return new TBonusBazuka(w, x, y);
  }
  return nullptr;
}

// Every case starts from the same numbers and lists what one touch must leave. Money scores 50 and
// the rest 20. Live takes lives from 3 to 4, Helth raises health from 50 to 70 and Armor raises
// armour from 5 to 35. MashineGun switches weapon 2 to 1, while Bazuka keeps weapon 2. Both weapon
// bonuses reset the 4 shots to 0 and start Timer_Weapon.
TEST(BonusesTest, TouchingAppliesTheEffectAndThePoints) {
  struct Case {
    TBonusKind kind;
    int score;
    int lives;
    double health, armor;
    uint8_t weapon;
    bool weaponTimer;
  };
  // From 3 lives, health 50, armour 5, the bazooka held for 4 seconds.
  const Case cases[] = {
      {TBonusKind::Money, 50, 3, 50, 5, 2, false},  {TBonusKind::Grenade, 20, 3, 50, 5, 2, false},
      {TBonusKind::Live, 20, 4, 50, 5, 2, false},   {TBonusKind::Helth, 20, 3, 70, 5, 2, false},
      {TBonusKind::Armor, 20, 3, 50, 35, 2, false}, {TBonusKind::MashineGun, 20, 3, 50, 5, 1, true},
      {TBonusKind::Bazuka, 20, 3, 50, 5, 2, true},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so score, sounds and sprites from one case cannot carry into
    // the next.
    PlayWorld play;
    TWorld& w = play.World();
    w.Lives = 3;
    w.Health = 50;
    w.Armor = 5;
    w.WeaponKind = 2;
    w.WeaponShots = 4;
    // Nine monsters are counted in, so the Grenade case can show the count falling to 0 while
    // every other kind leaves it at 9.
    test::CountInCommon(w, 9);
    w.GamePaused = true;  // the hero stands and leaves health and armour alone
    new THeroSprite(w);
    // The class name is read before the tick because the picked-up sprite is gone after it; the
    // position is one that a single tick brings into contact with the hero.
    const std::string name = Make(w, c.kind, 390, 290)->ClassName();
    SCOPED_TRACE(name);
    play.Tick();
    EXPECT_EQ(play.Count(name), 0);
    EXPECT_EQ(w.Score, c.score);
    EXPECT_EQ(w.Lives, c.lives);
    EXPECT_EQ(w.Health, c.health);
    EXPECT_EQ(w.Armor, c.armor);
    EXPECT_EQ(w.WeaponKind, c.weapon);
    // A weapon bonus restarts the shot count at 0; any other bonus leaves the 4 shots as they
    // were.
    EXPECT_EQ(w.WeaponShots, c.weaponTimer ? 0 : 4);
    EXPECT_EQ(w.Timer_Weapon.Enabled(), c.weaponTimer);
    EXPECT_EQ(w.MonsterCount(), c.kind == TBonusKind::Grenade ? 0 : 9);
    // Each pickup beeps exactly once, the grenade included.
    EXPECT_EQ(play.Events().Count("sound beep"), 1);
  }
}

// An enemy lying over the money does not collect it: the bonus stays and the score stays 0.
TEST(BonusesTest, OnlyTheHeroPicksUp) {
  PlayWorld play;
  TWorld& w = play.World();
  new TEnemy(w, TMonsterKind::Pesik, 300, 200);
  new TBonusMoney(w, 305, 205);
  play.Tick();
  EXPECT_EQ(play.Count("TBonusMoney"), 1);
  EXPECT_EQ(w.Score, 0);
}

// The bounds are inclusive: x from 0 to 800 and y from 0 to 600 keep the bonus. Half a unit past
// any edge removes it within one tick.
TEST(BonusesTest, LeavesWhenPastTheScreenEdge) {
  struct Case {
    double x, y;
    bool stays;
  };
  const Case cases[] = {{800, 300, true},    {0, 300, true},     {400, 0, true},     {400, 600, true},
                        {800.5, 300, false}, {-0.5, 300, false}, {400, -0.5, false}, {400, 600.5, false}};
  for (const Case& c : cases) {
    PlayWorld play;
    // Made at (0, 0) and then moved by hand, so each case tests only the position it sets.
    TBonus* b = new TBonusArmor(play.World(), 0, 0);
    b->PosX = c.x;
    b->PosY = c.y;
    play.Tick();
    EXPECT_EQ(play.Count("TBonusArmor"), c.stays ? 1 : 0) << c.x << "," << c.y;
  }
}

// While WorldLive is false, the first tick leaves the bonus at 100. Once the world is live, one
// tick adds the scroll: x goes from 100 to 103 and y from 100 to 96.
TEST(BonusesTest, ScrollsWithTheWorldOnlyWhileLive) {
  PlayWorld play;
  TWorld& w = play.World();
  TBonus* b = new TBonusHelth(w, 100, 100);
  w.ScrollDX = 3;
  w.ScrollDY = -4;
  play.Tick();
  EXPECT_EQ(b->PosX, 100);
  w.WorldLive = true;
  play.Tick();
  EXPECT_EQ(b->PosX, 103);
  EXPECT_EQ(b->PosY, 96);
}

// Each band of r is tested at both ends, so a shifted boundary fails. Levels 1 and 2 differ only
// on 91 to 100, where level 1 gives Money and level 2 a Grenade. Level 3 differs from level 2 only
// on 61 to 70, where it gives Live instead of Money.
TEST(BonusesTest, DropTableByLevel) {
  using B = TBonusKind;
  struct Case {
    int r;
    B level1, level2, level3;
  };
  const Case cases[] = {
      {1, B::Money, B::Money, B::Money},
      {30, B::Money, B::Money, B::Money},
      {31, B::MashineGun, B::MashineGun, B::MashineGun},
      {45, B::MashineGun, B::MashineGun, B::MashineGun},
      {46, B::Bazuka, B::Bazuka, B::Bazuka},
      {60, B::Bazuka, B::Bazuka, B::Bazuka},
      {61, B::Money, B::Money, B::Live},
      {70, B::Money, B::Money, B::Live},
      {71, B::Helth, B::Helth, B::Helth},
      {83, B::Helth, B::Helth, B::Helth},
      {84, B::Armor, B::Armor, B::Armor},
      {90, B::Armor, B::Armor, B::Armor},
      {91, B::Money, B::Grenade, B::Grenade},
      {100, B::Money, B::Grenade, B::Grenade},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropKind(c.r, 1), c.level1) << c.r;
    EXPECT_EQ(DropKind(c.r, 2), c.level2) << c.r;
    EXPECT_EQ(DropKind(c.r, 3), c.level3) << c.r;
  }
}

// CreateBonus lays one grenade and then one drop chosen by DropKind. With r = 95 on level 2, the
// drop is a second grenade, and both sit on the point given.
TEST(BonusesTest, EveryDropLaysAGrenadeAndOneMoreOnThePoint) {
  // r = 1 + random(100): 95 on level 2 lays two grenades.
  PlayWorld play;
  TWorld& w = play.World();
  w.JumpToLevel(2);
  play.Random().Seed(test::SeedDrawing({{100, 94}}));
  CreateBonus(w, 120, 140);
  auto grenades = play.Alive("TBonusGrenade");
  ASSERT_EQ(grenades.size(), 2u);
  for (TSprite* g : grenades) {
    EXPECT_EQ(g->PosX, 120);
    EXPECT_EQ(g->PosY, 140);
  }
  // Two children in all: the drop makes no sprite besides the two bonuses.
  EXPECT_EQ(play.Engine().ChildCount(), 2);
  // Level 1: the grenade and money.
  PlayWorld first;
  first.Random().Seed(test::SeedDrawing({{100, 94}}));
  CreateBonus(first.World(), 10, 10);
  EXPECT_EQ(first.Engine().Child(0)->ClassName(), std::string("TBonusGrenade"));
  EXPECT_EQ(first.Engine().Child(1)->ClassName(), std::string("TBonusMoney"));
}

// The grenade kills the five enemies and clears the dragon flag, so a new dragon may appear. It
// spares the boss and the enemy bullet. It leaves one TBlood at each dead monster's spot and adds
// only its own 20 points.
TEST(BonusesTest, GrenadeClearsOutEveryMonsterButNotTheBossOrBullets) {
  PlayWorld play;
  TWorld& w = play.World();
  // The world is kept still, so the grenade is not scrolled off the hero before the touch.
  w.WorldLive = false;
  w.BossHealth = 100;
  w.AimAngle = 40;
  new TEnemy(w, TMonsterKind::Pesik, 100, 120);
  new TEnemy(w, TMonsterKind::Derevo, 200, 100);
  new TEnemy(w, TMonsterKind::Kentavr, 300, 100);
  new TEnemy(w, TMonsterKind::Spider, 500, 100);
  new TEnemy(w, TMonsterKind::Dragon, 600, 400);
  new TBoss(w);
  new TBuletSpriteEnemy(w, 50, 50, 0, 1);
  new THeroSprite(w);
  new TBonusGrenade(w, 390, 290);
  // The score is taken before the tick, so the check counts only what this tick adds.
  const int32_t score = w.Score;
  play.Tick();
  EXPECT_EQ(play.Count("TEnemyPesik") + play.Count("TEnemyDerevo") + play.Count("TEnemyKentavr") +
                play.Count("TEnemySpider") + play.Count("TEnemyDragon"),
            0);
  EXPECT_EQ(w.MonsterCount(), 0);
  EXPECT_FALSE(w.DragonAlive()) << "the next dragon may come";
  EXPECT_EQ(play.Count("TBoss"), 1);
  EXPECT_EQ(play.Count("TBuletSpriteEnemy"), 1);
  auto blood = play.Alive<TImageSprite>("TBlood");
  // Bloods come in creation order, so blood[0] belongs to the Pesik made at (100, 120).
  ASSERT_EQ(blood.size(), 5u);
  EXPECT_EQ(blood[0]->PosX, 100);
  EXPECT_EQ(blood[0]->PosY, 120);
  EXPECT_EQ(w.Score, score + 20) << "only the grenade's own points";
  EXPECT_EQ(play.Count("TBonusGrenade") + play.Count("TBonusMoney"), 0) << "no drops";
}

}  // namespace
}  // namespace vh

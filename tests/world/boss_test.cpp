// The boss: its numbers by level, hits, contact with the hero, its moves, and a whole fight.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/sprites_fixture.h"
#include "world/boss.h"
#include "world/hero.h"
#include "world/levels.h"
#include "world/weapons.h"

namespace vh {
namespace {

using PlayWorld = test::SpriteWorld;

// The boss's speed rises from 4 at level 1 to 21 at level 30. The damage a bullet deals falls from
// 13 at level 1 to 3 at level 29 and stays 3 after, as levels 31 and 100 show. Boss levels are the
// multiples of 5 sampled; levels 0, 1, 4, 6 and 11 are not.
TEST(BossTest, SpeedAndDamageByLevel) {
  const std::pair<int, int> speeds[] = {{1, 4},   {2, 4},   {3, 5},   {4, 5},   {5, 6},
                                        {6, 7},   {7, 7},   {8, 8},   {9, 8},   {10, 9},
                                        {11, 10}, {12, 10}, {15, 12}, {20, 15}, {30, 21}};
  for (auto [level, speed] : speeds) EXPECT_EQ(BossSpeedFor(level), speed) << level;
  const std::pair<int, int> damage[] = {{1, 13},  {2, 12}, {4, 12}, {5, 11}, {7, 11}, {8, 10},
                                        {10, 10}, {11, 9}, {13, 9}, {14, 8}, {16, 8}, {20, 6},
                                        {28, 4},  {29, 3}, {31, 3}, {100, 3}};
  for (auto [level, d] : damage) EXPECT_EQ(BossDamageFor(level), d) << level;
  for (int level : {5, 10, 15, 50}) EXPECT_TRUE(IsBossLevel(level)) << level;
  for (int level : {0, 1, 4, 6, 11}) EXPECT_FALSE(IsBossLevel(level)) << level;
  EXPECT_LT(kBossStartHealth, 720);
  EXPECT_GT(kBossStartHealth / BossDamageFor(5), 55) << "half a minute at two hits a second";
}

// At level 1 and at level 31, one bullet over the boss must score 10, take 13 or 3 from the 500
// health, die, and leave one explosion with one boom sound.
TEST(BossTest, ABulletScoresTenAndTakesTheLevelsDamage) {
  for (auto [level, taken] : {std::pair{1, 13}, std::pair{31, 3}}) {
    PlayWorld play;
    TWorld& w = play.World();
    w.JumpToLevel(level);
    // Starting the fight sets BossHealth to 500, the base from which the damage is checked.
    w.StartBossFight(500);
    auto* boss = new TBoss(w);
    auto* bullet = new TBuletSprite(w, 0);
    bullet->PosX = boss->PosX + 30;
    bullet->PosY = boss->PosY + 30;
    // The boss's place before the move pass; the explosion lands at this point plus (70, 50).
    const double x = boss->PosX, y = boss->PosY;
    play.Engine().MoveAll(1);
    EXPECT_EQ(w.Score, 10);
    EXPECT_EQ(w.BossHealth, 500 - taken) << level;
    EXPECT_TRUE(bullet->Dead);
    auto booms = play.Alive("TBoomSprite");
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(booms[0]->PosX, x + 70);
    EXPECT_EQ(booms[0]->PosY, y + 50);
    EXPECT_EQ(play.Events().Count("sound boom"), 1);
  }
}

// A protected hero loses nothing. An unprotected hero at 60 drops to 35, a loss of 25. At 20 the
// hit kills: lives go from 3 to 2, health comes back at 100, and the sound is "boom" instead of
// "boom_stena". In every case the boss moves from x 350 to 355 and turns to BossReturning.
TEST(BossTest, TouchingTheHeroExplodesPushesAndTurnsBack) {
  struct Case {
    bool protectedHero;
    double health;
    double healthAfter;
    int livesAfter;
    const char* sound;
  };
  const Case cases[] = {
      {true, 60, 60, 3, "sound boom_stena"},
      {false, 60, 35, 3, "sound boom_stena"},
      {false, 20, 100, 2, "sound boom"},  // dies: the next life starts with full health
  };
  for (const Case& c : cases) {
    PlayWorld play;
    TWorld& w = play.World();
    w.BossHealth = 300;
    w.Health = c.health;
    w.HeroProtected = c.protectedHero;
    w.Lives = 3;
    w.StartBossFight(w.BossHealth);
    auto* hero = new THeroSprite(w);
    auto* boss = new TBoss(w);
    boss->PosX = 350;
    boss->PosY = 250;
    boss->BossState = BossGoingDown;
    // Collide is called directly, without a move pass, from the BossGoingDown state.
    boss->Collide();
    EXPECT_EQ(w.Health, c.healthAfter);
    EXPECT_EQ(w.Lives, c.livesAfter);
    EXPECT_EQ(boss->PosX, 355);
    EXPECT_EQ(boss->BossState, BossReturning);
    EXPECT_EQ(play.Events().Count(c.sound), 1);
    auto booms = play.Alive("TBoomSprite");
    // The explosion by the hero is checked only when the hero keeps the life.
    if (c.livesAfter == 3) {
      ASSERT_EQ(booms.size(), 1u);
      EXPECT_EQ(booms[0]->PosX, hero->PosX + 10);
      EXPECT_EQ(booms[0]->PosY, hero->PosY);
    }
  }
}

// At level 6 the boss has speed 7. With the hero's centre far above, homing holds it at the top of
// its band.
TEST(BossTest, EntersThenPatrolsWithinItsBand) {
  PlayWorld play;
  TWorld& w = play.World();
  w.WorldLive = true;
  w.JumpToLevel(6);
  w.BossHealth = 300;
  w.HeroCenterY = -1000;  // homing pulls it up as far as the band lets it
  auto* boss = new TBoss(w);
  EXPECT_EQ(boss->BossSpeed, 7);
  play.Tick();
  EXPECT_NEAR(boss->PosX, 800 - 0.7, 1e-9) << "entering at a tenth of its speed while the hero stands";
  // The count starts at 1 for the tick already run. The cap of 1000 ends the loop if the boss
  // never leaves BossEntering.
  int ticks = 1;
  while (boss->BossState == BossEntering && ticks < 1000) {
    play.Tick();
    ++ticks;
  }
  EXPECT_LT(boss->PosX, 600);
  // Over 3000 ticks the test checks three rules. Homing keeps x fixed and y between 65 and 450.
  // Going up or down moves exactly 7 / 4 = 1.75 per tick and may pass the band by at most one such
  // step. A charge ends in BossReturning at x below 80.
  for (int i = 0; i < 3000; ++i) {
    const int state = boss->BossState;
    const double x = boss->PosX, y = boss->PosY;
    play.Tick();
    if (state == BossHoming && boss->BossState == BossHoming) {
      EXPECT_GE(boss->PosY, 65);
      EXPECT_LE(boss->PosY, 450);
      EXPECT_EQ(boss->PosX, x);
    }
    if (state == BossGoingUp || state == BossGoingDown) {
      EXPECT_GE(boss->PosY, 65 - 7 / 4.0 - 1e-9);
      EXPECT_LE(boss->PosY, 450 + 7 / 4.0 + 1e-9);
      if (boss->BossState == state) {
        EXPECT_NEAR(std::abs(boss->PosY - y), 7 / 4.0, 1e-9);
      }
    }
    if (state == BossCharging && boss->BossState != BossCharging) {
      EXPECT_EQ(boss->BossState, BossReturning);
      EXPECT_LT(boss->PosX, 80);
    }
  }
}

// With health already at 0, one move pass ends the boss level and moves play on from level 5 to 6.
TEST(BossTest, BeatenAtOnceWhenItsHealthIsGone) {
  PlayWorld play;
  TWorld& w = play.World();
  w.JumpToLevel(5);
  w.BossHealth = 0;
  new TBoss(w);
  play.Engine().MoveAll(1);
  EXPECT_FALSE(w.BossLevel());
  EXPECT_EQ(w.Level(), 6);
}

// The bar is made with the boss at (72, 19), size 700 by 10, on layer 801. Its width follows
// BossHealth only while the world is live: it goes to 650 once live, and the bar is killed when
// health falls to -2.
TEST(BossTest, BarFollowsTheHealthAndGoesWithIt) {
  PlayWorld play;
  TWorld& w = play.World();
  w.BossHealth = 700;
  new TBoss(w);
  auto bars = play.Alive<TImageSprite>("TBossHelthLine");
  ASSERT_EQ(bars.size(), 1u);
  TImageSprite* bar = bars[0];
  EXPECT_EQ(bar->PosX, 72);
  EXPECT_EQ(bar->PosY, 19);
  EXPECT_EQ(bar->Width, 700);
  EXPECT_EQ(bar->Height, 10);
  EXPECT_EQ(bar->Layer(), 801);
  w.BossHealth = 650;
  play.Engine().MoveAll(1);
  EXPECT_EQ(bar->Width, 700) << "only while the world is live";
  w.WorldLive = true;
  play.Engine().MoveAll(1);
  EXPECT_EQ(bar->Width, 650);
  w.BossHealth = -2;
  play.Engine().MoveAll(1);
  EXPECT_TRUE(bar->Dead);
}

// From level 4's portal to level 6: the boss level, its fight, and the way on.
TEST(BossTest, AWholeFightEndsInTheNextLevel) {
  // From level 4, NextLevel opens boss level 5 with full boss health. The boss appears after one
  // tick, and no portal is placed.
  PlayWorld play;
  TWorld& w = play.World();
  w.JumpToLevel(4);
  w.Lives = 3;
  NextLevel(w);
  ASSERT_EQ(w.Level(), 5);
  ASSERT_TRUE(w.BossLevel());
  EXPECT_EQ(w.BossHealth, kBossStartHealth);
  play.Tick();
  auto bosses = play.Alive<TBoss>("TBoss");
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(play.Count("TPortal"), 0);

  // A portal touched during the fight does not end the level.
  NextLevel(w);
  EXPECT_EQ(w.Level(), 5);

  int hits = 0;
  // One bullet per tick at the boss plus (40, 40), capped at 200. The count must equal the start
  // health divided by level 5's damage, rounded up, because a last remainder below one hit's
  // damage still takes a bullet.
  while (w.Level() == 5 && hits < 200) {
    // bosses[0] is read anew each pass; the boss lives until the level ends, and the loop ends
    // with it.
    TBoss* boss = bosses[0];
    auto* bullet = new TBuletSprite(w, 0);
    bullet->PosX = boss->PosX + 40;
    bullet->PosY = boss->PosY + 40;
    play.Tick();
    ++hits;
  }
  EXPECT_EQ(hits, static_cast<int>(std::ceil(kBossStartHealth / BossDamageFor(5))));
  EXPECT_EQ(w.Level(), 6);
  EXPECT_FALSE(w.BossLevel());
  // One more tick clears the boss and its bar and leaves exactly one hero.
  play.Tick();
  EXPECT_EQ(play.Count("TBoss"), 0);
  EXPECT_EQ(play.Count("TBossHelthLine"), 0);
  EXPECT_EQ(play.Count("THeroSprite"), 1);
}

}  // namespace
}  // namespace vh

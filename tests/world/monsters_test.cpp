// Monsters: hits and points by kind and weapon, drops, counting off, pushing aside, placement.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/sprites_fixture.h"
#include "world/bonuses.h"
#include "world/effects.h"
#include "world/monsters.h"
#include "world/weapons.h"

namespace vh {
namespace {

using PlayWorld = test::SpriteWorld;

// Each test gets its own sprite world; `world` is a shortcut to that world.
class MonstersTest : public ::testing::Test {
 protected:
  PlayWorld play;
  // This member is declared after `play` because members are set up in declaration order, and this
  // reference reads `play.World()`.
  TWorld& world = play.World();
};

TEnemy* Make(TWorld& world, TMonsterKind kind, int x, int y) { return new TEnemy(world, kind, x, y); }

// Each kind's row is whole, and a row missing any one thing the world reads from it is caught
// (the build stops on the same check).
TEST(MonsterKinds, EveryRowIsWholeAndAMissingFieldIsNamed) {
  // Each row is checked at its own index, so a row's position must match its kind's position as
  // well as having its own fields filled in.
  for (size_t i = 0; i < kMonsterRows.size(); ++i) {
    const char* fault = MonsterRowFault(kMonsterRows[i], i);
    EXPECT_EQ(fault, nullptr) << kMonsterRows[i].className << ": " << fault;
  }
  // The value worked out from the rows must equal the `kCommonMonsterDraw` constant, so the table
  // and the constant cannot drift apart.
  EXPECT_EQ(CommonSpawnWeights(), kCommonMonsterDraw);

  using Break = void (*)(TMonsterTraits&);
  // Each case breaks exactly one field of a good row and names the fault `MonsterRowFault` must
  // report. Only one fault string comes back, so a case that broke two fields would test only the
  // first one found. The value 7 fails the drop check because it lies outside `random(7)`.
  const std::pair<Break, const char*> cases[] = {
      {[](TMonsterTraits& t) { t.className = nullptr; }, "no class name"},
      {[](TMonsterTraits& t) { t.picture = ""; }, "no picture"},
      {[](TMonsterTraits& t) { t.layer = 0; }, "no layer"},
      {[](TMonsterTraits& t) { t.baseSpeed = 0; }, "no speed"},
      {[](TMonsterTraits& t) { t.heroTurnRange = 0; }, "no turn to the hero"},
      {[](TMonsterTraits& t) { t.shot = TMonsterShot::Unset; }, "no shot"},
      {[](TMonsterTraits& t) { t.bulletKind = 0; }, "a shot without a bullet"},
      {[](TMonsterTraits& t) { t.bulletKind = 9; }, "no such bullet"},
      {[](TMonsterTraits& t) { t.damage[2] = 0; }, "no damage for a weapon"},
      {[](TMonsterTraits& t) { t.points[1] = 0; }, "no points for a weapon"},
      {[](TMonsterTraits& t) { t.push = TMonsterPush::Unset; }, "no push"},
      {[](TMonsterTraits& t) { t.dropValue = 7; }, "a drop value outside random(7)"},
      {[](TMonsterTraits& t) { t.contactDamage = 0; }, "no contact damage"},
      {[](TMonsterTraits& t) { t.sight = TSightHint::Unset; }, "no sight hint"},
      {[](TMonsterTraits& t) { t.population = TMonsterPopulation::Unset; }, "no population"},
      {[](TMonsterTraits& t) { t.spawnWeight = 0; }, "no spawn weight"},
  };
  // The centaur shoots, so every field of it counts.
  const size_t kentavr = static_cast<size_t>(TMonsterKind::Kentavr);
  for (const auto& [breakIt, fault] : cases) {
    // The row is copied fresh for every case, so the breaks do not pile up.
    TMonsterTraits row = kMonsterRows[kentavr];
    breakIt(row);
    const char* found = MonsterRowFault(row, kentavr);
    // A row that passes shows as "(none)" in the failure message instead of an empty comparison.
    EXPECT_STREQ(found == nullptr ? "(none)" : found, fault);
  }
  // A whole, good row still fails when passed with the next kind's index.
  EXPECT_STREQ(MonsterRowFault(kMonsterRows[kentavr], kentavr + 1), "out of the kinds' order");
  TMonsterTraits dragon = MonsterTraits(TMonsterKind::Dragon);
  // Only the dragon's weight is changed; the test expects 5 to be refused for a unique draw.
  dragon.spawnWeight = 5;
  EXPECT_STREQ(MonsterRowFault(dragon, static_cast<size_t>(TMonsterKind::Dragon)),
               "a unique draw that never hits 5");
}

// One row of the hits table: the monster dies on exactly the `hitsToKill`-th single-bullet hit,
// and each hit adds `pointsPerHit` to `Score`.
struct HitsCase {
  TMonsterKind kind;
  uint8_t weapon;
  int hitsToKill;
  int pointsPerHit;
};

TEST_F(MonstersTest, HitsToKillAndPointsFollowKindAndCurrentWeapon) {
  // For example, a Derevo takes 2 hits at 10 points each under weapon 0, but dies in 1 hit worth
  // 50 under weapon 2.
  const HitsCase cases[] = {
      {TMonsterKind::Pesik, 0, 1, 10},   {TMonsterKind::Pesik, 2, 1, 10},  {TMonsterKind::Derevo, 0, 2, 10},
      {TMonsterKind::Derevo, 1, 2, 20},  {TMonsterKind::Derevo, 2, 1, 50}, {TMonsterKind::Kentavr, 1, 4, 20},
      {TMonsterKind::Kentavr, 2, 2, 50}, {TMonsterKind::Spider, 0, 4, 10}, {TMonsterKind::Spider, 2, 2, 50},
      {TMonsterKind::Dragon, 0, 5, 10},  {TMonsterKind::Dragon, 2, 2, 50},
  };
  for (const HitsCase& c : cases) {
    // A fresh world for each case starts `Score` at 0 and keeps monster counts from carrying over
    // between cases.
    PlayWorld fresh;
    TWorld& w = fresh.World();
    w.WorldLive = false;  // nothing walks or turns: only the hits count
    TEnemy* monster = Make(w, c.kind, 300, 200);
    for (int hit = 1; hit <= c.hitsToKill; ++hit) {
      SCOPED_TRACE(std::string(monster->ClassName()) + " weapon " + std::to_string(c.weapon) + " hit " +
                   std::to_string(hit));
      // The bullet is made under weapon 0 and `WeaponKind` is switched only afterwards. This shows
      // that damage and points are read from the weapon at the moment of the hit, not when the
      // bullet was made.
      w.WeaponKind = 0;  // the bullet's own picture is irrelevant: the weapon at the hit counts
      auto* b = new TBuletSprite(w, 0);
      // The bullet is placed 4 pixels inside the monster's corner so that the two overlap on the
      // next tick.
      b->PosX = monster->PosX + 4;
      b->PosY = monster->PosY + 4;
      w.WeaponKind = c.weapon;
      fresh.Tick();
      // The score adds up over the hits: a Kentavr under weapon 1 stands at 60 after its third
      // hit.
      EXPECT_EQ(w.Score, c.pointsPerHit * hit);
      EXPECT_EQ(fresh.Count("TBuletSprite"), 0) << "the bullet is used up";
      const bool dead = fresh.Count(MonsterTraits(c.kind).className) == 0;
      // This is an ASSERT so that a monster dying too early stops the loop, rather than firing
      // further bullets at nothing.
      ASSERT_EQ(dead, hit == c.hitsToKill);
    }
    EXPECT_EQ(w.MonsterCount(), 0) << "counted off as it died";
    EXPECT_FALSE(w.DragonAlive());
  }
}

TEST_F(MonstersTest, TwoBulletsInOnePassScoreTwiceBleedTwiceAndGetTwoDropChances) {
  world.WorldLive = false;
  // Both draws of 7 hit the pesik's drop value 2 (CreateBonus draws its 100 in between): two
  // drops of two bonuses each. When only the second draw hits, one drop.
  struct Case {
    // Each pair is a random bound and the value that draw returns, in the order the draws are
    // made.
    std::vector<std::pair<int, int>> draws;
    int bonuses;
  };
  // In the first case, both draws of 7 land on 2, giving two drops. In the second, only the second
  // draw lands on 2, giving one drop of two bonuses. In the third, neither does.
  const Case cases[] = {
      {{{7, 2}, {100, 0}, {7, 2}}, 4},
      {{{7, 3}, {7, 2}}, 2},
      {{{7, 3}, {7, 4}}, 0},
  };
  for (const Case& c : cases) {
    PlayWorld fresh;
    TWorld& w = fresh.World();
    w.WorldLive = false;
    TEnemy* pesik = new TEnemy(w, TMonsterKind::Pesik, 300, 200);
    for (int i = 0; i < 2; ++i) {
      auto* b = new TBuletSprite(w, 0);
      // The two bullets are 10 pixels apart and both inside the pesik, so both hit it in the same
      // pass.
      b->PosX = pesik->PosX + 2 + 10 * i;
      b->PosY = pesik->PosY + 5;
    }
    fresh.Random().Seed(test::SeedDrawing(c.draws));
    fresh.Engine().MoveAll(1);
    // The pesik dies to one hit, yet 20 points are expected: the second bullet still scores 10
    // against it.
    EXPECT_EQ(w.Score, 20);
    EXPECT_EQ(fresh.Count("TBlood"), 2);
    EXPECT_EQ(fresh.Count("TBuletSprite"), 0);
    EXPECT_TRUE(pesik->Dead);
    int bonuses = 0;
    for (int i = 0; i < fresh.Engine().ChildCount(); ++i) {
      if (dynamic_cast<TBonus*>(fresh.Engine().Child(i))) ++bonuses;
    }
    EXPECT_EQ(bonuses, c.bonuses);
    EXPECT_EQ(fresh.Events().Count("sound boom"), 2);
  }
}

TEST_F(MonstersTest, CountedOffOnceWhateverEndsIt) {
  struct Case {
    const char* what;
    double x;
    bool shot;
    bool grenadeFirst;
    // For the level-start case, the common count is forgotten and three new monsters are counted
    // in before the pesik's death.
    bool levelStartFirst;  // the count forgotten, then three newcomers counted in
    int others;            // common monsters counted beside it
    int countAfter;
  };
  // `countAfter` shows the pesik's death subtracting only from a count that still holds it. It
  // drops 5 to 4 in the first three cases, but leaves 0 after the grenade and 3 after the level
  // start.
  const Case cases[] = {
      {"walks off", -150, false, false, false, 4, 4},
      {"shot inside", 300, true, false, false, 4, 4},
      {"shot outside", -150, true, false, false, 4, 4},
      {"killed by the grenade first", -150, true, true, false, 4, 0},
      {"forgotten by a level start", -150, true, false, true, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld fresh;
    TWorld& w = fresh.World();
    w.WorldLive = false;
    test::CountInCommon(w, c.others);
    TEnemy* pesik = new TEnemy(w, TMonsterKind::Pesik, 300, 200);
    ASSERT_EQ(w.MonsterCount(), c.others + 1) << "counted in when made";
    pesik->PosX = c.x;
    // Setting `HitPoints` to 0 makes the next move end the pesik as if it had been shot.
    if (c.shot) pesik->HitPoints = 0;
    if (c.grenadeFirst) {
      ClearOutMonsters(w);
      ASSERT_EQ(w.MonsterCount(), 0);
    }
    if (c.levelStartFirst) {
      w.Monsters.ForgetCommon();
      test::CountInCommon(w, 3);
    }
    fresh.Engine().MoveAll(1);
    EXPECT_TRUE(pesik->Dead);
    EXPECT_EQ(w.MonsterCount(), c.countAfter);
    fresh.Engine().MoveAll(1);  // a killed sprite still moves until the purge: still once
    EXPECT_EQ(w.MonsterCount(), c.countAfter);
  }
}

TEST_F(MonstersTest, DragonClearsDragonAliveWhenItGoes) {
  world.WorldLive = false;
  TEnemy* dragon = new TEnemy(world, TMonsterKind::Dragon, 300, 200);
  EXPECT_TRUE(world.DragonAlive());
  test::CountInCommon(world, 3);
  // `ForgetCommon` drops only the common count; the dragon stays counted.
  world.Monsters.ForgetCommon();  // a level start leaves the dragon counted
  EXPECT_TRUE(world.DragonAlive());
  test::CountInCommon(world, 3);
  // At a `PosY` of 701 the next tick takes the dragon out of play.
  dragon->PosY = 701;
  play.Tick();
  EXPECT_FALSE(world.DragonAlive());
  EXPECT_EQ(world.MonsterCount(), 3) << "the dragon is not a common monster";
}

TEST_F(MonstersTest, PesikAndTreeGiveWayToBiggerMonsters) {
  struct Case {
    TMonsterKind self, other;
    bool live;
    bool pushed;
  };
  // The pesik and the tree push each other only while the world is live. A Kentavr pushes them
  // even when it is not. The Spider, Kentavr and Dragon rows are never pushed in these cases.
  const Case cases[] = {
      {TMonsterKind::Pesik, TMonsterKind::Kentavr, false, true},
      {TMonsterKind::Pesik, TMonsterKind::Dragon, true, true},
      {TMonsterKind::Pesik, TMonsterKind::Derevo, true, true},
      {TMonsterKind::Pesik, TMonsterKind::Derevo, false, false},
      {TMonsterKind::Derevo, TMonsterKind::Pesik, true, true},
      {TMonsterKind::Derevo, TMonsterKind::Pesik, false, false},
      {TMonsterKind::Derevo, TMonsterKind::Kentavr, false, true},
      {TMonsterKind::Pesik, TMonsterKind::Spider, true, false},
      {TMonsterKind::Kentavr, TMonsterKind::Dragon, true, false},
      {TMonsterKind::Spider, TMonsterKind::Kentavr, true, false},
  };
  for (const Case& c : cases) {
    PlayWorld fresh;
    TWorld& w = fresh.World();
    w.WorldLive = c.live;
    TEnemy* self = Make(w, c.self, 300, 200);
    // The other monster is 10 pixels off on each axis, so the two overlap.
    Make(w, c.other, 310, 210);
    SCOPED_TRACE(std::string(self->ClassName()) + " live " + std::to_string(c.live));
    self->Heading = 60;
    const double x = self->PosX;
    // `Collide` is called directly three times, without the engine's move in between.
    for (int tick = 1; tick <= 3; ++tick) self->Collide();
    if (c.pushed) {
      EXPECT_EQ(self->Heading, 75);
      // Each push turns the heading by 5 (60 to 65, 70 and 75) and steps `PosX` by the cosine of
      // the new heading.
      EXPECT_NEAR(self->PosX, x + TurnCos(65) + TurnCos(70) + TurnCos(75), 1e-9);
    } else {
      EXPECT_EQ(self->Heading, 60);
      EXPECT_EQ(self->PosX, x);
    }
  }
}

TEST_F(MonstersTest, WalksItsSpeedAlongItsHeadingPlusTheScroll) {
  // At difficulty 1.15 the pesik is expected to cover 2.3 pixels per tick. With `ScrollDX` at -4,
  // `PosX` goes from 300 to 300 + 2.3 - 4 = 298.3.
  world.Difficulty = 1.15;
  world.WorldLive = true;
  world.ScrollDX = -4;
  TEnemy* pesik = new TEnemy(world, TMonsterKind::Pesik, 300, 200);
  // Headings run 0 to 255 around the circle: 0 is up, 64 right, 128 down and 192 left.
  pesik->Heading = 64;  // right
  // No turn this tick: the random turn and the turn to the hero both miss.
  play.Random().Seed(test::SeedDrawing({{60, 0}, {60, 0}}));
  play.Tick();
  EXPECT_NEAR(pesik->PosX, 300 + 2.3 - 4, 1e-9);
  EXPECT_NEAR(pesik->PosY, 200, 1e-9);
}

TEST_F(MonstersTest, HeadingTowardsTheHero) {
  struct Case {
    double x, y;
    uint8_t keep;
    uint8_t heading;
  };
  // A 30 x 30 monster; the hero's centre at (400, 300).
  const Case cases[] = {
      {100, 285, 7, 64},   // left of him, level: heads right
      {700, 285, 7, 192},  // right of him: heads left
      {385, 0, 7, 128},    // above, middle on his column, left edge left of it: down
      {400, 0, 7, 7},      // left edge exactly on his column: keeps the old heading
      {385, 600, 7, 0},    // below: up (the bearing +90 - 94.25 rounds to 253 .. 0)
  };
  for (const Case& c : cases) {
    const uint8_t h = HeadingToHero(c.x, c.y, 30, 30, 400, 300, c.keep);
    // The difference is taken back to a signed byte so that it wraps: 253 against 0 counts as -3,
    // which is inside the tolerance of 3.
    EXPECT_NEAR(static_cast<int8_t>(static_cast<uint8_t>(h - c.heading)), 0, 3)
        << c.x << "," << c.y << " gave " << int(h);
    // Only an exact hit on his column keeps the old heading, so that case is checked exactly.
    if (c.x == 400) {
      EXPECT_EQ(h, c.keep);
    }
  }
  // The dragon keeps its starting heading 0 when it starts on the hero's column.
  TEnemy* dragon = new TEnemy(world, TMonsterKind::Dragon, 400, 0);
  EXPECT_EQ(dragon->Heading, 0);
  // The tree starts with the aim angle in that case.
  world.AimAngle = -64;
  TEnemy* tree = new TEnemy(world, TMonsterKind::Derevo, 400, 0);
  EXPECT_EQ(tree->Heading, 192);
}

TEST_F(MonstersTest, CentaurAndDragonShootFromTheirMiddle) {
  world.WorldLive = true;
  // Centaur: random turn misses, turn to the hero hits (8 of 30), shot hits (1 of 4).
  TEnemy* centaur = new TEnemy(world, TMonsterKind::Kentavr, 100, 276);
  // Drawing 0 of 50 misses the random turn, 8 of 30 takes the turn to the hero, and 1 of 4 fires.
  play.Random().Seed(test::SeedDrawing({{50, 0}, {30, 8}, {4, 1}}));
  play.Engine().MoveAll(1);
  auto bullets = play.Alive<TBuletSpriteEnemy>("TBuletSpriteEnemy");
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->Kind, 1);
  EXPECT_EQ(bullets[0]->Direction, centaur->Heading);
  EXPECT_EQ(play.Events().Count("sound bulet"), 1);
  // The centaur and its bullet are killed and purged so that the dragon part finds only the
  // dragon's own bullets.
  centaur->Kill();
  play.Engine().Purge();
  for (auto* b : bullets) b->Kill();
  play.Engine().Purge();

  // Dragon: no turn (200 draws 0), shot (1 of 100): three bullets at +5, 0, -5.
  TEnemy* dragon = new TEnemy(world, TMonsterKind::Dragon, 500, 300);
  dragon->Heading = 2;
  play.Random().Seed(test::SeedDrawing({{200, 0}, {100, 1}}));
  const double x = dragon->PosX, y = dragon->PosY;
  play.Engine().MoveAll(1);
  bullets = play.Alive<TBuletSpriteEnemy>("TBuletSpriteEnemy");
  ASSERT_EQ(bullets.size(), 3u);
  // From heading 2 the three bullets go at 2+5 = 7, 2, and 2-5 = 253, wrapping around 256.
  EXPECT_EQ(bullets[0]->Direction, 7);
  EXPECT_EQ(bullets[1]->Direction, 2);
  EXPECT_EQ(bullets[2]->Direction, 253);
  for (auto* b : bullets) {
    EXPECT_EQ(b->Kind, 2);
    // Each bullet starts 48 pixels right of and below the dragon's corner, rounded half to even.
    EXPECT_EQ(b->PosX, RoundHalfEven(x + 48));
    EXPECT_EQ(b->PosY, RoundHalfEven(y + 48));
  }
}

TEST_F(MonstersTest, MonsterBulletFliesTenAndGoesOffScreen) {
  world.WorldLive = true;
  world.ScrollDY = 3;
  // A direction of 64+256 is stored as 64, so directions wrap at 256.
  auto* b = new TBuletSpriteEnemy(world, 400, 300, 64 + 256, 2);
  EXPECT_EQ(b->Direction, 64);
  EXPECT_EQ(b->FrameCount, 6) << "every pattern";
  play.Tick();
  // The bullet flies 10 pixels along heading 64 (400 to 410) and drifts 3 with `ScrollDY` (300 to
  // 303).
  EXPECT_NEAR(b->PosX, 410, 1e-9);
  EXPECT_NEAR(b->PosY, 303, 1e-9);
  b->PosX = 801;
  play.Tick();
  EXPECT_EQ(play.Count("TBuletSpriteEnemy"), 0);
  // Bullet kind 3 is refused when the bullet is made.
  EXPECT_THROW(new TBuletSpriteEnemy(world, 0, 0, 0, 3), std::invalid_argument);
}

TEST_F(MonstersTest, PlacementEntersAtOneOfTheFourEdges) {
  // Side 0 is the top and side 1 the bottom (y -50 and 650), with x in 200..600. Side 2 is the
  // left and side 3 the right (x -50 and 850), with y in 100..500.
  EXPECT_EQ(EntryPoint(0, -200, 0).x, 200);
  EXPECT_EQ(EntryPoint(0, 200, 7).x, 607);
  EXPECT_EQ(EntryPoint(1, 0, 0).y, 650);
  EXPECT_EQ(EntryPoint(2, 200, 99).x, -50);
  EXPECT_EQ(EntryPoint(3, -200, 0).y, 100);
  int sides[4] = {};
  for (int i = 0; i < 200; ++i) {
    // Every placement is made at a later clock reading; over 200 placements, each side is expected
    // more than 20 times.
    play.Clock().Advance(7);
    TEnemy* m = CreateEnemy(world, TMonsterKind::Spider, 0);
    const double x = m->PosX, y = m->PosY;
    if (y == -50 || y == 650) {
      EXPECT_TRUE(x >= 200 && x <= 600) << x;
      ++sides[y == -50 ? 0 : 1];
    } else {
      EXPECT_TRUE(x == -50 || x == 850) << x;
      EXPECT_TRUE(y >= 100 && y <= 500) << y;
      ++sides[x == -50 ? 2 : 3];
    }
    // Each spider is purged at once so the engine does not fill up over 200 rounds.
    m->Kill();
    play.Engine().Purge();
  }
  for (int s : sides) EXPECT_GT(s, 20);
}

}  // namespace
}  // namespace vh

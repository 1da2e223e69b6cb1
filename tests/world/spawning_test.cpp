// Spawning: the gate, the limit of 23 common monsters, the dragon, the fires.
#include <gtest/gtest.h>

#include "tests/world/sprites_fixture.h"
#include "world/monsters.h"
#include "world/spawning.h"

namespace vh {
namespace {

using PlayWorld = test::SpriteWorld;

// Counts the four common kinds by class name. The dragon is left out, as MonsterCount leaves it
// out.
int CommonMonsters(PlayWorld& play) {
  return play.Count("TEnemyPesik") + play.Count("TEnemyDerevo") + play.Count("TEnemyKentavr") +
         play.Count("TEnemySpider");
}

// Each case presets the common count, then runs one spawn tick, which adds min(before + 3, 23) -
// before. For example, 21 gives 2 and 23 gives 0.
TEST(SpawningTest, AddsUpToThreeAndStopsAt23) {
  struct Case {
    uint8_t before;
    int added;
  };
  const Case cases[] = {{0, 3}, {20, 3}, {21, 2}, {22, 1}, {23, 0}, {30, 0}};
  for (const Case& c : cases) {
    PlayWorld play;
    TWorld& w = play.World();
    w.WorldLive = true;
    test::CountInCommon(w, c.before);
    Timer_MonsterTimer(w, true);
    EXPECT_EQ(CommonMonsters(play), c.added) << int(c.before);
    // std::max covers a count already over the limit: 30 stays 30, because the tick removes
    // nothing.
    EXPECT_EQ(w.MonsterCount(), std::max<int>(c.before, std::min(c.before + 3, 23))) << int(c.before);
  }
}

TEST(SpawningTest, NothingHappensOutsidePlay) {
  struct Case {
    const char* what;
    bool onGameScreen, live, paused;
  };
  const Case cases[] = {
      {"other screen or exit prompt", false, true, false},
      {"life start or banner", true, false, false},
      {"paused", true, true, true},
  };
  for (const Case& c : cases) {
    PlayWorld play;
    TWorld& w = play.World();
    w.WorldLive = c.live;
    w.GamePaused = c.paused;
    // The hero stands on the portal to show that even the place that makes fires likelier spawns
    // nothing while play is off.
    w.HeroWorldX = w.PortalX;  // even beside the portal
    w.HeroWorldY = w.PortalY;
    // The generator's state is kept so the test proves that no number was drawn at all, not only
    // that no sprite appeared.
    const uint32_t state = play.Random().State();
    for (int i = 0; i < 50; ++i) Timer_MonsterTimer(w, c.onGameScreen);
    EXPECT_EQ(play.Engine().ChildCount(), 0) << c.what;
    EXPECT_EQ(play.Random().State(), state) << c.what << ": nothing drawn either";
  }
}

TEST(SpawningTest, ADragonComesOnlyWhenNoneIsAlive) {
  for (bool alive : {false, true}) {
    PlayWorld play;
    TWorld& w = play.World();
    w.WorldLive = true;
    // With the common limit full, only the dragon path is left to act on this tick.
    test::CountInCommon(w, 23);
    if (alive) w.Monsters.Join(TMonsterKind::Dragon);
    play.Random().Seed(test::SeedDrawing({{40, 5}, {40, 0}}));
    Timer_MonsterTimer(w, true);
    EXPECT_EQ(play.Count("TEnemyDragon"), alive ? 0 : 1);
    // It holds in both cases: the dragon joined by hand, or the one just spawned.
    EXPECT_TRUE(w.DragonAlive());
    EXPECT_EQ(w.MonsterCount(), 23) << "the dragon is counted apart";
  }
}

TEST(SpawningTest, FiresBreakOutOnTheScreenAndOftenerNearThePortal) {
  // 40 draws 7: a fire anywhere. Near the portal a further 3 draws 1: a second fire.
  struct Case {
    bool nearPortal;
    std::vector<std::pair<int, int>> draws;
    int fires;
  };
  const Case cases[] = {
      {false, {{40, 0}, {40, 7}}, 1},
      {false, {{40, 0}, {40, 6}}, 0},
      {true, {{40, 0}, {40, 6}, {3, 1}}, 1},
      {true, {{40, 0}, {40, 7}, {610, -1}, {410, -1}, {3, 1}}, 2},
  };
  for (const Case& c : cases) {
    PlayWorld play;
    TWorld& w = play.World();
    w.WorldLive = true;
    test::CountInCommon(w, 23);
    // An offset of +399 and -299 from the portal is what this test takes as near it.
    w.HeroWorldX = c.nearPortal ? w.PortalX + 399 : 0;
    w.HeroWorldY = c.nearPortal ? w.PortalY - 299 : 0;
    play.Random().Seed(test::SeedDrawing(c.draws));
    Timer_MonsterTimer(w, true);
    auto fires = play.Alive("TFire");
    ASSERT_EQ(static_cast<int>(fires.size()), c.fires);
    for (TSprite* f : fires) {
      // Fires land only inside [50, 659] by [50, 459].
      EXPECT_TRUE(f->PosX >= 50 && f->PosX <= 659) << f->PosX;
      EXPECT_TRUE(f->PosY >= 50 && f->PosY <= 459) << f->PosY;
    }
  }
}

TEST(SpawningTest, CommonMonsterShares) {
  const std::pair<int, TMonsterKind> cases[] = {
      {0, TMonsterKind::Pesik},   {50, TMonsterKind::Pesik},   {51, TMonsterKind::Derevo},
      {77, TMonsterKind::Derevo}, {78, TMonsterKind::Kentavr}, {93, TMonsterKind::Kentavr},
      {94, TMonsterKind::Spider}, {100, TMonsterKind::Spider},
  };
  // The boundaries split 0..100 into shares of 51, 27, 16 and 7 values.
  for (auto [r, kind] : cases) EXPECT_EQ(CommonMonsterFor(r), kind) << r;
}

// At up to three per tick, seven ticks give 21 and the eighth adds the last two.
TEST(SpawningTest, AnEmptyLevelFillsUpIn8Ticks) {
  PlayWorld play;
  TWorld& w = play.World();
  w.WorldLive = true;
  for (int i = 0; i < 8; ++i) Timer_MonsterTimer(w, true);
  EXPECT_EQ(CommonMonsters(play), 23);
  EXPECT_EQ(w.MonsterCount(), 23);
}

}  // namespace
}  // namespace vh

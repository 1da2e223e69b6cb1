// Levels and scoring, the life start, the portal and the end of a game.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/keys.h"
#include "screens/play_state.h"
#include "tests/world/play_fixture.h"
#include "world/boss.h"
#include "world/game_screen.h"
#include "world/levels.h"
#include "world/life.h"
#include "world/weapons.h"

namespace vh {
namespace {

using test::PlayGame;
using test::PlayWorld;

struct BonusCase {
  int32_t portalDistance, lives;
  double health;
  int32_t level, bonus;
};

TEST(LevelBonus, PaysDistanceLivesHealthAndLevelRoundedToEven) {
  const BonusCase cases[] = {
      {7000, 4, 100, 2, 7 + 4 + 33 + 2},
      {7600, 2, 4.5, 3, 8 + 2 + 2 + 3},  // 1.5 rounds to 2
      {8200, 5, 7.5, 4, 8 + 5 + 2 + 4},  // 2.5 rounds to 2
      {13000, 1, 0.5, 11, 13 + 1 + 0 + 11},
  };
  for (const BonusCase& c : cases) {
    EXPECT_EQ(LevelBonus(c.portalDistance, c.lives, c.health, c.level), c.bonus) << c.level;
  }
}

TEST(Backgrounds, ChosenByLevel) {
  const struct {
    int level;
    const char* floor;
    const char* overlay;
  } cases[] = {
      {0, "background1_1", "background2_1"},  {1, "background1_1", "background2_1"},
      {2, "background1_2", "background2_2"},  {4, "background1_4", "background2_1"},
      {6, "background1_2", "background2_3"},  {51, "background1_3", "background2_3"},
      {52, "background1_4", "background2_1"}, {53, "background1_1", "background2_1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BackgroundPicture1(c.level), c.floor) << c.level;
    EXPECT_EQ(BackgroundPicture2(c.level), c.overlay) << c.level;
  }
}

// Starts levels one after another as the portal (or a beaten boss) does.
class LevelRun {
 public:
  LevelRun() {
    rig.NewGameNumbers();
    NextLevel(rig.World());
  }
  void Next() {
    rig.World().EndBossFight();  // a boss level ends when the boss is beaten
    NextLevel(rig.World());
    rig.Engine().Purge();
  }
  PlayWorld rig;
};

TEST(NextLevel, DifficultyGrowsBelowTwoAndAHalfOnly) {
  const double table[] = {1.15,   1.242,  1.3414, 1.4487, 1.5646, 1.6897, 1.8249,
                          1.9709, 2.1286, 2.2989, 2.4828, 2.6814, 2.6814, 2.6814};
  LevelRun run;
  for (int level = 1; level <= 14; ++level) {
    EXPECT_EQ(run.rig.World().Level(), level);
    EXPECT_NEAR(run.rig.World().Difficulty, table[level - 1], 5e-5) << "level " << level;
    EXPECT_EQ(run.rig.World().PortalDistance, 7000 + 600 * (level - 1));
    run.Next();
  }
}

TEST(NextLevel, TheFirstLevelPaysNothingAndTheSecondPaysTheBonus) {
  LevelRun run;
  TWorld& w = run.rig.World();
  EXPECT_EQ(w.Score, 0);
  EXPECT_EQ(w.Lives, 3);
  EXPECT_EQ(run.rig.Events().Count("sound viva"), 0);
  EXPECT_EQ(run.rig.Events().Count("music 2"), 0);
  EXPECT_TRUE(w.Timer_Level.Enabled());
  EXPECT_FALSE(w.Timer_Monster.Enabled());

  w.HeroWorldX = 2300;
  w.HeroWorldY = -2300;
  run.Next();
  EXPECT_EQ(w.Score, 46);
  EXPECT_EQ(w.Lives, 3);
  EXPECT_EQ(w.HeroWorldX, 0);
  EXPECT_EQ(w.HeroWorldY, 0);
  EXPECT_EQ(run.rig.Events().Count("sound viva"), 1);
  EXPECT_EQ(run.rig.Events().Count("stopmusic"), 1);
  EXPECT_EQ(run.rig.Events().Count("music 2"), 1);
}

TEST(NextLevel, ThePortalLiesOnADiagonalAtAThirdOfTheDistance) {
  std::set<std::pair<int, int>> corners;
  for (int i = 0; i < 40; ++i) {
    LevelRun run;
    run.rig.Clock().Advance(i * 7);
    run.Next();
    TWorld& w = run.rig.World();
    EXPECT_NEAR(std::fabs(w.PortalX), 7600 / 3.0, 1e-9);
    EXPECT_NEAR(std::fabs(w.PortalY), 7600 / 3.0, 1e-9);
    corners.insert({w.PortalX > 0, w.PortalY > 0});
  }
  EXPECT_EQ(corners.size(), 4u);
}

TEST(NextLevel, ABossFightKeepsTheLevelAndOnlyForgetsTheCommonMonsters) {
  LevelRun run;
  TWorld& w = run.rig.World();
  w.StartBossFight(w.BossHealth);
  for (int i = 0; i < 9; ++i) w.Monsters.Join(TMonsterKind::Spider);
  NextLevel(w);
  EXPECT_EQ(w.Level(), 1);
  EXPECT_TRUE(w.BossLevel());
  EXPECT_EQ(w.MonsterCount(), 0);
  EXPECT_EQ(w.Score, 0);
}

// A portal and a boss fight never stand together, whichever comes first: a fight has no way
// out but the boss, and a life start would otherwise bring both back.
TEST(NextLevel, APortalAndABossFightNeverStandTogether) {
  LevelRun run;
  TWorld& w = run.rig.World();
  w.ShowPortal();
  w.StartBossFight(kBossStartHealth);
  EXPECT_FALSE(w.PortalShown()) << "the fight closes the portal";
  w.ShowPortal();
  EXPECT_FALSE(w.PortalShown()) << "no portal opens during the fight";
  w.EndBossFight();
  w.ShowPortal();
  EXPECT_TRUE(w.PortalShown());
  NextLevel(w);
  EXPECT_FALSE(w.PortalShown()) << "the next level starts without one";
}

TEST(LevelTimer, EndsTheBannerAndStartsSpawningButLeavesAPausedWorldStill) {
  LevelRun run;
  TWorld& w = run.rig.World();
  Timer_LevelTimer(w, false);
  EXPECT_TRUE(w.WorldLive);
  EXPECT_TRUE(w.Timer_Monster.Enabled());
  EXPECT_FALSE(w.Timer_Level.Enabled());

  w.WorldLive = false;
  w.GamePaused = true;
  Timer_LevelTimer(w, false);
  EXPECT_FALSE(w.WorldLive);  // P gives it back
  w.GamePaused = false;
  Timer_LevelTimer(w, true);
  EXPECT_FALSE(w.WorldLive);  // the prompt's No gives it back
}

TEST(LifeStart, KeepsHealthOnALevelChangeAndRefillsItAfterADeath) {
  LevelRun run;
  TWorld& w = run.rig.World();
  w.Health = 37;
  w.Armor = 20;
  w.WeaponKind = WeaponBazooka;
  w.WeaponShots = 4;
  w.SetTimer(w.Timer_Weapon, true);
  run.Next();
  EXPECT_EQ(w.Health, 37);
  EXPECT_EQ(w.Armor, 0);
  EXPECT_EQ(w.WeaponKind, WeaponGun);
  EXPECT_EQ(w.WeaponShots, 0);
  EXPECT_FALSE(w.Timer_Weapon.Enabled());

  w.Health = -3;
  w.Armor = 5;
  ByeByeMyCar(w);
  EXPECT_EQ(w.Health, 100);
  EXPECT_EQ(w.Armor, 0);
  EXPECT_EQ(w.Lives, 2);
  EXPECT_EQ(w.Level(), 2);
}

TEST(LifeStart, BuildsTheWorldInOrderAroundTheHero) {
  LevelRun run;
  TWorld& w = run.rig.World();
  w.ShowPortal();
  w.HeroWorldX = 100;
  w.HeroWorldY = -50.5;
  w.PortalX = 300;
  w.PortalY = 200;
  ByeByeMyCar(w);
  run.rig.Engine().Purge();
  std::vector<std::string> classes;
  for (int i = 0; i < run.rig.Engine().ChildCount(); ++i)
    classes.push_back(run.rig.Engine().Child(i)->ClassName());
  const std::vector<std::string> expected = {"THeroSprite",      "TScrollBackground", "TScrollBackground2",
                                             "TGunPricel",       "TPortal",           "TPanel",
                                             "TIndexFace",       "TIndexWeapon",      "TIndexRadar",
                                             "TIndexRadarPixel", "TIndexPortalFinder"};
  EXPECT_EQ(classes, expected);
  TSprite* portal = run.rig.Alive("TPortal").at(0);
  // 400 - round(100 - 300), 300 - round(-50.5 - 200) (-250.5 rounds to -250).
  EXPECT_EQ(portal->PosX, 600);
  EXPECT_EQ(portal->PosY, 550);
  EXPECT_TRUE(w.WorldLive);
  EXPECT_TRUE(w.HeroProtected);
}

TEST(LifeStart, WithNoLifeLeftTheGameIsOverAndNothingIsRebuilt) {
  LevelRun run;
  TWorld& w = run.rig.World();
  w.Lives = 1;
  const int sprites = run.rig.Engine().ChildCount();
  ByeByeMyCar(w);
  EXPECT_EQ(w.Lives, 0);
  EXPECT_TRUE(w.GameOverPending);
  EXPECT_FALSE(w.WorldLive);
  EXPECT_EQ(run.rig.Engine().ChildCount(), sprites);
  EXPECT_TRUE(run.rig.Alive("THeroSprite").size() == 1);
  // A second death in the same tick (a fire, the boss) changes nothing more.
  ByeByeMyCar(w);
  EXPECT_EQ(w.Lives, 0);
}

TEST_F(PlayGame, ANewGameStartsOnLevelOneWithTheBanner) {
  WorldOf(Form()).SavedMouseSpeed = 0;
  StartGame();
  TWorld& w = World();
  EXPECT_EQ(w.Level(), 1);
  EXPECT_EQ(w.Lives, 3);
  EXPECT_EQ(w.Health, 100);
  EXPECT_EQ(w.Armor, 0);
  EXPECT_EQ(w.Score, 0);
  EXPECT_EQ(w.WeaponKind, WeaponGun);
  EXPECT_EQ(w.PortalDistance, 7000);
  EXPECT_DOUBLE_EQ(w.Difficulty, 1.15);
  EXPECT_TRUE(w.WorldLive);
  EXPECT_EQ(Form().ImageList.FileName(), dir.File("Data/GraphicsMain.dxg"));
  EXPECT_STREQ(Form().SpriteEngine.Child(0)->ClassName(), "THeroSprite");
  EXPECT_EQ(Form().DXDraw.Pointer(), PointerShape::Hidden);
  EXPECT_EQ(Form().SystemMouseSpeed.Get(), 3);
  // The banner and its two seconds without monsters.
  Tick(55);  // 1980 ms
  EXPECT_TRUE(Form().Timer_Level.Enabled());
  EXPECT_FALSE(Form().Timer_Monster.Enabled());
  EXPECT_EQ(w.MonsterCount(), 0);
  Tick();
  EXPECT_FALSE(Form().Timer_Level.Enabled());
  EXPECT_TRUE(Form().Timer_Monster.Enabled());
}

TEST_F(PlayGame, ThePortalAppearsNearItsPointOnceAndTouchingItStartsLevelTwo) {
  StartGame();
  TWorld& w = World();
  w.PortalX = 1000;
  w.PortalY = 1000;
  w.HeroWorldX = 1000 - 480;  // just outside in x
  w.HeroWorldY = 1000;
  Tick();
  EXPECT_EQ(Count("TPortal"), 0);
  w.HeroWorldX = 1000 - 479;
  Tick();
  EXPECT_EQ(Count("TPortal"), 1);
  EXPECT_TRUE(w.PortalShown());
  Tick(3);
  EXPECT_EQ(Count("TPortal"), 1);

  // Walk onto it: it stands 479 px right of the hero's point and level with it.
  const int32_t scoreBefore = w.Score;
  Run("key down D");
  for (int i = 0; i < 200 && w.Level() == 1; ++i) Tick();
  Run("key up D");
  EXPECT_EQ(w.Level(), 2);
  EXPECT_GT(w.Score, scoreBefore);
  EXPECT_FALSE(w.PortalShown());
  EXPECT_EQ(w.PortalDistance, 7600);
  EXPECT_EQ(Form().CurrentScreen, ScreenGame);
}

TEST_F(PlayGame, StartGameThenWalkingToThePortalReachesLevelTwo) {
  // Start Game on the main menu, as a player does, then walk the diagonal towards the portal
  // through whatever comes: lives lost on the way keep the hero's place in the level.
  Run("tick 112\nmouse move 600 140\ntick\nmouse down left\nmouse up left\ntick 60");
  ASSERT_EQ(Form().CurrentScreen, ScreenGame);
  ASSERT_EQ(World().Level(), 1);
  const std::string across = World().PortalX > 0 ? "D" : "A";
  const std::string along = World().PortalY > 0 ? "S" : "W";
  Run("mouse move 700 500\nkey down " + across + "\nkey down " + along);
  for (int i = 0; i < 1500 && World().Level() == 1 && !World().GameOverPending; ++i) Tick();
  EXPECT_EQ(World().Level(), 2);
  EXPECT_EQ(World().PortalDistance, 7600);
  EXPECT_GT(World().Score, 0);
}

TEST_F(PlayGame, LosingTheLastLifeEndsInTheGameOverScreenWithTheScore) {
  StartGame();
  TWorld& w = World();
  w.Score = 1234;
  // Each life: a spider stands on the hero, who walks (so he is no longer protected).
  for (int life = 0; life < 3 && !w.GameOverPending; ++life) {
    const int32_t lives = w.Lives;
    // Freed with the rest of the world at the next life start.
    test::StandingMonster(w, TMonsterKind::Spider, 386, 286);
    Run("key down W");
    for (int i = 0; i < 400 && w.Lives == lives; ++i) Tick();
    Run("key up W");
    ASSERT_EQ(w.Lives, lives - 1) << "life " << life;
  }
  EXPECT_EQ(w.Lives, 0);
  // The frame of the last death has switched already.
  EXPECT_EQ(Form().CurrentScreen, ScreenGameOver);
  EXPECT_EQ(w.Score, 1234);
  EXPECT_EQ(w.Health, 0);
  EXPECT_EQ(Form().SystemMouseSpeed.Get(), WorldOf(Form()).SavedMouseSpeed);
  EXPECT_EQ(Form().ImageList.FileName(), dir.File("Data/GraphicsMenu.dxg"));
  // The game-over screen's own ticks run on the menu pictures.
  Tick(3);
  EXPECT_EQ(Form().CurrentScreen, ScreenGameOver);
}

}  // namespace
}  // namespace vh

// The soak: the real main window and screens, played by a monkey with random keys, aim and clicks
// for thousands of ticks, through level changes, boss fights, deaths and game overs. After every
// tick it checks the bookkeeping of play against the sprites that are really there. The run is
// reproducible: the clock is the scenario's and the monkey's generator has a fixed seed.
//
// VEXHOLLOW_SOAK_TICKS sets the length (the CI run is short); VEXHOLLOW_SOAK_SEED the seed;
// VEXHOLLOW_SOAK_SHOTS names a folder for a picture of play every 250 ticks, to look at.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "screens/game_over.h"
#include "screens/play_state.h"
#include "screens/prompts.h"
#include "shell/main_form.h"
#include "tests/app/fixture.h"
#include "tests/world/play_fixture.h"
#include "world/boss.h"
#include "world/monsters.h"
#include "world/world.h"

namespace vh {
namespace {

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtol(text, nullptr, 10);
}

// Resident memory in kilobytes.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

struct SoakStats {
  int gamesStarted = 0;
  int levelChanges = 0;
  int maxLevel = 0;
  int bossFights = 0;
  int bossesBeaten = 0;
  int deaths = 0;
  int gameOvers = 0;
  int pauses = 0;
  int exitPrompts = 0;
  int maxSprites = 0;
  int maxMonsters = 0;
  int dragons = 0;
};

class Monkey {
 public:
  Monkey(TScenario& scenario, TMainForm& form, uint32_t seed)
      : scenario_(scenario), form_(form), random_(seed) {}

  SoakStats stats;

  // Acts, then runs one tick, then checks.
  void Step() {
    // Taken before acting: a click or a key switches screens at once.
    const int level = WorldOf(form_).Level();
    const int lives = WorldOf(form_).Lives;
    const bool boss = WorldOf(form_).BossLevel();
    const uint8_t screen = form_.CurrentScreen;
    Act();
    scenario_.Tick();
    Account(screen, level, lives, boss);
    Check();
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void Do(const std::string& command) { scenario_.Execute(command); }
  void Click(int x, int y) {
    Do("mouse move " + std::to_string(x) + " " + std::to_string(y));
    Do("mouse down left " + std::to_string(x) + " " + std::to_string(y));
    Do("mouse up left " + std::to_string(x) + " " + std::to_string(y));
  }
  void Press(const std::string& key) { Do("key press " + key); }

  void Hold(const std::vector<std::string>& keys) {
    for (const std::string& k : held_) Do("key up " + k);
    held_ = keys;
    for (const std::string& k : held_) Do("key down " + k);
  }

  void Act() {
    form_.State<TGameOverState>().SendResult = false;  // the soak never talks to the score service
    switch (form_.CurrentScreen) {
      case ScreenMainMenu:
        if (form_.State<TExitPromptState>().Open) {
          Click(480, 360);  // No: the soak must not end the program
        } else if (Chance(0.05)) {
          Click(600, 140);  // Start Game
        } else if (Chance(0.1)) {
          Do("mouse move " + std::to_string(Between(0, 480)) + " " + std::to_string(Between(0, 599)));
        }
        break;
      case ScreenGame: ActInGame(); break;
      case ScreenGameOver:
        Hold({});
        if (Chance(0.05)) Press(std::string(1, static_cast<char>('A' + Between(0, 25))));
        if (Chance(0.02)) Press("Return");
        if (Chance(0.01)) Press("Escape");
        break;
      case ScreenHighScore:
      case ScreenHelp:
      case ScreenOptions:
        if (form_.State<TExitPromptState>().Open) Click(480, 360);
        if (Chance(0.05)) Press("Escape");
        break;
      default: break;
    }
  }

  void ActInGame() {
    TWorld& w = WorldOf(form_);
    if (form_.State<TExitPromptState>().Open) {
      if (Chance(0.3))
        Click(480, 360);  // No
      else if (Chance(0.01))
        Click(300, 360);  // Yes: leave the game
      return;
    }
    if (!gameBegun_) {
      // Every other game goes straight for the first boss (the next portal leads to level 5)
      // and plays to win until it is beaten; the others and the rest wander and seldom shoot,
      // so lives are lost and games end.
      gameBegun_ = true;
      hunting_ = stats.gamesStarted % 2 == 1;
      if (hunting_) w.JumpToLevel(kBossLevelEvery - 1);
    }
    if (hunting_ && w.Level() > kBossLevelEvery) hunting_ = false;
    if (--walkLeft_ <= 0) {
      walkLeft_ = Between(5, 40);
      if (Chance(hunting_ ? 0.65 : 0.2) && !w.BossLevel()) {
        // Towards the portal, as the radar shows it.
        std::vector<std::string> keys;
        if (w.PortalX + 35 > w.HeroWorldX + 5) keys.push_back("D");
        if (w.PortalX + 35 < w.HeroWorldX - 5) keys.push_back("A");
        if (w.PortalY + 35 > w.HeroWorldY + 5) keys.push_back(Chance(0.5) ? "S" : "Down");
        if (w.PortalY + 35 < w.HeroWorldY - 5) keys.push_back(Chance(0.5) ? "W" : "Up");
        Hold(keys);
      } else {
        static const char* kKeys[] = {"W", "A", "S", "D", "Up", "Down", "Left", "Right"};
        std::vector<std::string> keys;
        for (const char* k : kKeys) {
          if (Chance(0.2)) keys.push_back(k);
        }
        Hold(keys);
      }
    }
    // Aim at the nearest monster or the boss, now and then anywhere.
    int x = Between(0, 799), y = Between(0, 599);
    if (Chance(0.8)) {
      double best = 1e18;
      for (int i = 0; i < form_.SpriteEngine.ChildCount(); ++i) {
        TSprite* s = form_.SpriteEngine.Child(i);
        const std::string name = s->ClassName();
        if (s->Dead || (name.rfind("TEnemy", 0) != 0 && name != "TBoss")) continue;
        const double cx = s->PosX + s->Width / 2.0, cy = s->PosY + s->Height / 2.0;
        const double d = std::hypot(cx - 400, cy - 300);
        if (d < best && cx >= 0 && cx < 800 && cy >= 0 && cy < 600) {
          best = d;
          x = static_cast<int>(cx);
          y = static_cast<int>(cy);
        }
      }
    }
    Do("mouse move " + std::to_string(x) + " " + std::to_string(y));
    if (Chance(hunting_ ? 0.5 : 0.05)) Click(x, y);
    if (Chance(0.002)) Press("P");
    if (w.GamePaused && Chance(0.05)) Press("P");
    if (Chance(0.0007)) Press("Escape");
  }

  void Account(uint8_t screenBefore, int levelBefore, int livesBefore, bool bossBefore) {
    TWorld& w = WorldOf(form_);
    if (form_.CurrentScreen == ScreenGame && screenBefore != ScreenGame) {
      ++stats.gamesStarted;
      gameBegun_ = false;
    }
    if (form_.CurrentScreen == ScreenGameOver && screenBefore == ScreenGame) ++stats.gameOvers;
    if (screenBefore != ScreenGame || form_.CurrentScreen != ScreenGame) return;
    if (w.Level() != levelBefore) ++stats.levelChanges;
    if (w.Lives < livesBefore && w.Level() == levelBefore) ++stats.deaths;
    if (w.BossLevel() && !bossBefore) ++stats.bossFights;
    if (!w.BossLevel() && bossBefore && w.Level() > levelBefore) ++stats.bossesBeaten;
    stats.maxLevel = std::max(stats.maxLevel, w.Level());
    if (w.GamePaused) ++stats.pauses;
    if (form_.State<TExitPromptState>().Open) ++stats.exitPrompts;
  }

  void Check() {
    stats.maxSprites = std::max(stats.maxSprites, form_.SpriteEngine.SpriteCount);
    ASSERT_LT(form_.SpriteEngine.SpriteCount, 1000) << "sprites pile up";
    if (form_.CurrentScreen != ScreenGame || WorldOf(form_).GameOverPending) return;
    const TWorld& w = WorldOf(form_);
    int common = 0, dragons = 0, bosses = 0, portals = 0;
    for (int i = 0; i < form_.SpriteEngine.ChildCount(); ++i) {
      TSprite* s = form_.SpriteEngine.Child(i);
      ASSERT_FALSE(s->Dead) << "a killed sprite outlived the tick's purge";
      if (auto* m = dynamic_cast<TEnemy*>(s)) {
        (m->Kind == TMonsterKind::Dragon ? dragons : common) += 1;
        ASSERT_TRUE(std::isfinite(m->PosX) && std::isfinite(m->PosY));
      }
      const std::string name = s->ClassName();
      if (name == "TBoss") ++bosses;
      if (name == "TPortal") ++portals;
    }
    stats.maxMonsters = std::max(stats.maxMonsters, common);
    if (dragons > 0 && !sawDragon_) ++stats.dragons;
    sawDragon_ = dragons > 0;
    ASSERT_EQ(w.MonsterCount(), common) << "MonsterCount drifted from the monsters alive";
    ASSERT_LE(common, 23);
    ASSERT_LE(dragons, 1);
    ASSERT_EQ(w.DragonAlive(), dragons == 1);
    ASSERT_EQ(bosses, w.BossLevel() ? 1 : 0);
    if (w.BossLevel()) {
      ASSERT_EQ(portals, 0) << "no portal during a boss fight";
    }
    ASSERT_LE(portals, 1);
    ASSERT_TRUE(std::isfinite(w.Health));
  }

  TScenario& scenario_;
  TMainForm& form_;
  std::mt19937 random_;
  std::vector<std::string> held_;
  int walkLeft_ = 0;
  bool gameBegun_ = false;
  bool hunting_ = false;
  bool sawDragon_ = false;
};

TEST(PlaySoak, RandomPlayKeepsTheBooksAndTheMemoryFlat) {
  const long ticks = EnvNumber("VEXHOLLOW_SOAK_TICKS", 12000);
  const auto seed = static_cast<uint32_t>(EnvNumber("VEXHOLLOW_SOAK_SEED", 20261213));
  testing::TempDir dir;
  auto session = test::StartHeadlessGame(dir);
  std::ostringstream out;
  TScenario scenario(*session, out);
  Monkey monkey(scenario, session->Form(), seed);

  ::testing::internal::CaptureStderr();
  long residentAtQuarter = 0;
  const char* shots = std::getenv("VEXHOLLOW_SOAK_SHOTS");
  // VEXHOLLOW_SOAK_READINGS=N prints the memory every N ticks: resident, and what the heap has
  // handed out against what it holds (the difference is free memory it cannot give back).
  const long readings = EnvNumber("VEXHOLLOW_SOAK_READINGS", 0);
  for (long t = 0; t < ticks && !::testing::Test::HasFatalFailure(); ++t) {
    monkey.Step();
    if (readings > 0 && t % readings == 0) {
      const struct mallinfo2 heap = mallinfo2();
      std::fprintf(stdout, "soak: tick %ld resident %ld kB, heap in use %zu kB of %zu kB, mapped %zu kB\n", t,
                   ResidentKb(), heap.uordblks / 1024, heap.arena / 1024, heap.hblkhd / 1024);
      std::fflush(stdout);
    }
    if (shots && *shots && t % 250 == 0 && session->Form().CurrentScreen == ScreenGame) {
      char name[32];
      std::snprintf(name, sizeof name, "/soak-%06ld.png", t);
      session->Screen().SavePng(shots + std::string(name));
    }
    if (t == ticks / 4) residentAtQuarter = ResidentKb();
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  const long residentAtEnd = ResidentKb();

  const SoakStats& s = monkey.stats;
  std::printf(
      "soak: %ld ticks, seed %u: %d games, %d level changes (highest %d), %d boss fights, %d "
      "beaten, %d deaths, %d game overs, %d dragons, at most %d sprites and %d monsters; "
      "resident %ld kB at a quarter, %ld kB at the end\n",
      ticks, seed, s.gamesStarted, s.levelChanges, s.maxLevel, s.bossFights, s.bossesBeaten, s.deaths,
      s.gameOvers, s.dragons, s.maxSprites, s.maxMonsters, residentAtQuarter, residentAtEnd);
  EXPECT_EQ(errors.find("Vexhollow: "), std::string::npos) << "a handler failed:\n" << errors;
  // The run reached what it is meant to shake: changes of level, a boss, deaths, a game over.
  EXPECT_GE(s.levelChanges, 1);
  EXPECT_GE(s.bossFights, 1);
  EXPECT_GE(s.deaths, 1);
  EXPECT_GE(s.gameOvers, 1);
  EXPECT_EQ(s.maxMonsters, 23) << "the screen never filled up";
#if !defined(__SANITIZE_ADDRESS__)
  // Flat: after the first quarter (archives decoded, caches warm) the process barely grows.
  // The sanitizer build keeps freed memory in quarantine, so only the plain build is held to it.
  EXPECT_LT(residentAtEnd - residentAtQuarter, 2 * 1024) << "kB grown";
#endif
}

}  // namespace
}  // namespace vh

// Two ways to run play in a test. PlayWorld is a TWorld on its own pieces (headless surface,
// the game's pictures, a manual clock, scripted keys) with every request it sends recorded, for
// the behaviour of single sprites and operations. PlayGame is the real main window with the
// real screens in a temporary run folder, driven by scenario commands.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/timers.h"
#include "screens/play_state.h"
#include "shell/main_form.h"
#include "tests/app/fixture.h"
#include "tests/support/world_parts.h"
#include "world/monsters.h"
#include "world/world.h"

namespace vh::test {

// A sprite that is no monster, answering to the class name it is given and staying where it is
// put.
class TStandIn : public TSprite {
 public:
  TStandIn(TSprite* parent, const char* className, double x, double y, int size = 28)
      : TSprite(parent), className_(className) {
    PosX = x;
    PosY = y;
    Width = Height = size;
  }
  const char* ClassName() const override { return className_; }

 private:
  const char* className_;
};

// A monster, or a monster's bullet, that stays where it is put: it neither walks, turns nor
// shoots, so only its touch counts.
inline TEnemy* StandingMonster(TWorld& w, TMonsterKind kind, int x, int y) {
  auto* monster = new TEnemy(w, kind, x, y);
  monster->Moves = false;
  return monster;
}
inline TBuletSpriteEnemy* StandingBullet(TWorld& w, int x, int y) {
  auto* bullet = new TBuletSpriteEnemy(w, x, y, 0, 1);
  bullet->Moves = false;
  return bullet;
}

class PlayWorld : public TWorldParts {
 public:
  PlayWorld() { pictures_.LoadFromFile(VEXHOLLOW_MAIN_ARCHIVE); }

  // The numbers a new game starts with, before its first level.
  void NewGameNumbers() {
    world_.Difficulty = 1.15;
    world_.Lives = 3;
    world_.Health = 100;
    world_.PortalDistance = 7000;
  }

  // One frame's move of every sprite (the hero first), as the tick runs it.
  void Move(int ticks = 1) {
    for (int i = 0; i < ticks; ++i) engine_.MoveAll(1);
  }
};

// The real game, headless, in dir with both picture archives as the build draws them;
// FormCreate is done.
inline std::unique_ptr<TGameSession> StartHeadlessGame(const testing::TempDir& dir) {
  std::filesystem::copy_file(VEXHOLLOW_MENU_ARCHIVE, dir.File("Data/GraphicsMenu.dxg"));
  std::filesystem::copy_file(VEXHOLLOW_MAIN_ARCHIVE, dir.File("Data/GraphicsMain.dxg"));
  TSessionOptions options;
  options.headless = true;
  options.workDir = dir.Path().string();
  auto session = std::make_unique<TGameSession>(options, GameScreenTable());
  session->Form().FormCreate();
  return session;
}

class PlayGame : public ::testing::Test {
 protected:
  void SetUp() override {
    session = StartHeadlessGame(dir);
    scenario = std::make_unique<TScenario>(*session, out);
  }

  TMainForm& Form() { return session->Form(); }
  TWorld& World() { return WorldOf(session->Form()); }
  // Scenario commands, one per line.
  void Run(const std::string& script) {
    std::istringstream in(script);
    scenario->Run(in);
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) scenario->Tick();
  }
  // A new game, as Start Game begins it.
  void StartGame() { Form().SwitchScreen(ScreenGame); }
  int Count(const std::string& className) {
    int n = 0;
    TSpriteEngine& engine = Form().SpriteEngine;
    for (int i = 0; i < engine.ChildCount(); ++i) {
      if (!engine.Child(i)->Dead && className == engine.Child(i)->ClassName()) ++n;
    }
    return n;
  }

  testing::TempDir dir;
  std::ostringstream out;
  std::unique_ptr<TGameSession> session;
  std::unique_ptr<TScenario> scenario;
};

}  // namespace vh::test

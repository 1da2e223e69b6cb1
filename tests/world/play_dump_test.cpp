// The state dump shows each sprite of play's own fields, read from the sprites themselves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "screens/play_state.h"
#include "shell/main_form.h"
#include "tests/app/fixture.h"
#include "tests/world/play_fixture.h"
#include "world/bonuses.h"
#include "world/boss.h"
#include "world/effects.h"
#include "world/hero.h"
#include "world/hud.h"
#include "world/monsters.h"
#include "world/portal.h"
#include "world/weapons.h"

namespace vh {
namespace {

// A game past its banner, with monsters about.
class PlayDump : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SwitchScreen(ScreenGame);
    for (int i = 0; i < 120; ++i) scenario.Tick();
  }

  testing::TempDir dir;
  std::unique_ptr<TGameSession> session = test::StartHeadlessGame(dir);
  TMainForm& form = session->Form();
  std::ostringstream out;
  TScenario scenario{*session, out};
};

TEST_F(PlayDump, SpritesShowTheirOwnFields) {
  TWorld& w = WorldOf(form);
  new TBlood(w, 100, 120, 77);
  auto* fire = new TFire(w, 200, 220);
  fire->Burning = true;
  TEnemy* monster = nullptr;
  for (int i = 0; i < form.SpriteEngine.ChildCount() && !monster; ++i) {
    monster = dynamic_cast<TEnemy*>(form.SpriteEngine.Child(i));
  }
  ASSERT_NE(monster, nullptr);
  monster->HitPoints = 42;

  const nlohmann::json state = nlohmann::json::parse(DumpState(form));
  EXPECT_EQ(state["Play"]["DragonAlive"], w.DragonAlive());
  EXPECT_EQ(state["Play"]["WrongWay"], w.WrongWay);
  int seen = 0;
  for (const auto& s : state["Sprites"]) {
    const std::string cls = s["class"];
    if (s["PosX"] == monster->PosX && s["PosY"] == monster->PosY && cls == monster->ClassName()) {
      EXPECT_EQ(s["HitPoints"], 42);
      EXPECT_EQ(s["Heading"], monster->Heading);
      EXPECT_EQ(s["Speed"], monster->Speed);
      EXPECT_EQ(s["Dying"], false);
      ++seen;
    } else if (cls == "TBlood") {
      EXPECT_EQ(s["BloodAngle"], 77);
      EXPECT_EQ(s["BloodFade"], 0);
      EXPECT_EQ(s["Picture"], "blood2");
      ++seen;
    } else if (cls == "TFire" && s["PosX"] == 200) {
      EXPECT_EQ(s["Burning"], true);
      ++seen;
    } else if (cls == "TIndexPortalFinder") {
      EXPECT_TRUE(s.contains("FinderAngle"));
      EXPECT_TRUE(s.contains("FinderCount"));
      ++seen;
    } else if (cls == "TIndexRadarPixel") {
      EXPECT_EQ(s["Shown"], !w.WrongWay);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 5);
}

// Every sprite of the tree, parents before their children.
void AllSprites(TSprite& parent, std::vector<TSprite*>& out) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    out.push_back(parent.Child(i));
    AllSprites(*parent.Child(i), out);
  }
}

// Fires, bonuses and the portal collide only with sprites of the hero's kind: that is exact
// only while their OnCollide does nothing at all with any other sprite of play. Each is shown
// every other sprite of a busy game, and the state dump must not move; with the hero it must.
TEST_F(PlayDump, HeroOnlyReactorsIgnoreEveryOtherSprite) {
  TWorld& w = WorldOf(form);
  // One of each kind of play the game may hold at once, far from the hero.
  for (auto kind : {TMonsterKind::Pesik, TMonsterKind::Derevo, TMonsterKind::Kentavr, TMonsterKind::Spider,
                    TMonsterKind::Dragon}) {
    test::StandingMonster(w, kind, 40, 40);
  }
  test::StandingBullet(w, 60, 60);
  new TBuletSprite(w, 0);
  new TBlood(w, 100, 120, 77);
  new TBoomSprite(w, 80, 80);
  new TBoss(w);
  auto* burning = new TFire(w, 200, 220);
  burning->Burning = true;
  auto* smouldering = new TFire(w, 240, 220);
  std::vector<TBonus*> bonuses;
  for (auto kind : {TBonusKind::Money, TBonusKind::Grenade, TBonusKind::Live, TBonusKind::Helth,
                    TBonusKind::Armor, TBonusKind::MashineGun, TBonusKind::Bazuka}) {
    bonuses.push_back(new TBonus(w, kind, 300, 300));
  }
  auto* portal = new TPortal(w, 500, 100);

  std::vector<TSprite*> reactors{burning, smouldering};
  reactors.insert(reactors.end(), bonuses.begin(), bonuses.end());
  reactors.push_back(portal);
  std::vector<TSprite*> sprites;
  AllSprites(form.SpriteEngine, sprites);
  std::set<std::string> classes;
  THeroSprite* hero = nullptr;
  for (TSprite* s : sprites) {
    classes.insert(s->ClassName());
    if (auto* h = dynamic_cast<THeroSprite*>(s)) hero = h;
  }
  ASSERT_NE(hero, nullptr);
  for (const char* cls :
       {"TEnemyPesik", "TEnemyDragon", "TBuletSpriteEnemy", "TBuletSprite", "TGunPricel", "TBoss", "TBlood",
        "TBoomSprite", "TPanel", "TIndexRadarPixel", "TScrollBackground"}) {
    EXPECT_TRUE(classes.count(cls)) << cls << " is missing from the tree: the test would not show it";
  }

  const std::string before = DumpState(form);
  for (TSprite* reactor : reactors) {
    for (TSprite* other : sprites) {
      if (other == hero) continue;
      ASSERT_EQ(other->CollisionKind(), TCollisionKind::Plain) << other->ClassName();
      bool done = false;
      reactor->OnCollide(other, done);
      ASSERT_FALSE(done);
      ASSERT_EQ(DumpState(form), before) << reactor->ClassName() << " touched by " << other->ClassName();
    }
  }
  // Only a burning fire burns the hero.
  bool done = false;
  smouldering->OnCollide(hero, done);
  EXPECT_EQ(DumpState(form), before);

  // The controls: the same dump sees what the hero's touch does.
  EXPECT_EQ(hero->CollisionKind(), TCollisionKind::Hero);
  for (TSprite* reactor :
       {static_cast<TSprite*>(burning), static_cast<TSprite*>(bonuses[0]), static_cast<TSprite*>(portal)}) {
    const std::string was = DumpState(form);
    reactor->OnCollide(hero, done);
    EXPECT_NE(DumpState(form), was) << reactor->ClassName() << " did nothing to the hero";
  }
}

}  // namespace
}  // namespace vh

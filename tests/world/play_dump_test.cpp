// The state dump shows each sprite of play's own fields, read from the sprites themselves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "screens/play_state.h"
#include "shell/main_form.h"
#include "tests/app/fixture.h"
#include "tests/world/play_fixture.h"
#include "world/effects.h"
#include "world/hud.h"
#include "world/monsters.h"

namespace vh {
namespace {

TEST(PlayDump, SpritesShowTheirOwnFields) {
  testing::TempDir dir;
  auto session = test::StartHeadlessGame(dir);
  TMainForm& form = session->Form();
  std::ostringstream out;
  TScenario scenario(*session, out);
  form.SwitchScreen(ScreenGame);
  for (int i = 0; i < 120; ++i) scenario.Tick();  // past the banner: monsters come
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

}  // namespace
}  // namespace vh

// The fight's flashes: where they appear, how long they last, that they stay on the floor as the
// hero walks, and that they are drawings only, never sprites or values of play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/scenario.h"
#include "platform/display.h"
#include "tests/world/play_fixture.h"
#include "world/feedback.h"
#include "world/game_screen.h"
#include "world/monsters.h"
#include "world/weapons.h"

namespace vh {
namespace {

using Kind = TFeedback::Kind;
using test::PlayGame;

TEST(Feedback, FlashesStartWhereTheyHappenAndGoAfterTheirTime) {
  test::PlayWorld rig;
  TWorld& w = rig.World();
  TFeedback& f = w.Feedback;
  f.Shot(64, WeaponGun);          // aiming right: the muzzle is right of the hero's centre
  f.Shot(128, WeaponMachineGun);  // down
  ASSERT_EQ(f.Flashes().size(), 2u);
  EXPECT_NEAR(f.Flashes()[0].x, 419, 0.5);
  EXPECT_NEAR(f.Flashes()[0].y, 300, 0.5);
  EXPECT_NEAR(f.Flashes()[1].x, 400, 0.5);
  EXPECT_NEAR(f.Flashes()[1].y, 319, 0.5);
  EXPECT_LT(f.Flashes()[0].size, f.Flashes()[1].size);

  // Hits and deaths keep their place on the floor: in world points.
  w.HeroWorldX = 1000;
  w.HeroWorldY = -50;
  f.Hit(w, 420, 310);
  f.Death(w, 500, 200, 42);
  EXPECT_EQ(f.Flashes()[2].x, 1020);
  EXPECT_EQ(f.Flashes()[2].y, -40);
  EXPECT_EQ(f.Flashes()[3].size, 42);

  for (Kind kind : {Kind::Muzzle, Kind::Hit, Kind::Death}) EXPECT_GT(TFeedback::Lifetime(kind), 0);
  f.Age(TFeedback::Lifetime(Kind::Muzzle));
  EXPECT_EQ(f.Flashes().size(), 2u) << "the muzzle flashes are gone first";
  f.Age(TFeedback::Lifetime(Kind::Death));
  EXPECT_TRUE(f.Flashes().empty());

  // A crowd keeps only the newest.
  for (std::size_t i = 0; i < TFeedback::kMaxFlashes + 10; ++i) f.Hit(w, static_cast<double>(i), 0);
  EXPECT_EQ(f.Flashes().size(), TFeedback::kMaxFlashes);
  EXPECT_EQ(f.Flashes().back().x, 1000 + static_cast<double>(TFeedback::kMaxFlashes + 9) - 400);
}

TEST(Feedback, AFlashLightsTheFloorWhereItIsDrawn) {
  test::PlayWorld rig;
  TWorld& w = rig.World();
  Display& surface = rig.Surface();
  auto brightness = [&](int x, int y) {
    const TColor c = surface.PixelAt(x, y);
    return static_cast<int>(((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255));
  };
  surface.Fill(0x101010);
  w.Feedback.Shot(64, WeaponGun);
  w.Feedback.Hit(w, 200, 450);
  w.Feedback.Death(w, 600, 450, 60);
  w.Feedback.Draw(w, surface);
  EXPECT_GT(brightness(419, 300), 3 * 0x10 + 200);
  EXPECT_GT(brightness(200, 450), 3 * 0x10 + 200);
  int brightest = 0;  // the death's ring and sparks, around its centre
  for (int y = 440; y <= 460; ++y)
    for (int x = 590; x <= 610; ++x) brightest = std::max(brightest, brightness(x, y));
  EXPECT_GT(brightest, 3 * 0x10 + 200);
  EXPECT_EQ(brightness(100, 100), 3 * 0x10);
}

TEST_F(PlayGame, AFightsFlashesAreNoSpritesAndNotInTheDump) {
  StartGame();
  Tick(90);  // past the banner
  // Shots into a monster set in the line of fire, until it dies.
  TWorld& w = World();
  Run("mouse move 700 300");
  int flashesSeen = 0;
  for (int i = 0; i < 80; ++i) {
    Run("mouse down left\ntick 1\nmouse up left\ntick 1");
    flashesSeen = std::max<int>(flashesSeen, static_cast<int>(w.Feedback.Flashes().size()));
    for (int s = 0; s < Form().SpriteEngine.ChildCount(); ++s) {
      const std::string name = Form().SpriteEngine.Child(s)->ClassName();
      EXPECT_EQ(name.find("Feedback"), std::string::npos);
      EXPECT_EQ(name.find("Flash"), std::string::npos);
    }
  }
  EXPECT_GT(flashesSeen, 0) << "the shots flashed";
  const std::string dump = DumpState(Form());
  EXPECT_EQ(dump.find("Feedback"), std::string::npos);
  EXPECT_EQ(dump.find("Flash"), std::string::npos);
  // Leaving play drops them with the world.
  Form().SwitchScreen(ScreenMainMenu);
  EXPECT_TRUE(w.Feedback.Flashes().empty());
}

}  // namespace
}  // namespace vh

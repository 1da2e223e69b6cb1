// The pointer during play: captured and slowed inside the game, given back whenever play is
// left, the prompt opens or the window loses the focus. The desktop's speed is never set.
#include "platform/pointer_speed.h"
#include "screens/prompts.h"
#include "tests/screens/screens_fixture.h"

namespace vh::test {
namespace {

TEST(PointerSpeed, FollowsThePointerSpeedScale) {
  struct Case {
    int speed;
    double factor;
  };
  for (Case c : {Case{-4, 1.0 / 32}, Case{1, 1.0 / 32}, Case{2, 1.0 / 16}, Case{3, 1.0 / 8}, Case{6, 0.5},
                 Case{10, 1.0}, Case{11, 1.25}, Case{20, 3.5}, Case{99, 3.5}}) {
    EXPECT_DOUBLE_EQ(PointerSpeedFactor(c.speed), c.factor) << c.speed;
  }
}

TEST(PointerSpeed, SlowMotionAddsUpAndStaysOnTheSurface) {
  TScaledPointer p;
  p.Reset(400, 300);
  for (int i = 0; i < 7; ++i) p.Move(1, -1, 1.0 / 8);
  EXPECT_EQ(p.X(), 400) << "seven eighths of a pixel";
  EXPECT_EQ(p.Y(), 299);
  p.Move(1, 0, 1.0 / 8);
  EXPECT_EQ(p.X(), 401);
  p.Move(-100000, 100000, 1.0);
  EXPECT_EQ(p.X(), 0);
  EXPECT_EQ(p.Y(), 599);
}

class PlayPointer : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ToMainMenu();
    Move(400, 300);
    Key(VK_RETURN);
    ASSERT_EQ(form->CurrentScreen, ScreenGame);
    form->Timer_Level.SetEnabled(false, clock.NowMs());
    Tick();
  }
  void Nudge(int dx, int dy) {
    form->HandleEvent({.kind = EventKind::MouseMove, .x = 0, .y = 0, .relative = true, .dx = dx, .dy = dy});
  }
};

TEST_F(PlayPointer, PlayCapturesThePointerAndScalesItsMotionToThePlaySpeed) {
  EXPECT_TRUE(display->PointerCaptured());
  ASSERT_EQ(mouseSpeed.Get(), 3) << "play's speed";
  Nudge(80, -40);
  EXPECT_EQ(form->MouseX, 410);
  EXPECT_EQ(form->MouseY, 295);
  // The close button gives the user's speed back for the rest of the game.
  Close();
  ASSERT_TRUE(form->State<TExitPromptState>().Open);
  Click(450, 360);  // No
  ASSERT_FALSE(form->State<TExitPromptState>().Open);
  ASSERT_TRUE(display->PointerCaptured());
  Nudge(8, 0);
  EXPECT_EQ(form->MouseX, 458);
}

TEST_F(PlayPointer, ThePromptLeavingPlayAndLosingTheFocusReleaseIt) {
  Key(VK_ESCAPE);
  EXPECT_FALSE(display->PointerCaptured()) << "prompt open";
  Click(450, 360);  // No
  EXPECT_TRUE(display->PointerCaptured());
  form->HandleEvent({.kind = EventKind::Deactivate});
  EXPECT_FALSE(display->PointerCaptured()) << "inactive";
  form->HandleEvent({.kind = EventKind::Activate});
  EXPECT_TRUE(display->PointerCaptured());
  Key(VK_ESCAPE);
  Click(300, 360);  // Yes
  EXPECT_NE(form->CurrentScreen, ScreenGame);
  EXPECT_FALSE(display->PointerCaptured());
  EXPECT_EQ(mouseSpeed.Get(), 10) << "the speed is the desktop's again";
}

}  // namespace
}  // namespace vh::test

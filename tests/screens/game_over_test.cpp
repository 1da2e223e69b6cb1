// The game-over screen: the five seconds, the name box, the send mark and the entry into the
// table.
#include "screens/game_over.h"
#include "tests/screens/screens_fixture.h"

namespace vh::test {
namespace {

class GameOver : public ScreensTest {
 protected:
  void Enter(int32_t score, const std::string& name = "") {
    form->State<TGameOverState>().Name = name;
    form->PlayerName = name;
    form->Score = score;
    form->SwitchScreen(ScreenGameOver);
  }
  void WaitFiveSeconds() { Tick(140); }
};

TEST_F(GameOver, ALowScoreOpensNoBoxAndLeavesByClickOrKeyOnlyAfterFiveSeconds) {
  for (int how = 0; how < 3; ++how) {
    Enter(80);
    Click(400, 300);
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    EXPECT_EQ(form->CurrentScreen, ScreenGameOver) << "nothing during the five seconds";
    WaitFiveSeconds();
    EXPECT_FALSE(form->GameEnterName);
    EXPECT_EQ(form->DXDraw.Pointer(), PointerShape::Arrow);
    const uint64_t before = clock.NowMs();
    if (how == 0) Click(400, 300);
    if (how == 1) Key(VK_RETURN);
    if (how == 2) Key(VK_ESCAPE);
    EXPECT_EQ(form->CurrentScreen, ScreenMainMenu) << how;
    EXPECT_EQ(clock.NowMs() - before, 200u) << "the short wait before leaving";
  }
}

TEST_F(GameOver, AScoreAboveTheDefaultsButBelowTheTableOpensTheBoxButEntersNothing) {
  form->HighScores[9].Points = 700;
  Enter(300, "ZED");
  WaitFiveSeconds();
  EXPECT_TRUE(form->GameEnterName);
  EXPECT_EQ(Live("TEnter_Name"), 1);
  EXPECT_FALSE(form->GamegoEdit) << "a name is there already";
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu);
  EXPECT_EQ(form->HighScores[9].Points, 700);
}

TEST_F(GameOver, AQualifyingScoreWithANameEntersTheTableAndShowsIt) {
  Enter(2200);
  WaitFiveSeconds();
  ASSERT_TRUE(form->GamegoEdit);
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenGameOver) << "no name: Enter does nothing";
  Type("ZED");
  Tick();  // the frame copies the name
  Click(250, 400);  // the send mark
  EXPECT_TRUE(form->GameSendResult);
  EXPECT_EQ(Live("TEnter_Name_Send"), 1);
  Click(250, 400);
  EXPECT_FALSE(form->GameSendResult);
  EXPECT_EQ(Live("TEnter_Name_Send"), 0);
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenHighScore);
  EXPECT_EQ(form->HighScores[2].Name, "ZED");
  EXPECT_EQ(form->HighScores[2].Points, 2200);
  EXPECT_EQ(form->HighScores[3].Points, 2000) << "the rows below move down";
  EXPECT_FALSE(form->GameEnterName);
  EXPECT_FALSE(form->GameSendResult);
  EXPECT_FALSE(form->GameOverPending);
}

TEST_F(GameOver, EnterDuringTheFiveSecondsWithANameEntersAtOnce) {
  Enter(2600, "ACE");
  Tick(10);
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenHighScore);
  EXPECT_EQ(form->HighScores[1].Name, "ACE");
}

TEST_F(GameOver, AScoreEqualToTheLastRowStaysOnClicksButLeavesByKeys) {
  Enter(100, "ZED");
  WaitFiveSeconds();
  Click(400, 100);
  EXPECT_EQ(form->CurrentScreen, ScreenGameOver);
  Move(400, 320);
  EXPECT_EQ(form->DXDraw.Pointer(), PointerShape::IBeam);
  Down();
  EXPECT_TRUE(form->GamegoEdit) << "a click in the name field starts typing";
  Key(VK_ESCAPE);
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu);
}

}  // namespace
}  // namespace vh::test

// The game-over screen: the five seconds, the name box, the send mark and the entry into the
// table.
#include "screens/game_over.h"
#include "screens/cursor.h"
#include "screens/play_state.h"
#include "tests/screens/screens_fixture.h"
#include "world/life.h"

namespace vh::test {
namespace {

// Drives the game-over screen through the shared screen fixture: the score is set on the world and
// the name fields are set on the screen state before the switch.
class GameOver : public ScreensTest {
 protected:
  // Name and PlayerName both get the given name, so an empty name leaves the box empty, and a
  // non-empty one means it is already filled.
  void Enter(int32_t score, const std::string& name = "") {
    form->State<TGameOverState>().Name = name;
    form->State<TGameOverState>().PlayerName = name;
    WorldOf(*form).Score = score;
    form->SwitchScreen(ScreenGameOver);
  }
  // 140 ticks are used as the screen's five-second wait.
  void WaitFiveSeconds() { Tick(140); }
};

// Each round re-enters with a score of 80 and then leaves by a different route: 0 by click, 1 by
// Enter, 2 by Escape.
TEST_F(GameOver, ALowScoreOpensNoBoxAndLeavesByClickOrKeyOnlyAfterFiveSeconds) {
  for (int how = 0; how < 3; ++how) {
    Enter(80);
    Click(400, 300);
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    EXPECT_EQ(form->CurrentScreen, ScreenGameOver) << "nothing during the five seconds";
    WaitFiveSeconds();
    EXPECT_FALSE(form->State<TGameOverState>().EnterName);
    EXPECT_EQ(form->DXDraw.Pointer(), PointerShape::Arrow);
    const uint64_t before = clock.NowMs();
    if (how == 0) Click(400, 300);
    if (how == 1) Key(VK_RETURN);
    if (how == 2) Key(VK_ESCAPE);
    EXPECT_EQ(form->CurrentScreen, ScreenMainMenu) << how;
    // Leaving moves the clock on by exactly 200 ms.
    EXPECT_EQ(clock.NowMs() - before, 200u) << "the short wait before leaving";
  }
}

// The backdrop is decoded while the screen shows and released on leaving, in both rounds.
TEST_F(GameOver, ItsBackdropIsLetGoWhenTheScreenEndsAndShownAgainNextTime) {
  const TPicture* backdrop = form->ImageList.FindPicture(layout::kGameOverPicture.picture);
  ASSERT_NE(backdrop, nullptr);
  for (int round = 0; round < 2; ++round) {
    Enter(80);
    Tick();
    EXPECT_TRUE(backdrop->Decoded()) << round;
    WaitFiveSeconds();
    Key(VK_ESCAPE);
    ASSERT_EQ(form->CurrentScreen, ScreenMainMenu) << round;
    EXPECT_FALSE(backdrop->Decoded()) << round;
  }
}

TEST_F(GameOver, AScoreAboveTheDefaultsButBelowTheTableOpensTheBoxButEntersNothing) {
  // Raising the last row to 700 puts 300 below the table, so the box opens but no row changes.
  form->Settings().HighScores[9].Points = 700;
  Enter(300, "ZED");
  WaitFiveSeconds();
  EXPECT_TRUE(form->State<TGameOverState>().EnterName);
  EXPECT_EQ(Live("TEnter_Name"), 1);
  EXPECT_FALSE(form->State<TCursorBlinkState>().Editing) << "a name is there already";
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu);
  EXPECT_EQ(form->Settings().HighScores[9].Points, 700);
}

TEST_F(GameOver, AQualifyingScoreWithANameEntersTheTableAndShowsIt) {
  // With no name given, editing starts, and Enter is ignored until a name is typed.
  Enter(2200);
  WaitFiveSeconds();
  ASSERT_TRUE(form->State<TCursorBlinkState>().Editing);
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenGameOver) << "no name: Enter does nothing";
  Type("ZED");
  Tick();           // the frame copies the name
  // The send mark toggles: a first click sets it and adds its sprite, and a second clears both.
  Click(250, 400);  // the send mark
  EXPECT_TRUE(form->State<TGameOverState>().SendResult);
  EXPECT_EQ(Live("TEnter_Name_Send"), 1);
  Click(250, 400);
  EXPECT_FALSE(form->State<TGameOverState>().SendResult);
  EXPECT_EQ(Live("TEnter_Name_Send"), 0);
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenHighScore);
  EXPECT_EQ(form->Settings().HighScores[2].Name, "ZED");
  EXPECT_EQ(form->Settings().HighScores[2].Points, 2200);
  // 2200 goes in at row 2, and the old 2000 row moves down to row 3.
  EXPECT_EQ(form->Settings().HighScores[3].Points, 2000) << "the rows below move down";
  EXPECT_FALSE(form->State<TGameOverState>().EnterName);
  EXPECT_FALSE(form->State<TGameOverState>().SendResult);
  EXPECT_FALSE(WorldOf(*form).GameOverPending);
}

TEST_F(GameOver, EnterDuringTheFiveSecondsWithANameEntersAtOnce) {
  // A name given beforehand lets Enter skip the wait; 2600 lands at row 1.
  Enter(2600, "ACE");
  Tick(10);
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenHighScore);
  EXPECT_EQ(form->Settings().HighScores[1].Name, "ACE");
}

TEST_F(GameOver, AScoreEqualToTheLastRowStaysOnClicksButLeavesByKeys) {
  // A score equal to the last row keeps the screen open against clicks outside the name field.
  Enter(100, "ZED");
  WaitFiveSeconds();
  Click(400, 100);
  EXPECT_EQ(form->CurrentScreen, ScreenGameOver);
  Move(400, 320);
  EXPECT_EQ(form->DXDraw.Pointer(), PointerShape::IBeam);
  // A press on the name field, where the pointer shows an I-beam, starts typing.
  Down();
  EXPECT_TRUE(form->State<TCursorBlinkState>().Editing) << "a click in the name field starts typing";
  Key(VK_ESCAPE);
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu);
}

// The pictures the last ticks of a lost game leave: a frame is either play's, whole, or the
// game-over screen's, whole. The game-over picture never carries play's score, health and level.
TEST_F(GameOver, TheFirstGameOverFrameShowsNoPlayTexts) {
  // Copies the whole screen, row by row, into one vector.
  auto picture = [&] {
    std::vector<TColor> pixels;
    for (int y = 0; y < layout::kScreenH; ++y)
      for (int x = 0; x < layout::kScreenW; ++x) pixels.push_back(display->PixelAt(x, y));
    return pixels;
  };
  // Counts the pixels that differ at the same index in two copies.
  auto differing = [](const std::vector<TColor>& a, const std::vector<TColor>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  };
  form->SwitchScreen(ScreenGame);
  Tick(3);
  WorldOf(*form).Lives = 1;
  // With one life left, losing it sets the pending game over, and the next tick switches screens.
  ByeByeMyCar(WorldOf(*form));  // the last life lost
  ASSERT_TRUE(WorldOf(*form).GameOverPending);
  Tick();
  ASSERT_EQ(form->CurrentScreen, ScreenGameOver);
  const std::vector<TColor> switchTick = picture();
  Tick();
  const std::vector<TColor> firstOnGameOver = picture();
  Tick(10);
  const std::vector<TColor> settled = picture();
  const int whole = layout::kScreenW * layout::kScreenH;
  // Play's texts over the game-over picture would differ from it in a few thousand pixels.
  for (const auto* shown : {&switchTick, &firstOnGameOver}) {
    const int d = differing(*shown, settled);
    // Each frame must either match the settled screen exactly or differ from it in more than half
    // of the screen, which means it is still a whole frame of play.
    EXPECT_TRUE(d == 0 || d > whole / 2) << d << " pixels differ from the game-over screen";
  }
  // The first frame drawn on the game-over screen already matches the settled one.
  EXPECT_EQ(differing(firstOnGameOver, settled), 0);
}

}  // namespace
}  // namespace vh::test

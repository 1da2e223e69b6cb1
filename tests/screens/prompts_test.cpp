// The exit prompt (Escape, the Exit item, the close button; Yes and No), pause in play, and the
// high-score screen's clear prompt.
#include <filesystem>
#include <fstream>

#include "screens/high_score.h"
#include "screens/play_state.h"
#include "screens/prompts.h"
#include "tests/screens/screens_fixture.h"

namespace vh::test {
namespace {

// Each case's opener takes the fixture by reference, so a captureless lambda can drive it exactly
// as the test body would.
TEST_F(ScreensTest, EscapeTheExitItemAndTheCloseButtonOpenTheSamePrompt) {
  struct Case {
    const char* name;
    void (*open)(ScreensTest&);
  };
  const Case cases[] = {
      {"escape", [](ScreensTest& t) { t.Key(VK_ESCAPE); }},
      {"exit item", [](ScreensTest& t) { t.Click(StripX(), StripY(layout::kExit)); }},
      {"close button", [](ScreensTest& t) { t.Close(); }},
  };
  for (const Case& c : cases) {
    // SetUp first tears down and then builds a fresh window at the splash, so every case starts
    // alike. The TearDown at the end of the loop releases that case's window.
    SetUp();
    ToMainMenu();
    // The timer's state is read before the prompt opens, so the check below only needs it to have
    // flipped, whichever way.
    const bool timer1 = form->Timer1.Enabled();
    c.open(*this);
    EXPECT_TRUE(form->State<TExitPromptState>().Open) << c.name;
    EXPECT_EQ(form->DXDraw.Caption(), "Vexhollow [Pause]") << c.name;
    EXPECT_EQ(Live("TMainExit"), 1) << c.name;
    EXPECT_EQ(Live("TMainExit_Word"), 1) << c.name;
    EXPECT_NE(form->Timer1.Enabled(), timer1) << c.name;
    EXPECT_EQ(audio.Count("sound pause"), 1) << c.name;
    EXPECT_FALSE(loop->Terminated()) << c.name << ": the window stays open";
    // Escape closes it again; the screen's own pictures stay.
    Key(VK_ESCAPE);
    EXPECT_FALSE(form->State<TExitPromptState>().Open) << c.name;
    EXPECT_EQ(form->DXDraw.Caption(), "Vexhollow") << c.name;
    EXPECT_EQ(Live("TMainExit") + Live("TMainExit_Word"), 0) << c.name;
    // Closing the prompt must remove only its own two sprites; the menu's TImageSprite children,
    // seven here, must stay.
    EXPECT_EQ(Live("TImageSprite"), 7) << c.name;
    EXPECT_EQ(audio.Count("sound after_pause"), 1) << c.name;
    TearDown();
  }
}

TEST_F(ScreensTest, YesEndsTheProgramAndNoRebuildsTheMenu) {
  ToMainMenu();
  Key(VK_ESCAPE);
  // No sits at (450, 360) and Yes at (300, 360), here and in every test below.
  Click(450, 360);  // No
  EXPECT_FALSE(form->State<TExitPromptState>().Open);
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu);
  EXPECT_FALSE(loop->Terminated());
  Key(VK_ESCAPE);
  Move(300, 360);
  EXPECT_EQ(Highlights(), std::vector<std::string>{"TMainExit_Yes"});
  // On the menu the right button is ignored even over Yes. In play, any button answers.
  Down(MouseButton::Right);
  EXPECT_FALSE(loop->Terminated()) << "only the left button answers on the menu";
  Down();
  EXPECT_TRUE(loop->Terminated());
}

TEST_F(ScreensTest, YesOnASubmenuEndsTheProgramAndTheSplashAndGameOverHaveNoPrompt) {
  ToMainMenu();
  Click(StripX(), StripY(layout::kOptions));
  Close();
  ASSERT_TRUE(form->State<TExitPromptState>().Open);
  Click(300, 360);
  EXPECT_TRUE(loop->Terminated());

  // A second SetUp in the middle of the test rebuilds the window at the splash, so this Close
  // tests the splash screen itself.
  SetUp();
  Close();
  EXPECT_FALSE(form->State<TExitPromptState>().Open) << "splash";
  // SwitchScreen jumps straight to game over without playing a game.
  form->SwitchScreen(ScreenGameOver);
  Close();
  Key(VK_ESCAPE);
  EXPECT_FALSE(form->State<TExitPromptState>().Open) << "game over";
  EXPECT_EQ(form->DXDraw.Caption(), "Vexhollow");
}

TEST_F(ScreensTest, PausedPlayRefusesEscapeButTheCloseButtonEndsThePauseAndOpensThePrompt) {
  ToMainMenu();
  Key(VK_RETURN);
  ASSERT_EQ(form->CurrentScreen, ScreenGame);
  // Disabling Timer_Level removes the level banner. While the banner is up, pause and Escape are
  // both refused.
  form->Timer_Level.SetEnabled(false, clock.NowMs());  // no level banner
  // WorldLive is set by hand, so pausing and the prompt have a running world to freeze.
  WorldOf(*form).WorldLive = true;
  Key('P');
  EXPECT_TRUE(WorldOf(*form).GamePaused);
  EXPECT_FALSE(WorldOf(*form).WorldLive);
  Key(VK_ESCAPE);
  EXPECT_FALSE(form->State<TExitPromptState>().Open) << "no prompt while paused";
  Close();
  EXPECT_FALSE(WorldOf(*form).GamePaused);
  EXPECT_TRUE(form->State<TExitPromptState>().Open);
  EXPECT_FALSE(WorldOf(*form).WorldLive) << "the world stays frozen under the prompt";
  Key('P');
  // Pressing P here must not pause play again, or No would have to resume from two states.
  EXPECT_FALSE(WorldOf(*form).GamePaused) << "P is refused while the prompt is open";
  Click(450, 360);  // No: play goes on
  EXPECT_FALSE(form->State<TExitPromptState>().Open);
  EXPECT_TRUE(WorldOf(*form).WorldLive);
  EXPECT_EQ(form->CurrentScreen, ScreenGame);
}

TEST_F(ScreensTest, EscapeInPlayFreezesTheWorldAndYesEndsTheGameByTheScore) {
  // The two scores fall on either side of the check below. 50 is not above 100, so Yes returns to
  // the main menu; 5000 leads to game over.
  for (int32_t score : {50, 5000}) {
    SetUp();
    ToMainMenu();
    Key(VK_RETURN);
    form->Timer_Level.SetEnabled(false, clock.NowMs());
    WorldOf(*form).WorldLive = true;
    WorldOf(*form).Score = score;
    Key(VK_ESCAPE);
    ASSERT_TRUE(form->State<TExitPromptState>().Open);
    EXPECT_FALSE(WorldOf(*form).WorldLive);
    Click(300, 360, MouseButton::Right);  // any button answers in play
    EXPECT_FALSE(form->State<TExitPromptState>().Open);
    EXPECT_EQ(form->CurrentScreen, score > 100 ? ScreenGameOver : ScreenMainMenu) << score;
    EXPECT_FALSE(loop->Terminated());
    TearDown();
  }
}

TEST_F(ScreensTest, TheLevelBannerRefusesPauseAndEscape) {
  ToMainMenu();
  Key(VK_RETURN);
  // Turning the level timer on puts the banner up, the state in which both keys must do nothing.
  form->Timer_Level.SetEnabled(true, clock.NowMs());
  Key('P');
  Key(VK_ESCAPE);
  EXPECT_FALSE(WorldOf(*form).GamePaused);
  EXPECT_FALSE(form->State<TExitPromptState>().Open);
}

class ClearPrompt : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ToMainMenu();
    // A non-default top entry is saved first, so resetting the table changes the file and the name
    // ZED can be checked.
    form->Settings().HighScores[0] = {"ZED", 9000};
    form->Settings().SaveConfig();
    Click(StripX(), StripY(layout::kHighScore));
    // The high-score screen's bottom buttons lie at y 530; Clear is the one at x 100.
    Click(100, 530);  // Clear
    ASSERT_TRUE(form->State<THighScoreState>().ClearPromptOpen);
  }
  // Reads the file's raw bytes in binary mode, so the before and after comparison sees the exact
  // contents.
  std::string ConfigText() {
    std::ifstream in(dir.File("Config.cfg"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(ClearPrompt, YesResetsTheTableAndWritesItAtOnce) {
  EXPECT_EQ(Live("TClearHighScore"), 1);
  EXPECT_EQ(Live("TClearHighScore_Word"), 1);
  // The snapshot is taken before Yes, so a change proves the reset was written at once rather than
  // at exit.
  const std::string before = ConfigText();
  Click(300, 360);
  EXPECT_FALSE(form->State<THighScoreState>().ClearPromptOpen);
  EXPECT_EQ(form->Settings().HighScores, DefaultHighScores());
  EXPECT_EQ(form->CurrentScreen, ScreenHighScore);
  EXPECT_NE(ConfigText(), before) << "the reset reached the file";
  EXPECT_EQ(Live("TClearHighScore"), 0);
}

TEST_F(ClearPrompt, NoAndEscapeLeaveTheTable) {
  Click(450, 360);
  EXPECT_FALSE(form->State<THighScoreState>().ClearPromptOpen);
  EXPECT_EQ(form->Settings().HighScores[0].Name, "ZED");
  // Reopening the prompt tests Escape as the second way to close it.
  Click(100, 530);
  Key(VK_ESCAPE);
  EXPECT_FALSE(form->State<THighScoreState>().ClearPromptOpen);
  EXPECT_EQ(form->CurrentScreen, ScreenHighScore);
  EXPECT_EQ(form->Settings().HighScores[0].Name, "ZED");
  EXPECT_EQ(Live("TClearHighScore"), 0);
}

TEST_F(ClearPrompt, TheStripNeitherLightsNorLeavesOnMovesButStillAnswersClicks) {
  Move(StripX(), StripY(layout::kStartGame));
  EXPECT_EQ(form->CurrentScreen, ScreenHighScore);
  EXPECT_TRUE(Highlights().empty());
  // Pressing Clear again while the prompt is open must not reach the button beneath it.
  Move(100, 530);
  Down();
  EXPECT_TRUE(form->State<THighScoreState>().ClearPromptOpen) << "the bottom buttons do not answer";
  Click(StripX(), StripY(layout::kOptions));
  EXPECT_EQ(form->CurrentScreen, ScreenOptions);
  // Leaving the screen by the strip does not reset the prompt flag held in THighScoreState.
  EXPECT_TRUE(form->State<THighScoreState>().ClearPromptOpen) << "leaving keeps the prompt's state";
}

}  // namespace
}  // namespace vh::test

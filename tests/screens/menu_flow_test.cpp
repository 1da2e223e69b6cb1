// The screens' transitions by mouse and keys, the splash's timer, and the help pages.
#include "screens/help.h"
#include "screens/options.h"
#include "screens/prompts.h"
#include "tests/screens/screens_fixture.h"

namespace vh::test {
namespace {

TEST_F(ScreensTest, TheSplashGivesWayToTheMenuByTimerLeftClickEscapeOrEnter) {
  struct Case {
    const char* name;
    void (*act)(ScreensTest&);
    uint8_t screen;
  };
  const Case cases[] = {
      {"right click", [](ScreensTest& t) { t.Click(400, 300, MouseButton::Right); }, ScreenSplash},
      {"alt+enter", [](ScreensTest& t) { t.Key(VK_RETURN, true); }, ScreenSplash},
      {"left click", [](ScreensTest& t) { t.Click(400, 300); }, ScreenMainMenu},
      {"escape", [](ScreensTest& t) { t.Key(VK_ESCAPE); }, ScreenMainMenu},
      {"enter", [](ScreensTest& t) { t.Key(VK_RETURN); }, ScreenMainMenu},
      {"four seconds", [](ScreensTest& t) { t.Tick(112); }, ScreenMainMenu},
  };
  for (const Case& c : cases) {
    SetUp();
    ASSERT_EQ(form->CurrentScreen, ScreenSplash);
    c.act(*this);
    EXPECT_EQ(form->CurrentScreen, c.screen) << c.name;
    TearDown();
  }
}

// The splash shows once: its pictures are let go as it gives way, before the menu decodes its
// own backdrop, so the two window-sized pictures are never held at once.
TEST_F(ScreensTest, TheSplashsPicturesAreLetGoWhenItEnds) {
  const TPicture* splash[] = {form->ImageList.FindPicture(layout::kSplashBackdrop),
                              form->ImageList.FindPicture(layout::kSplashTitle.picture)};
  const TPicture* menu = form->ImageList.FindPicture(layout::kMenuBackdrop);
  Tick();
  for (const TPicture* p : splash) EXPECT_TRUE(p->Decoded()) << p->Name();
  EXPECT_FALSE(menu->Decoded());
  Key(VK_ESCAPE);
  for (const TPicture* p : splash) EXPECT_FALSE(p->Decoded()) << p->Name();
  Tick();
  EXPECT_TRUE(menu->Decoded());
  for (const TPicture* p : splash) EXPECT_FALSE(p->Decoded()) << p->Name();
}

TEST_F(ScreensTest, StripItemsLeadToTheirScreensAndEachSubmenuLeadsBack) {
  struct Case {
    int item;
    uint8_t screen;
  };
  ToMainMenu();
  for (Case c : {Case{layout::kOptions, ScreenOptions}, Case{layout::kHighScore, ScreenHighScore},
                 Case{layout::kHelp, ScreenHelp}}) {
    Click(StripX(), StripY(c.item));
    ASSERT_EQ(form->CurrentScreen, c.screen) << c.item;
    EXPECT_EQ(audio.Lines.back(), "sound button_down") << "the sound after the switch";
    // Back by Escape, by the Back button, and by the pointer entering the strip.
    Key(VK_ESCAPE);
    EXPECT_EQ(form->CurrentScreen, ScreenMainMenu) << c.item;
    Click(StripX(), StripY(c.item));
    Click(250, 530);
    EXPECT_EQ(form->CurrentScreen, ScreenMainMenu) << c.item << " back button";
    Click(StripX(), StripY(c.item));
    Move(300, 300);
    EXPECT_EQ(form->CurrentScreen, c.screen);
    Move(491, 300);
    EXPECT_EQ(form->CurrentScreen, c.screen) << "x 491 is still the panel's side";
    Move(492, 300);
    EXPECT_EQ(form->CurrentScreen, ScreenMainMenu) << c.item << " into the strip";
  }
}

TEST_F(ScreensTest, ClicksOutsideEveryItemAndTheGapsOfTheStripDoNothing) {
  ToMainMenu();
  const int before = form->SpriteEngine.ChildCount();
  // Gaps between the items, the rows below High Score's 45, left of the strip, the margins.
  for (auto [x, y] : {std::pair{600, 180}, {600, 310}, {600, 325}, {513, 130}, {771, 130}, {100, 100}}) {
    Click(x, y);
    EXPECT_EQ(form->CurrentScreen, ScreenMainMenu) << x << "," << y;
    EXPECT_FALSE(form->State<TExitPromptState>().Open);
  }
  Tick();
  EXPECT_EQ(form->SpriteEngine.ChildCount(), before);
  Click(600, 302);
  EXPECT_EQ(form->CurrentScreen, ScreenHighScore) << "the last row of High Score";
}

TEST_F(ScreensTest, EnterOnTheMainMenuStartsAGame) {
  ToMainMenu();
  Key(VK_RETURN, true);
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu) << "Alt+Enter switches the display only";
  EXPECT_TRUE(form->Settings().FullScreen);
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenGame);
}

TEST_F(ScreensTest, EnterWithTheExitPromptOpenStartsAGameWithThePromptClosed) {
  ToMainMenu();
  Key(VK_ESCAPE);
  ASSERT_TRUE(form->State<TExitPromptState>().Open);
  Key(VK_RETURN);
  EXPECT_EQ(form->CurrentScreen, ScreenGame);
  EXPECT_FALSE(form->State<TExitPromptState>().Open) << "play must not inherit an invisible prompt";
  EXPECT_EQ(form->DXDraw.Caption(), "Vexhollow");
}

TEST_F(ScreensTest, HelpPagesTurnWithinOneToThreeAndRestartAtOneFromTheMenu) {
  ToMainMenu();
  Click(StripX(), StripY(layout::kHelp));
  auto page = [&] { return form->State<THelpState>().Page; };
  const int prev = 100, next = 400, row = 530;
  audio.Lines.clear();
  Click(prev, row);
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(audio.Count("sound button_down"), 0) << "no sound when nothing turns";
  Click(next, row);
  Click(next, row);
  EXPECT_EQ(page(), 3);
  EXPECT_EQ(Live("TImageSprite"), 1 + 3 + 6 + 1 + 1) << "panel, buttons, strip, logo, page-3 logo";
  Click(next, row);
  EXPECT_EQ(page(), 3);
  EXPECT_EQ(audio.Count("sound button_down"), 2);
  Click(prev, row);
  EXPECT_EQ(page(), 2);
  Key(VK_ESCAPE);
  Click(StripX(), StripY(layout::kHelp));
  EXPECT_EQ(page(), 1);
}

TEST_F(ScreensTest, TheHelpPageTextHidesUnderTheExitPromptButItsButtonsStillAnswer) {
  ToMainMenu();
  Click(StripX(), StripY(layout::kHelp));
  Close();  // the strip's Exit is out of reach: the pointer there returns to the menu
  ASSERT_TRUE(form->State<TExitPromptState>().Open);
  ASSERT_EQ(form->CurrentScreen, ScreenHelp);
  Move(400, 530);
  EXPECT_TRUE(Highlights().empty()) << "no highlights of the buttons under the prompt";
  Down();
  EXPECT_EQ(form->State<THelpState>().Page, 2) << "the next button answers";
  EXPECT_TRUE(form->State<TExitPromptState>().Open);
}

TEST_F(ScreensTest, OptionsClicksSwitchOnlyTheValueNotChosen) {
  ToMainMenu();
  Click(StripX(), StripY(layout::kOptions));
  Type("X");  // a country, so a click elsewhere ends editing
  struct Case {
    int x, y;
    bool TGameSettings::*flag;
    bool after;
    const char* extra;  // the audio line that goes with it, or ""
  };
  const Case cases[] = {
      {170, 320, &TGameSettings::Sound, true, ""},  // ON while on: nothing
      // OFF: the click sound is asked for, and the audio keeps it silent with sound off.
      {230, 320, &TGameSettings::Sound, false, "sound button_down"},
      {170, 320, &TGameSettings::Sound, true, "sound button_down"},
      {160, 295, &TGameSettings::Music, true, ""},  // ON while on: nothing
      {220, 295, &TGameSettings::Music, false, "stopmusic"},
      {160, 295, &TGameSettings::Music, true, "music 1"},
      {200, 265, &TGameSettings::FullScreen, false, ""},  // WINDOW while windowed
      {350, 265, &TGameSettings::FullScreen, true, "sound button_down"},
      {200, 265, &TGameSettings::FullScreen, false, "sound button_down"},
  };
  for (const Case& c : cases) {
    audio.Lines.clear();
    Click(c.x, c.y);
    EXPECT_EQ(form->Settings().*c.flag, c.after) << c.x << "," << c.y;
    if (*c.extra) {
      EXPECT_GE(std::count(audio.Lines.begin(), audio.Lines.end(), c.extra), 1) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(audio.Count("sound button_down"), 0)
          << c.x << "," << c.y << ": no sound for the value already chosen";
    }
  }
  EXPECT_FALSE(display->IsFullScreen());
  EXPECT_EQ(form->CurrentScreen, ScreenOptions);
}

TEST_F(ScreensTest, LeavingOptionsSavesEvenWhenNothingChangedAndASaveFailureStillLeaves) {
  ToMainMenu();
  Click(StripX(), StripY(layout::kOptions));
  Type("ICE");
  std::filesystem::remove(dir.File("Config.cfg"));
  Move(600, 100);  // into the strip
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu);
  EXPECT_TRUE(std::filesystem::exists(dir.File("Config.cfg")));
  EXPECT_EQ(form->State<TOptionsState>().PlayerCountry, "ICE");

  // A folder where the file should be: the save fails, the screen changes all the same.
  std::filesystem::remove(dir.File("Config.cfg"));
  std::filesystem::create_directory(dir.File("Config.cfg"));
  Click(StripX(), StripY(layout::kOptions));
  testing::internal::CaptureStderr();
  Key(VK_ESCAPE);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu);
  EXPECT_NE(err.find("Config.cfg"), std::string::npos) << err;
}

}  // namespace
}  // namespace vh::test

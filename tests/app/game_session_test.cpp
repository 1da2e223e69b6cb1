// The real main window with the real screens, headless, driven the way the scenario runner
// drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "fixture.h"
#include "platform/errors.h"
#include "screens/game_over.h"
#include "screens/options.h"

namespace vh {
namespace {

using testing::TempDir;

// Gives each test a fresh run folder. StartWith writes the menu archive and then calls Start.
// Start builds a headless session on the real screen table, runs FormCreate, and attaches a
// scenario that writes to `out`. FormCreate reads the archive, so the archive must be written
// first; MissingArchiveIsAnErrorNamingTheFile relies on Start without it throwing.
class GameSessionTest : public ::testing::Test {
 protected:
  void StartWith(const std::vector<PictureImage>& pictures) {
    WritePictureArchive(dir.File("Data/GraphicsMenu.dxg"), pictures);
    Start();
  }
  void Start() {
    TSessionOptions options;
    options.headless = true;
    options.workDir = dir.Path().string();
    session = std::make_unique<TGameSession>(options, GameScreenTable());
    session->Form().FormCreate();
    // Constructing the scenario already makes the first tick, which is why a dump after "tick 3"
    // reports 4 ticks.
    scenario = std::make_unique<TScenario>(*session, out);
  }
  void Run(const std::string& script) {
    std::istringstream in(script);
    scenario->Run(in);
  }
  std::string ReadFile(const std::string& relative) {
    // Read in binary, so line endings reach the caller unchanged for the newline counting below.
    std::ifstream file(dir.File(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // Declared first so it is destroyed last, after the scenario and session that use files inside
  // it. The scenario refers to `session` and `out`, so it is declared after them and destroyed
  // before them.
  TempDir dir;
  std::ostringstream out;
  std::unique_ptr<TGameSession> session;
  std::unique_ptr<TScenario> scenario;
};

// With no Config.cfg present, the defaults apply: windowed, music and sound on, the default
// high-score table.
TEST_F(GameSessionTest, FirstStartShowsTheSplashAndWritesConfig) {
  StartWith(testing::MenuFixturePictures());
  TMainForm& form = session->Form();
  EXPECT_EQ(form.CurrentScreen, ScreenSplash);
  EXPECT_FALSE(form.Settings().FullScreen);
  EXPECT_TRUE(form.Settings().Music);
  EXPECT_TRUE(form.Settings().Sound);
  EXPECT_EQ(form.Settings().HighScores, DefaultHighScores());
  EXPECT_TRUE(form.Timer1.Enabled());
  // Written on the way through the high-score screen during start: 25 lines.
  std::string config = ReadFile("Config.cfg");
  EXPECT_EQ(std::count(config.begin(), config.end(), '\n'), 25);

  Run("tick 1");
  // The tiled splash background is drawn over the whole surface, the title on top.
  EXPECT_EQ(session->Screen().PixelAt(5, 5), 0x102030u);
  EXPECT_EQ(session->Screen().PixelAt(400, 300), 0xC08020u);
}

TEST_F(GameSessionTest, SplashGivesWayToTheMainMenuAfterFourSeconds) {
  StartWith(testing::MenuFixturePictures());
  // 110 ticks come to 3960 ms, which is 36 ms a tick and still under four seconds. Two more ticks
  // reach 4032 ms, past the limit.
  Run("tick 110");  // 3960 ms
  EXPECT_EQ(session->Form().CurrentScreen, ScreenSplash);
  Run("tick 2");
  TMainForm& form = session->Form();
  EXPECT_EQ(form.CurrentScreen, ScreenMainMenu);
  EXPECT_FALSE(form.Timer1.Enabled());
  // Six items, the logo and the backdrop.
  EXPECT_EQ(form.SpriteEngine.ChildCount(), 8);
  Run("tick 1");
  EXPECT_EQ(session->Screen().PixelAt(520, 120), 0x808080u);  // "Start Game_n"
  EXPECT_EQ(session->Screen().PixelAt(100, 100), 0x203040u);  // the backdrop beneath
}

TEST_F(GameSessionTest, TicksCarryTheLagCountAndStopWhileInactive) {
  StartWith(testing::MenuFixturePictures());
  // "advance" moves the clock 110 ms in a single step. 110 ms holds three whole 36 ms periods,
  // which matches the lag count of 3 expected here.
  Run("tick 1\nadvance 110");
  EXPECT_EQ(session->Form().LastLagCount, 3);
  uint64_t ticks = session->Form().TickCount();
  // While focus is lost, ticks leave the count unchanged and the caption gains " [Pause]".
  // Regaining focus removes the suffix, and the next two ticks count again.
  Run("focus lost\ntick 20");
  EXPECT_EQ(session->Form().TickCount(), ticks);
  EXPECT_EQ(session->Form().DXDraw.Caption(), "Vexhollow [Pause]");
  Run("focus gained\ntick 2");
  EXPECT_EQ(session->Form().TickCount(), ticks + 2);
  EXPECT_EQ(session->Form().DXDraw.Caption(), "Vexhollow");
}

TEST_F(GameSessionTest, MissingArchiveIsAnErrorNamingTheFile) {
  // FAIL returns from the test body without throwing, so the catch below cannot swallow it; a
  // missing exception is reported as a failure.
  try {
    Start();
    FAIL() << "FormCreate should have failed";
  } catch (const PlatformError& error) {
    EXPECT_NE(std::string(error.what()).find("GraphicsMenu.dxg"), std::string::npos) << error.what();
  }
}

TEST_F(GameSessionTest, MissingPictureIsAnErrorNamingPictureAndArchive) {
  std::vector<PictureImage> pictures = testing::MenuFixturePictures();
  // Relies on the fixture listing its pictures with "mySplash" at index 1.
  pictures.erase(pictures.begin() + 1);  // "mySplash"
  try {
    StartWith(pictures);
    FAIL() << "FormCreate should have failed";
  } catch (const PlatformError& error) {
    std::string text = error.what();
    EXPECT_NE(text.find("mySplash"), std::string::npos) << text;
    EXPECT_NE(text.find("GraphicsMenu.dxg"), std::string::npos) << text;
  }
}

TEST_F(GameSessionTest, SavedSettingsAreReadAtStart) {
  // Written before start, so FormCreate reads it. The display is expected to follow the setting as
  // well.
  std::ofstream(dir.File("Config.cfg"), std::ios::binary) << "";  // empty file: full screen on
  StartWith(testing::MenuFixturePictures());
  EXPECT_TRUE(session->Form().Settings().FullScreen);
  EXPECT_TRUE(session->Screen().IsFullScreen());
}

TEST_F(GameSessionTest, SettingsSurviveARestartAndThePadStaysInTheFile) {
  StartWith(testing::MenuFixturePictures());
  TMainForm& form = session->Form();
  form.State<TOptionsState>().Country = "Ice";
  form.State<TGameOverState>().Name = "Zed";
  form.Settings().Music = false;
  // Country and Name hold the typed texts. After saving, PlayerCountry and PlayerName must still
  // equal them, without the '%' fill the file adds.
  form.Settings().SaveConfig();
  // The file pads short texts with '%'; what the player typed stays as typed.
  EXPECT_EQ(form.State<TOptionsState>().PlayerCountry, "Ice");
  EXPECT_EQ(form.State<TGameOverState>().PlayerName, "Zed");

  // The scenario refers to the session, so it goes first. The run folder stays, so Start without
  // StartWith finds the same archive and the Config.cfg just saved.
  scenario.reset();
  session.reset();
  Start();
  EXPECT_EQ(session->Form().State<TOptionsState>().PlayerCountry, "Ice");
  EXPECT_EQ(session->Form().State<TGameOverState>().PlayerName, "Zed");
  EXPECT_FALSE(session->Form().Settings().Music);
  // Sound was never changed, so it keeps its default after the reload.
  EXPECT_TRUE(session->Form().Settings().Sound);
}

TEST_F(GameSessionTest, MaximisingSwitchesToFullScreenOnTheNextTick) {
  StartWith(testing::MenuFixturePictures());
  TMainForm& form = session->Form();
  // Restoring a window that is not maximised must not switch the display.
  Run("tick 1\nrestore");  // a window that is not maximised: restoring changes nothing
  Run("tick 1");
  EXPECT_FALSE(form.Settings().FullScreen);
  Run("maximize");
  EXPECT_FALSE(form.Settings().FullScreen) << "the switch waits for the tick";
  Run("tick 1");
  EXPECT_TRUE(form.Settings().FullScreen);
  EXPECT_TRUE(session->Screen().IsFullScreen());
  // The switch to full screen leaves the window no longer maximised. Three more ticks must not
  // toggle it back.
  EXPECT_FALSE(session->Screen().IsMaximized());
  Run("tick 3");
  EXPECT_TRUE(form.Settings().FullScreen) << "one maximise switches once";
}

TEST_F(GameSessionTest, ScenarioDumpsStateAndRejectsBadCommands) {
  StartWith(testing::MenuFixturePictures());
  Run("tick 3\ndump");
  const std::string dump = out.str();
  EXPECT_NE(dump.find("\"CurrentScreen\": 1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"class\": \"TBackgroundSprite\""), std::string::npos) << dump;
  // The runner's start makes the first tick at once, as the real game's loop does.
  EXPECT_NE(dump.find("\"Ticks\": 4"), std::string::npos) << dump;
  EXPECT_THROW(Run("tick\nfly away"), std::runtime_error);
  EXPECT_THROW(Run("key down NoSuchKey"), std::runtime_error);
  for (const char* bad :
       {"advance -5", "tick -1", "tick 3x", "focus sideways", "alt left", "mouse move 10"}) {
    // The clock reading before each bad line must equal the reading after it, so a rejected
    // command advances no time.
    const uint64_t clock = session->Form().Clock_.NowMs();
    EXPECT_THROW(Run(bad), std::runtime_error) << bad;
    EXPECT_EQ(session->Form().Clock_.NowMs(), clock) << bad;
  }
}

TEST_F(GameSessionTest, TheDumpShowsTheMenusTypedTextsPageAndPointer) {
  StartWith(testing::MenuFixturePictures());
  // To the options screen by the strip; type a country; then to the help's second page.
  Run("key press Escape\nmouse move 600 200\nmouse down left\nmouse move 100 300\n"
      "key press N\nkey press O\ntick 2\n"
      "mouse move 600 340\nmouse down left\nmouse move 400 530\nmouse down left\ndump");
  // json::parse needs `out` to hold exactly one JSON document, so this test makes only one dump.
  const nlohmann::json menus = nlohmann::json::parse(out.str())["Menus"];
  EXPECT_EQ(menus["Edit1"], "NO");
  EXPECT_EQ(menus["Edit2"], "");
  EXPECT_EQ(menus["HelpPage"], 2);
  EXPECT_EQ(menus["MouseX"], 400);
  EXPECT_EQ(menus["Pointer"], "Hand");
  EXPECT_EQ(menus["PointerCaptured"], false);
  EXPECT_EQ(menus["HoverSoundArmed"], false);
  EXPECT_GT(menus["CountryTextWidth"].get<int>(), 0) << "the cursor bar measured \"NO\"";
}

// A handler that fails abandons itself only: the game goes on, and each distinct error is
// reported once however often it recurs (a failing frame would otherwise report 28 times a
// second).
TEST(ErrorContainment, AFailingHandlerIsReportedOnceAndTheGameGoesOn) {
  testing::TempDir dir;
  WritePictureArchive(dir.File("Data/GraphicsMenu.dxg"), testing::MenuFixturePictures());
  // The handlers are lambdas without captures, so the count lives in a static. It is reset here
  // because a static keeps its value when the test is repeated in the same process.
  static int keys = 0;
  keys = 0;
  // Only the splash screen's frame and key handlers are set, and both always throw.
  TScreenTable table;
  table.Screens[ScreenSplash].Frame = [](TScreenContext&, const TFrame&) {
    throw std::runtime_error("frame broke");
  };
  table.Screens[ScreenSplash].KeyDown = [](TScreenContext&, int, bool) {
    ++keys;
    throw std::runtime_error("key broke");
  };
  TSessionOptions options;
  options.headless = true;
  options.workDir = dir.Path().string();
  TGameSession session(options, table);
  session.Form().FormCreate();
  ::testing::internal::CaptureStderr();
  std::ostringstream out;
  TScenario scenario(session, out);  // its first tick comes at once
  // The first tick plus 5 plus 5 gives at least 10 frames, each of which throws. Two key presses
  // each throw too, yet each message must appear once.
  std::istringstream script("tick 5\nkey press A\nkey press B\ntick 5\n");
  scenario.Run(script);
  const std::string err = ::testing::internal::GetCapturedStderr();
  auto count = [&](const std::string& text) {
    size_t n = 0;
    // Resuming the search at at + 1 counts every occurrence, including overlapping ones.
    for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("frame broke"), 1u) << err;
  EXPECT_EQ(count("key broke"), 1u) << err;
  EXPECT_EQ(keys, 2) << "the second key still reached the handler";
  EXPECT_GE(session.Form().TickCount(), 10u) << "ticks went on";
  EXPECT_FALSE(session.Loop().Terminated());
}

// The real menu archive made by the build holds every picture the splash and main menu use.
TEST_F(GameSessionTest, RealMenuArchiveRunsTheMenus) {
  // VEXHOLLOW_MENU_ARCHIVE is a string literal from the build, joined to the message by literal
  // concatenation. ASSERT ends the test if the archive is absent, before copy_file would throw.
  ASSERT_TRUE(std::filesystem::exists(VEXHOLLOW_MENU_ARCHIVE)) << "the build makes " VEXHOLLOW_MENU_ARCHIVE;
  std::filesystem::copy_file(VEXHOLLOW_MENU_ARCHIVE, dir.File("Data/GraphicsMenu.dxg"));
  Start();
  // 115 ticks at 36 ms come to 4140 ms, past the splash's four seconds.
  Run("tick 115");
  EXPECT_EQ(session->Form().CurrentScreen, ScreenMainMenu);
}

}  // namespace
}  // namespace vh

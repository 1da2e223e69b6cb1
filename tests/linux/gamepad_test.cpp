// Playing with a gamepad: the real game, headless, with pads made through SDL's virtual
// joysticks, read exactly as plugged-in ones are.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "app/session.h"
#include "platform/gamepad.h"
#include "platform/input.h"
#include "tests/app/fixture.h"
#include "content/layout.h"
#include "screens/play_state.h"
#include "screens/prompts.h"

namespace vh {
namespace {

using Axis = VirtualGamepad::Axis;
using Button = VirtualGamepad::Button;

class GamepadTest : public ::testing::Test {
 protected:
  void Start(TSessionOptions::Pads pads = TSessionOptions::Pads::On) {
    std::filesystem::copy_file(VEXHOLLOW_MENU_ARCHIVE, dir.File("Data/GraphicsMenu.dxg"));
    std::filesystem::copy_file(VEXHOLLOW_MAIN_ARCHIVE, dir.File("Data/GraphicsMain.dxg"));
    TSessionOptions options;
    options.headless = true;
    options.workDir = dir.Path().string();
    options.gamepads = pads;
    session = std::make_unique<TGameSession>(options, GameScreenTable());
    Form().FormCreate();
    scenario = std::make_unique<TScenario>(*session, out);
  }
  TMainForm& Form() { return session->Form(); }
  // A new game, past the level's opening (keys such as P and Escape wait for it).
  void Play() {
    Form().SwitchScreen(ScreenGame);
    while (Form().Timer_Level.Enabled()) Tick();
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) scenario->Tick();
  }
  void MouseTo(int x, int y) {
    InputEvent move;
    move.kind = EventKind::MouseMove;
    move.x = x;
    move.y = y;
    session->Script()->Push(move);
    Tick();
  }
  bool Walking(InputState state) { return Form().DXInput.States(state); }
  int Bullets() {
    int n = 0;
    for (int i = 0; i < Form().SpriteEngine.ChildCount(); ++i) {
      TSprite* s = Form().SpriteEngine.Child(i);
      if (!s->Dead && std::string(s->ClassName()) == "TBuletSprite") ++n;
    }
    return n;
  }

  testing::TempDir dir;
  std::ostringstream out;
  std::unique_ptr<TGameSession> session;
  std::unique_ptr<TScenario> scenario;
};

TEST_F(GamepadTest, InTheMenusTheLeftStickMovesThePointerAndAClicks) {
  Start();
  Form().SwitchScreen(ScreenMainMenu);
  VirtualGamepad pad;
  MouseTo(100, 100);

  // Pushed fully, the pointer crosses the screen in under a second; a small push creeps.
  pad.Set(Axis::LeftX, 1.0f);
  Tick(10);
  const int fast = Form().MouseX - 100;
  EXPECT_NEAR(fast, 10 * 36 * 0.9, 40);
  EXPECT_EQ(Form().MouseY, 100);
  pad.Set(Axis::LeftX, 0.5f);
  const int before = Form().MouseX;
  Tick(10);
  const int slow = Form().MouseX - before;
  EXPECT_GT(slow, 0);
  EXPECT_LT(slow * 5, fast);
  // Resting inside the dead zone, it stays; the d-pad moves it too, and never off the surface.
  pad.Set(Axis::LeftX, 0.2f);
  const int rest = Form().MouseX;
  Tick(5);
  EXPECT_EQ(Form().MouseX, rest);
  pad.Set(Axis::LeftX, 0.0f);
  pad.Set(Button::Up, true);
  Tick(20);
  EXPECT_EQ(Form().MouseY, 0);
  pad.Set(Button::Up, false);

  // A on Start Game starts a game, as a click there does.
  MouseTo(layout::kStripX + 128, layout::StripItemY(layout::kStartGame) + 27);
  pad.Set(Button::A, true);
  Tick();
  EXPECT_EQ(Form().CurrentScreen, ScreenGame);
  pad.Set(Button::A, false);
  Tick();
}

TEST_F(GamepadTest, BIsEscape) {
  Start();
  Form().SwitchScreen(ScreenHelp);
  VirtualGamepad pad;
  Tick();
  pad.Set(Button::B, true);
  Tick();
  EXPECT_EQ(Form().CurrentScreen, ScreenMainMenu);
  // Held, it is one press.
  Tick(3);
  EXPECT_EQ(Form().CurrentScreen, ScreenMainMenu);
}

TEST_F(GamepadTest, InPlayTheSticksWalkAndAimAndTheTriggerFires) {
  Start();
  VirtualGamepad pad;  // plugged in before play
  Play();

  pad.Set(Axis::LeftY, -1.0f);
  pad.Set(Button::Right, true);
  Tick();
  EXPECT_TRUE(Walking(InputButton20));  // up
  EXPECT_TRUE(Walking(InputButton22));  // right
  EXPECT_FALSE(Walking(InputButton21));
  EXPECT_FALSE(Walking(InputButton23));
  // A stick easing back stays pushed until well inside the edge, then lets go.
  pad.Set(Button::Right, false);
  pad.Set(Axis::LeftY, -0.45f);
  Tick();
  EXPECT_TRUE(Walking(InputButton20));
  EXPECT_FALSE(Walking(InputButton22));
  pad.Set(Axis::LeftY, -0.3f);
  Tick();
  EXPECT_FALSE(Walking(InputButton20));

  // The sight goes where the right stick points, around the hero at the centre.
  pad.Set(Axis::RightX, 1.0f);
  Tick();
  EXPECT_EQ(Form().MouseX, 400 + 220);
  EXPECT_EQ(Form().MouseY, 300);
  pad.Set(Axis::RightX, 0.0f);
  pad.Set(Axis::RightY, 1.0f);
  Tick();
  EXPECT_EQ(Form().MouseX, 400);
  EXPECT_EQ(Form().MouseY, 300 + 220);
  pad.Set(Axis::RightY, 0.0f);
  Tick();
  EXPECT_EQ(Form().MouseY, 300 + 220);  // let go, the sight stays

  // One shot per pull, as one per click; holding the trigger fires no more.
  for (int pull = 0; pull < 2; ++pull) {
    const int bullets = Bullets();
    pad.Set(Axis::RightTrigger, 1.0f);
    Tick();
    EXPECT_EQ(Bullets(), bullets + 1) << "pull " << pull;
    Tick();
    EXPECT_LE(Bullets(), bullets + 1) << "pull " << pull;
    pad.Set(Axis::RightTrigger, 0.0f);
    Tick();
  }
}

TEST(GamepadAim, BelowPlaysDefaultSightSpeedTheSightSwingsToTheStick) {
  TPadState pad;
  pad.RightX = 1;  // right, fully: the point is (620, 300)
  TPadContext game;
  game.Play = true;
  game.PointerX = 400;
  game.PointerY = 300;
  std::vector<InputEvent> out;
  TGamepadMapper jumps;
  jumps.Update(pad, game, 36, out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().x, 620) << "at the default speed it goes there at once";

  // The slowest speed, a quarter of the default's: 3000 pixels a second, 108 in 36 ms.
  game.AimSpeed = 0.25;
  TGamepadMapper swings;
  out.clear();
  swings.Update(pad, game, 36, out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().x, 508);
  EXPECT_EQ(out.back().y, 300);
  for (int i = 0; i < 3; ++i) {
    game.PointerX = out.back().x;  // where the game now has the sight
    swings.Update(pad, game, 36, out);
  }
  EXPECT_EQ(out.back().x, 620) << "and arrives";
}

TEST_F(GamepadTest, InPlayBackPausesAndStartOpensTheExitPrompt) {
  Start();
  Play();
  VirtualGamepad pad;  // plugged in during play
  pad.Set(Button::Back, true);
  Tick();
  EXPECT_TRUE(WorldOf(Form()).GamePaused);
  pad.Set(Button::Back, false);
  Tick();
  pad.Set(Button::Back, true);
  Tick();
  EXPECT_FALSE(WorldOf(Form()).GamePaused);
  pad.Set(Button::Back, false);

  pad.Set(Button::Start, true);
  Tick();
  EXPECT_TRUE(Form().State<TExitPromptState>().Open);
  pad.Set(Button::Start, false);
  // In the prompt the stick moves the pointer, to answer it as with the mouse.
  MouseTo(300, 300);
  pad.Set(Axis::LeftX, 1.0f);
  Tick(3);
  EXPECT_GT(Form().MouseX, 340);
  EXPECT_FALSE(Walking(InputButton22));
}

TEST_F(GamepadTest, UnpluggingDuringPlayLetsGoAndPauses) {
  Start();
  Play();
  const int32_t score = WorldOf(Form()).Score;
  {
    VirtualGamepad pad;
    Tick();
    pad.Set(Axis::LeftX, -1.0f);
    pad.Set(Axis::RightTrigger, 1.0f);
    Tick();
    ASSERT_TRUE(Walking(InputButton23));
  }
  Tick();
  EXPECT_FALSE(Walking(InputButton23));
  EXPECT_TRUE(WorldOf(Form()).GamePaused);
  EXPECT_EQ(Form().CurrentScreen, ScreenGame);
  EXPECT_EQ(WorldOf(Form()).Score, score);

  // A pad plugged in again plays on: Back resumes.
  VirtualGamepad again;
  Tick();
  again.Set(Button::Back, true);
  Tick();
  EXPECT_FALSE(WorldOf(Form()).GamePaused);
}

TEST_F(GamepadTest, InTheBackgroundThePadIsLetGoAndNotRead) {
  Start();
  Play();
  VirtualGamepad pad;
  pad.Set(Axis::LeftY, 1.0f);
  pad.Set(Axis::RightTrigger, 1.0f);
  Tick();
  ASSERT_TRUE(Walking(InputButton21));
  const int bullets = Bullets();
  auto focus = [&](EventKind kind) {
    InputEvent e;
    e.kind = kind;
    session->Script()->Push(e);
    Tick();
  };
  focus(EventKind::Deactivate);
  EXPECT_FALSE(Walking(InputButton21));
  pad.Set(Button::Back, true);  // not read while in the background
  Tick();
  EXPECT_FALSE(WorldOf(Form()).GamePaused);
  // Back with the focus: the stick walks again, but a trigger and a button held all along are
  // no new press.
  focus(EventKind::Activate);
  Tick();
  EXPECT_TRUE(Walking(InputButton21));
  EXPECT_FALSE(WorldOf(Form()).GamePaused);
  EXPECT_LE(Bullets(), bullets);
  pad.Set(Axis::RightTrigger, 0.0f);
  Tick();
  pad.Set(Axis::RightTrigger, 1.0f);
  const int before = Bullets();
  Tick();
  EXPECT_EQ(Bullets(), before + 1);
}

TEST_F(GamepadTest, ADeviceWithoutAStandardMappingIsIgnoredWithOneLine) {
  Start();
  Form().SwitchScreen(ScreenMainMenu);
  MouseTo(100, 100);
  ::testing::internal::CaptureStderr();
  VirtualGamepad odd(/*standard=*/false);
  Tick(5);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Vexhollow: gamepad \"Odd virtual stick\" ignored: it has no standard button mapping\n");
  EXPECT_EQ(Form().MouseX, 100);
}

TEST_F(GamepadTest, HeadlessRunsIgnorePadsUnlessAskedTo) {
  // A pad on the machine running the tests or a replay must not change what they do.
  Start(TSessionOptions::Pads::Default);
  Form().SwitchScreen(ScreenMainMenu);
  MouseTo(100, 100);
  VirtualGamepad pad;
  pad.Set(Axis::LeftX, 1.0f);
  Tick(5);
  EXPECT_EQ(Form().MouseX, 100);
}

}  // namespace
}  // namespace vh

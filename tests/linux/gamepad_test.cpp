// Playing with a gamepad: the real game, headless, with pads made through SDL's virtual
// joysticks, read exactly as plugged-in ones are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "app/session.h"
#include "content/layout.h"
#include "platform/gamepad.h"
#include "platform/input.h"
#include "platform/pointer_speed.h"
#include "screens/play_state.h"
#include "screens/prompts.h"
#include "tests/app/fixture.h"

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
    options.recordPath = record;
    options.recordHash = PlayStateHash;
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
  std::string record;  // where play is recorded, when set before Start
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

  // The sight goes where the right stick points, around the hero at the centre: from the
  // hero, at play's sight speed, within a frame.
  MouseTo(400, 300);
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

// The right stick swings the sight to its point at the player's sight speed, by the same table
// as the mouse: 12000 pixels a second at play's default (3), a quarter of that at 1, 28 times it
// at 20. A flick from the far left (180) to the far right (620) of the hero, read 1 ms later.
TEST(GamepadAim, TheSightSwingsToTheStickAtEverySightSpeed) {
  struct Case {
    int speed;
    int x;  // where the sight is 1 ms after the flick
  };
  const Case cases[] = {{1, 183},  {2, 186},  {3, 192},  {4, 204},  {6, 228}, {10, 276},
                        {11, 300}, {14, 372}, {18, 468}, {19, 492}, {20, 516}};
  for (const Case& c : cases) {
    TPadState pad;
    pad.RightX = 1;  // right, fully: the point is (620, 300)
    TPadContext game;
    game.Play = true;
    game.PointerX = 180;
    game.PointerY = 300;
    game.AimSpeed = PointerSpeedFactor(c.speed) / PointerSpeedFactor(3);
    TGamepadMapper mapper;
    std::vector<InputEvent> out;
    mapper.Update(pad, game, 1, out);
    ASSERT_EQ(out.size(), 1u) << "speed " << c.speed;
    EXPECT_EQ(out.back().kind, EventKind::MouseMove);
    EXPECT_EQ(out.back().x, c.x) << "speed " << c.speed;
    EXPECT_EQ(out.back().y, 300) << "speed " << c.speed;
    // It goes on from where the game has the sight, and stops at the stick's point.
    for (int i = 0; i < 200 && out.back().x != 620; ++i) {
      game.PointerX = out.back().x;
      mapper.Update(pad, game, 1, out);
    }
    EXPECT_EQ(out.back().x, 620) << "speed " << c.speed;
    const size_t events = out.size();
    game.PointerX = 620;
    mapper.Update(pad, game, 1, out);
    EXPECT_EQ(out.size(), events) << "there, the sight rests; speed " << c.speed;
  }
}

// In the game, at the player's setting: one frame (36 ms) after the same flick.
TEST_F(GamepadTest, InPlayTheSightSwingsAtThePlayersSightSpeed) {
  Start();
  VirtualGamepad pad;
  Play();
  const struct {
    int speed;
    int x;
  } cases[] = {{1, 288}, {2, 396}, {3, 612}, {4, 620}, {20, 620}};
  for (const auto& c : cases) {
    WorldOf(Form()).SightSpeed = c.speed;
    pad.Set(Axis::RightX, -1.0f);  // the far left first, at any speed
    Tick(40);
    ASSERT_EQ(Form().MouseX, 180) << "speed " << c.speed;
    pad.Set(Axis::RightX, 1.0f);
    Tick();
    EXPECT_EQ(Form().MouseX, c.x) << "speed " << c.speed;
    EXPECT_EQ(Form().MouseY, 300) << "speed " << c.speed;
  }
}

// The pad's aiming reaches play as pointer moves, which the recording keeps: a game aimed with
// the stick at a slow sight speed replays, without the pad, to the same state.
TEST_F(GamepadTest, AGameAimedWithThePadReplaysToTheSameState) {
  record = dir.File("pad.vxr");
  Start();
  VirtualGamepad pad;
  Form().Settings().SightSpeed = 2;  // the player's setting, which play takes at Start Game
  scenario->Execute("tick 112");
  scenario->Execute("key press Return");  // Start Game: the recording begins
  ASSERT_EQ(Form().CurrentScreen, ScreenGame);
  Tick(60);
  const float aims[][2] = {{1, 0}, {0.6f, 0.7f}, {-1, 0.2f}, {0, -0.5f}};
  for (const auto& aim : aims) {
    pad.Set(Axis::RightX, aim[0]);
    pad.Set(Axis::RightY, aim[1]);
    Tick(3);
    pad.Set(Axis::RightTrigger, 1.0f);
    Tick(2);
    pad.Set(Axis::RightTrigger, 0.0f);
    Tick(5);
  }
  const std::string played = PlayStateHash(Form());
  session->FinishRecording();

  TSessionOptions options;
  options.headless = true;
  options.workDir = dir.Path().string();
  options.readSettings = options.saveSettings = false;
  TGameSession replay(options, GameScreenTable());
  replay.Form().FormCreate();
  std::ostringstream dumps;
  TScenario replaying(replay, dumps);
  std::ifstream file(record, std::ios::binary);
  ASSERT_TRUE(file);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  // The stick's swings came as many pointer moves, and the pulls as clicks.
  size_t moves = 0;
  for (size_t at = text.find("\nmouse move "); at != std::string::npos;
       at = text.find("\nmouse move ", at + 1))
    ++moves;
  EXPECT_GT(moves, 8u);
  EXPECT_NE(text.find("\nmouse down left"), std::string::npos);
  std::istringstream in(text);
  EXPECT_NO_THROW(replaying.Run(in, "pad.vxr"));
  EXPECT_EQ(PlayStateHash(replay.Form()), played);
  EXPECT_EQ(WorldOf(replay.Form()).SightSpeed, 2);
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

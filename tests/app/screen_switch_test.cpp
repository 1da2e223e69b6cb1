// The screen state machine and the frame tick, with recording handlers in place of screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/keys.h"
#include "platform/loop.h"
#include "shell/main_form.h"

namespace vh {
namespace {

// The handlers are plain functions or lambdas without captures, so they reach the fixture's notes
// through this global. SetUp points it at `notes` and TearDown clears it, and Note dereferences
// it, so handlers may run only while a fixture is live.
std::vector<std::string>* journal = nullptr;

// Each entry is the handler's tag followed by the current screen number, for example "enter2 2".
void Note(TScreenContext& ctx, const char* what) {
  journal->push_back(std::string(what) + " " + std::to_string(ctx.CurrentScreen()));
}

// Handlers that note what ran and with which screen current.
template <int N>
struct Recorder {
  // N tags each copy, so every screen gets its own set of functions and the notes show which
  // screen's handler ran.
  static void Enter(TScreenContext& f) { Note(f, ("enter" + std::to_string(N)).c_str()); }
  static void Frame(TScreenContext& f, const TFrame&) { Note(f, ("frame" + std::to_string(N)).c_str()); }
  static void Before(TScreenContext& f) { Note(f, ("before" + std::to_string(N)).c_str()); }
  static void Key(TScreenContext& f, int key, bool alt) {
    Note(f, ("key" + std::to_string(N) + " " + std::to_string(key) + (alt ? " alt" : "")).c_str());
  }
  static void Move(TScreenContext& f) {
    // Reads the position the context keeps, not a position passed in, so a later mouse-down
    // reports the last move's coordinates.
    Note(f, ("move" + std::to_string(N) + " " + std::to_string(f.MouseX()) + "," + std::to_string(f.MouseY()))
                .c_str());
  }
  static void Down(TScreenContext& f, MouseButton b) {
    // Notes the button as its number; MouseButton::Right appears as 3 in the expected notes below.
    Note(f, ("down" + std::to_string(N) + " " + std::to_string(static_cast<int>(b))).c_str());
  }
  // The table slots in order, with the fourth left empty. Leave is declared after this function
  // but is usable here, because member function bodies see the whole class.
  static constexpr TScreenHandlers Handlers() { return {Enter, Frame, Leave, nullptr, Key, Move, Down}; }
  static void Leave(TScreenContext& f) { Note(f, ("leave" + std::to_string(N)).c_str()); }
};

// A drawing surface that can be made unusable, as a lost or re-created surface is.
class UnreadyDisplay final : public Display {
 public:
  explicit UnreadyDisplay(std::unique_ptr<Display> inner) : inner_(std::move(inner)) {}
  bool ready = true;
  int presents = 0;

  // Only this method and Present differ from the wrapped headless display: the test sets `ready`
  // by hand, and `presents` counts how many frames were shown.
  bool CanDraw() const override { return ready; }
  TRect SurfaceRect() const override { return inner_->SurfaceRect(); }
  void Fill(TColor color) override { inner_->Fill(color); }
  void Present() override {
    ++presents;
    inner_->Present();
  }
  TextCanvas& Canvas() override { return inner_->Canvas(); }
  void SetCaption(const std::string& caption) override { inner_->SetCaption(caption); }
  std::string Caption() const override { return inner_->Caption(); }
  void SetFullScreen(bool on) override { inner_->SetFullScreen(on); }
  bool IsFullScreen() const override { return inner_->IsFullScreen(); }
  bool IsMaximized() const override { return inner_->IsMaximized(); }
  void RestoreNormal() override { inner_->RestoreNormal(); }
  void SetPointer(PointerShape shape) override { inner_->SetPointer(shape); }
  PointerShape Pointer() const override { return inner_->Pointer(); }
  void MovePointer(int x, int y) override { inner_->MovePointer(x, y); }
  TColor PixelAt(int x, int y) const override { return inner_->PixelAt(x, y); }
  void SavePng(const std::string& path) const override { inner_->SavePng(path); }
  std::string RendererName() const override { return inner_->RendererName(); }

 private:
  std::unique_ptr<Display> inner_;
};

// SetUp points the journal at this fixture before building the window. The fixture keeps `surface`
// as a raw pointer so tests can toggle readiness while `display` owns the object.
class ScreenSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &notes;
    auto unready = std::make_unique<UnreadyDisplay>(Display::Create({.headless = true}));
    surface = unready.get();
    display = std::move(unready);
    TScreenTable table;
    table.Screens[ScreenSplash] = Recorder<1>::Handlers();
    table.Screens[ScreenMainMenu] = Recorder<2>::Handlers();
    table.Screens[ScreenOptions] = Recorder<5>::Handlers();
    // Only the options screen has a before-frame handler, so "before5 5" appears only for screen
    // 5.
    table.Screens[ScreenOptions].BeforeFrame = Recorder<5>::Before;
    // The game-over screen's frame switches away in the middle of the tick.
    table.Screens[ScreenGameOver] = {Recorder<8>::Enter,
                                     [](TScreenContext& f, const TFrame&) {
                                       Note(f, "frame8");
                                       f.SwitchScreen(ScreenMainMenu);
                                       Note(f, "after-switch");
                                     },
                                     Recorder<8>::Leave};
    // When closeHandler is true, the close request goes to FormClose; tests that need no close
    // handler build a window from Env() with an empty table instead.
    if (closeHandler) table.FormClose = [](TScreenContext& f) { Note(f, "close"); };
    form = std::make_unique<TMainForm>(Env(table));
  }
  void TearDown() override {
    // The window is destroyed while the journal is still set, so anything it notes during
    // destruction has somewhere to go.
    form.reset();
    journal = nullptr;
  }

  std::vector<std::string> notes;
  std::unique_ptr<Display> display;
  UnreadyDisplay* surface = nullptr;
  ManualClock clock;
  MemoryMouseSpeed mouseSpeed;
  std::unique_ptr<TMainForm> form;

  // A window on this fixture's display, clock and mouse speed, with the given screens.
  TMainFormEnv Env(const TScreenTable& table = {}) {
    TMainFormEnv env;
    env.display = display.get();
    env.clock = &clock;
    env.mouseSpeed = &mouseSpeed;
    env.screens = table;
    return env;
  }
  bool closeHandler = true;
};

TEST_F(ScreenSwitchTest, LeavesTheOldScreenBeforeEnteringTheNew) {
  form->SwitchScreen(ScreenSplash);
  form->SwitchScreen(ScreenMainMenu);
  // The leave handler runs while the old screen is still current, and enter runs once the new
  // screen is current. The first switch has only an enter, because screen 0 has no handlers here.
  EXPECT_EQ(notes, (std::vector<std::string>{"enter1 1", "leave1 1", "enter2 2"}));
  EXPECT_EQ(form->CurrentScreen, ScreenMainMenu);
}

TEST_F(ScreenSwitchTest, SwitchingToTheCurrentScreenLeavesAndEntersItAgain) {
  form->SwitchScreen(ScreenOptions);
  form->SwitchScreen(ScreenOptions);
  EXPECT_EQ(notes, (std::vector<std::string>{"enter5 5", "leave5 5", "enter5 5"}));
}

TEST_F(ScreenSwitchTest, ASwitchInsideAFrameHandlerTakesEffectAtOnce) {
  form->SwitchScreen(ScreenGameOver);
  notes.clear();
  form->DXTimerTimer(1);
  // The rest of the handler already runs with the new screen; its own frame waits for the next tick.
  EXPECT_EQ(notes, (std::vector<std::string>{"frame8 8", "leave8 8", "enter2 2", "after-switch 2"}));
  notes.clear();
  form->DXTimerTimer(1);
  // Screen 2's frame first runs on the following tick.
  EXPECT_EQ(notes, (std::vector<std::string>{"frame2 2"}));
}

TEST_F(ScreenSwitchTest, ATickOnASurfaceThatCannotDrawIsSkippedWhole) {
  form->SwitchScreen(ScreenOptions);
  form->DXInput.KeyDown(VK_UP);
  surface->ready = false;
  notes.clear();
  form->DXTimerTimer(1);
  EXPECT_TRUE(notes.empty()) << "no blink, no frame handler";
  // VK_UP would set InputButton20 on a tick that updates input, as the second tick below shows.
  // Its absence means the input update was skipped along with the rest of the tick.
  EXPECT_FALSE(form->DXInput.States(InputButton20)) << "no input update";
  EXPECT_EQ(surface->presents, 0) << "nothing presented";

  surface->ready = true;
  form->DXTimerTimer(1);
  EXPECT_EQ(notes, (std::vector<std::string>{"before5 5", "frame5 5"}));
  EXPECT_TRUE(form->DXInput.States(InputButton20));
  EXPECT_EQ(surface->presents, 1);
}

// What play asks of the window while a frame is being made waits for the frame's end and then
// runs in the order asked; a switch among it leaves the frame's screen only then. Asked between
// frames, it runs at once.
TEST_F(ScreenSwitchTest, RequestsMadeDuringAFrameRunAfterItInOrder) {
  // The frame lambda cannot capture, so it reaches the window through this static. The static is
  // reassigned at 861 because a new window replaces the form.
  static TMainForm* window = nullptr;
  window = form.get();
  // Starts from the fixture's screens and adds the help screen's recording handlers, then its own
  // frame.
  TScreenTable table = form->Screens();
  table.Screens[ScreenHelp] = Recorder<4>::Handlers();
  table.Screens[ScreenHelp].Frame = [](TScreenContext& f, const TFrame&) {
    window->Request([] { journal->push_back("first"); });
    window->Request([] { window->SwitchScreen(ScreenMainMenu); });
    window->Request([] { journal->push_back("last"); });
    Note(f, "frame-end");
  };
  form = std::make_unique<TMainForm>(Env(table));
  window = form.get();
  form->SwitchScreen(ScreenHelp);
  notes.clear();
  form->DXTimerTimer(1);
  // The three requests run after the frame ends and in the order made; the switch's leave and
  // enter fall between "first" and "last". Everything happens within the one tick, with a single
  // present.
  EXPECT_EQ(notes, (std::vector<std::string>{"frame-end 4", "first", "leave4 4", "enter2 2", "last"}));
  EXPECT_EQ(surface->presents, 1);

  notes.clear();
  form->Request([] { journal->push_back("between frames"); });
  EXPECT_EQ(notes, (std::vector<std::string>{"between frames"}));
}

TEST_F(ScreenSwitchTest, TheFrameHandlerGetsTheLagCountAndThePointer) {
  static TFrame seen;
  TScreenTable table;
  table.Screens[ScreenHelp].Frame = [](TScreenContext&, const TFrame& frame) { seen = frame; };
  TMainForm window(Env(table));
  window.SwitchScreen(ScreenHelp);
  window.DXDrawMouseMove(123, 456);
  // The lag count comes from the timer argument, and the pointer from the last mouse move.
  window.DXTimerTimer(3);
  EXPECT_EQ(seen.LagCount, 3);
  EXPECT_EQ(seen.MouseX, 123);
  EXPECT_EQ(seen.MouseY, 456);
}

TEST_F(ScreenSwitchTest, KeysAndTheMouseReachOnlyTheCurrentScreensHandlers) {
  form->SwitchScreen(ScreenMainMenu);
  notes.clear();
  InputEvent key{.kind = EventKind::KeyDown, .key = VK_ESCAPE};
  form->HandleEvent(key);
  form->HandleEvent({.kind = EventKind::MouseMove, .x = 40, .y = 50});
  form->HandleEvent({.kind = EventKind::MouseDown, .x = 700, .y = 10, .button = MouseButton::Right});
  form->SwitchScreen(ScreenOptions);
  form->HandleEvent(key);
  // The down handler reads the recorded position of the last move, not the event's own.
  EXPECT_EQ(notes, (std::vector<std::string>{"key2 27 2", "move2 40,50 2", "down2 3 2", "leave2 2",
                                             "enter5 5", "key5 27 5"}));
  // The mouse-down's own coordinates (700, 10) are not stored; the position stays at the last
  // move's values.
  EXPECT_EQ(form->MouseX, 40);
  EXPECT_EQ(form->MouseY, 50);
}

TEST_F(ScreenSwitchTest, AltEnterSwitchesTheDisplayAfterTheScreensOwnKeyOnEveryScreen) {
  // Screens with no handlers in this table, such as the game screen, still toggle the display, so
  // the switch does not depend on the screen's own handlers.
  for (uint8_t screen : {ScreenSplash, ScreenMainMenu, ScreenOptions, ScreenGame}) {
    form->SwitchScreen(screen);
    const bool before = form->Settings().FullScreen;
    notes.clear();
    form->FormKeyDown(VK_RETURN, true);
    EXPECT_NE(form->Settings().FullScreen, before) << ScreenName(screen);
    EXPECT_EQ(display->IsFullScreen(), form->Settings().FullScreen) << ScreenName(screen);
    // Enter without Alt must leave the display as the Alt+Enter toggle set it.
    form->FormKeyDown(VK_RETURN, false);
    EXPECT_NE(form->Settings().FullScreen, before) << "Enter alone leaves the display";
  }
}

TEST_F(ScreenSwitchTest, TheCloseRequestGoesToTheScreensNotTheLoop) {
  ScriptedEventSource events;
  TMainLoop loop(clock, events, form->DXTimer);
  form->Loop = &loop;
  form->HandleEvent({.kind = EventKind::CloseRequest});
  // The note shows screen 0, because no screen has been entered yet.
  EXPECT_EQ(notes, (std::vector<std::string>{"close 0"}));
  EXPECT_FALSE(loop.Terminated());
  // The loop is local to this test while the window outlives it, so the pointer is cleared before
  // the loop is destroyed.
  form->Loop = nullptr;
}

TEST_F(ScreenSwitchTest, WithoutACloseHandlerTheCloseRequestEndsTheLoop) {
  // Env() with no table gives a window without a FormClose handler.
  TMainForm window(Env());
  ScriptedEventSource events;
  TMainLoop loop(clock, events, window.DXTimer);
  window.Loop = &loop;
  window.HandleEvent({.kind = EventKind::CloseRequest});
  EXPECT_TRUE(loop.Terminated());
}

TEST_F(ScreenSwitchTest, ScreenStatesAreMadeOncePerWindowAndFoundByKind) {
  struct Counter final : TScreenState {
    int Value = 0;
  };
  TScreenTable table;
  // One factory per state kind; the window builds its states from this table.
  table.States = {[](TMainForm&) -> std::unique_ptr<TScreenState> { return std::make_unique<Counter>(); }};
  TMainForm window(Env(table));
  window.State<Counter>().Value = 7;
  // The value set through the first call is still there, so both calls reach the same object.
  EXPECT_EQ(window.State<Counter>().Value, 7);
  // The fixture's window was built from a table without a Counter factory, so asking it for a
  // Counter throws logic_error.
  EXPECT_THROW(form->State<Counter>(), std::logic_error) << "a table without it";
}

}  // namespace
}  // namespace vh

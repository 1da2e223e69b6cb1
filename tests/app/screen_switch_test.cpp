// The screen state machine and the frame tick, with recording handlers in place of screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/display.h"
#include "platform/keys.h"

namespace vh {
namespace {

std::vector<std::string>* journal = nullptr;

void Note(TMainForm& form, const char* what) {
  journal->push_back(std::string(what) + " " + std::to_string(form.CurrentScreen));
}

// Handlers that note what ran and with which screen current.
template <int N>
struct Recorder {
  static void Enter(TMainForm& f) { Note(f, ("enter" + std::to_string(N)).c_str()); }
  static void Frame(TMainForm& f) { Note(f, ("frame" + std::to_string(N)).c_str()); }
  static void Leave(TMainForm& f) { Note(f, ("leave" + std::to_string(N)).c_str()); }
};

class CursorBar : public TImageSprite {
 public:
  using TImageSprite::TImageSprite;
  const char* ClassName() const override { return "CursorBar"; }
};

// A drawing surface that can be made unusable, as a lost or re-created surface is.
class UnreadyDisplay final : public Display {
 public:
  explicit UnreadyDisplay(std::unique_ptr<Display> inner) : inner_(std::move(inner)) {}
  bool ready = true;
  int presents = 0;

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

class ScreenSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &notes;
    auto unready = std::make_unique<UnreadyDisplay>(Display::Create({.headless = true}));
    surface = unready.get();
    display = std::move(unready);
    TScreenTable table;
    table.Screens[ScreenSplash] = {Recorder<1>::Enter, Recorder<1>::Frame, Recorder<1>::Leave};
    table.Screens[ScreenMainMenu] = {Recorder<2>::Enter, Recorder<2>::Frame, Recorder<2>::Leave};
    table.Screens[ScreenOptions] = {Recorder<5>::Enter, Recorder<5>::Frame, Recorder<5>::Leave};
    // The game-over screen's frame switches away in the middle of the tick.
    table.Screens[ScreenGameOver] = {Recorder<8>::Enter,
                                     [](TMainForm& f) {
                                       Note(f, "frame8");
                                       f.SwitchScreen(ScreenMainMenu);
                                       Note(f, "after-switch");
                                     },
                                     Recorder<8>::Leave};
    table.CreateCursorBar = [](TMainForm& f) -> TSprite* { return new CursorBar(&f.SpriteEngine); };
    table.IsCursorBar = [](const TSprite* s) { return dynamic_cast<const CursorBar*>(s) != nullptr; };
    TMainFormEnv env;
    env.display = display.get();
    env.clock = &clock;
    env.mouseSpeed = &mouseSpeed;
    env.screens = table;
    form = std::make_unique<TMainForm>(env);
  }
  void TearDown() override {
    form.reset();
    journal = nullptr;
  }

  int CursorBars() const {
    int bars = 0;
    for (int i = 0; i < form->SpriteEngine.ChildCount(); ++i)
      if (!form->SpriteEngine.Child(i)->Dead && dynamic_cast<CursorBar*>(form->SpriteEngine.Child(i))) ++bars;
    return bars;
  }

  std::vector<std::string> notes;
  std::unique_ptr<Display> display;
  UnreadyDisplay* surface = nullptr;
  ManualClock clock;
  MemoryMouseSpeed mouseSpeed;
  std::unique_ptr<TMainForm> form;
};

TEST_F(ScreenSwitchTest, LeavesTheOldScreenBeforeEnteringTheNew) {
  form->SwitchScreen(ScreenSplash);
  form->SwitchScreen(ScreenMainMenu);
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
  EXPECT_EQ(notes, (std::vector<std::string>{"frame2 2"}));
}

TEST_F(ScreenSwitchTest, ATickOnASurfaceThatCannotDrawIsSkippedWhole) {
  form->SwitchScreen(ScreenOptions);
  form->CursorBlink = 30;
  form->DXInput.KeyDown(VK_UP);
  surface->ready = false;
  notes.clear();
  form->DXTimerTimer(1);
  EXPECT_TRUE(notes.empty()) << "no frame handler";
  EXPECT_EQ(form->CursorBlink, 30) << "no blink";
  EXPECT_FALSE(form->DXInput.States(InputButton20)) << "no input update";
  EXPECT_EQ(surface->presents, 0) << "nothing presented";

  surface->ready = true;
  form->DXTimerTimer(1);
  EXPECT_EQ(notes, (std::vector<std::string>{"frame5 5"}));
  EXPECT_EQ(form->CursorBlink, 29);
  EXPECT_TRUE(form->DXInput.States(InputButton20));
  EXPECT_EQ(surface->presents, 1);
}

TEST_F(ScreenSwitchTest, CursorBarBlinksFourteenFramesOfThirty) {
  form->SwitchScreen(ScreenOptions);
  form->GamegoEdit = true;
  form->CursorBlink = 30;
  std::string pattern;
  for (int frame = 0; frame < 60; ++frame) {
    form->DXTimerTimer(1);
    form->SpriteEngine.Purge();  // the options frame handler purges before drawing
    pattern += CursorBars() > 0 ? '#' : '.';
  }
  const std::string cycle = std::string(14, '#') + std::string(16, '.');
  EXPECT_EQ(pattern, cycle + cycle);
}

TEST_F(ScreenSwitchTest, WithEditingOffTheBlinkStillRunsButMakesNoBar) {
  form->SwitchScreen(ScreenOptions);
  form->GamegoEdit = false;
  form->CursorBlink = 30;
  new CursorBar(&form->SpriteEngine);  // a bar left from before editing stopped
  int ticksUntilGone = 0;
  while (CursorBars() > 0 && ticksUntilGone < 100) {
    form->DXTimerTimer(1);
    form->SpriteEngine.Purge();
    ++ticksUntilGone;
  }
  EXPECT_EQ(ticksUntilGone, 15);  // 29 .. 15: killed when the counter reaches 15
  EXPECT_EQ(form->CursorBlink, 15);
}

TEST_F(ScreenSwitchTest, TheBlinkRunsOnlyOnTheOptionsAndGameOverScreens) {
  form->SwitchScreen(ScreenMainMenu);
  form->CursorBlink = 30;
  form->DXTimerTimer(1);
  EXPECT_EQ(form->CursorBlink, 30);
}

}  // namespace
}  // namespace vh

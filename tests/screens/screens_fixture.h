// The real main window with the real screens, headless, on a manual clock, with a recording
// audio device: a test moves, clicks, types and ticks as a player would and reads the window's
// own state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_table.h"
#include "platform/keys.h"
#include "platform/loop.h"
#include "shell/main_form.h"
#include "tests/support/menu_pictures.h"
#include "tests/support/temp_dir.h"

namespace vh::test {

// Every request to the audio as a line: "sound button_up", "stop button_up", "music 1", ...
class TRecordingAudio final : public TAudio {
 public:
  std::vector<std::string> Lines;
  void Attach(const TAudioHost*) override {}
  void LoadSounds(const std::string&) override {}
  void PlaySound(const std::string& name) override { Lines.push_back("sound " + name); }
  void StopSound(const std::string& name) override { Lines.push_back("stop " + name); }
  void PlayMusic(MusicContext context) override {
    Lines.push_back("music " + std::to_string(static_cast<int>(context)));
  }
  void StopMusic() override { Lines.push_back("stopmusic"); }
  void KeepMusicGoing() override {}
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(Lines.begin(), Lines.end(), line));
  }
};

class ScreensTest : public ::testing::Test {
 public:
  ScreensTest() : dir("Data") {}

  // May run again inside a test (tables of cases): each run starts a fresh window.
  void SetUp() override {
    TearDown();
    audio.Lines.clear();
    WritePictureArchive(dir.File("Data/GraphicsMenu.dxg"), MenuPictures());
    // Play needs its own pictures; the build draws them.
    std::filesystem::copy_file(VEXHOLLOW_MAIN_ARCHIVE, dir.File("Data/GraphicsMain.dxg"),
                               std::filesystem::copy_options::overwrite_existing);
    display = Display::Create({.headless = true});
    TMainFormEnv env;
    env.display = display.get();
    env.clock = &clock;
    env.mouseSpeed = &mouseSpeed;
    env.audio = &audio;
    env.screens = GameScreenTable();
    env.workDir = dir.Path().string();
    form = std::make_unique<TMainForm>(env);
    loop = std::make_unique<TMainLoop>(clock, events, form->DXTimer);
    form->Loop = loop.get();
    form->FormCreate();
  }

  void TearDown() override {
    form.reset();
    loop.reset();
    display.reset();
  }

  // n frame ticks, with the interval timers due before each.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(36);
      for (TTimer* t : {&form->Timer1, &form->Timer_Level, &form->Timer_Weapon, &form->Timer_Monster})
        t->Poll(clock.NowMs());
      form->DXTimerTimer(1);
    }
  }
  void Move(int x, int y) { form->HandleEvent({.kind = EventKind::MouseMove, .x = x, .y = y}); }
  void Down(MouseButton button = MouseButton::Left) {
    form->HandleEvent({.kind = EventKind::MouseDown, .x = form->MouseX, .y = form->MouseY, .button = button});
  }
  void Click(int x, int y, MouseButton button = MouseButton::Left) {
    Move(x, y);
    Down(button);
  }
  void Key(int key, bool alt = false) {
    form->HandleEvent({.kind = EventKind::KeyDown, .key = key, .alt = alt});
  }
  void Type(const std::string& keys) {
    for (char c : keys) Key(static_cast<unsigned char>(c));
  }
  void Close() { form->HandleEvent({.kind = EventKind::CloseRequest}); }

  // To the main menu: from the splash by Escape, from a submenu by its Back button.
  void ToMainMenu() {
    if (form->CurrentScreen == ScreenSplash) Key(VK_ESCAPE);
    if (form->CurrentScreen != ScreenMainMenu) Click(250, 530);
    ASSERT_EQ(form->CurrentScreen, ScreenMainMenu);
  }
  // A strip item's centre.
  static int StripX() { return layout::kStripX + layout::kStripW / 2; }
  static int StripY(int item) { return layout::StripItemY(item) + 20; }

  // Direct children of the root of the given dump class name that are alive.
  int Live(const std::string& className) const {
    int n = 0;
    for (int i = 0; i < form->SpriteEngine.ChildCount(); ++i) {
      TSprite* s = form->SpriteEngine.Child(i);
      if (!s->Dead && className == s->ClassName()) ++n;
    }
    return n;
  }
  // Live highlights (every class derived from TMenuGame), by class name, sorted.
  std::vector<std::string> Highlights() const;

  TempDir dir;
  ManualClock clock;
  MemoryMouseSpeed mouseSpeed;
  TRecordingAudio audio;
  ScriptedEventSource events;
  std::unique_ptr<Display> display;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<TMainLoop> loop;
};

}  // namespace vh::test

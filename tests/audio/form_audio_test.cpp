// The main window's side of the audio: what it tells the audio of its switches, level and
// screen, when it reloads the sounds, and that the tick keeps the music going.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display.h"
#include "shell/main_form.h"
#include "tests/audio/fake_players.h"

namespace vh {
namespace {

using audiotest::Songs;
using audiotest::Waves;

// The level play is on, as the game's wiring gives it to the window.
int32_t playLevel = 0;

class FormAudioTest : public ::testing::Test {
 protected:
  FormAudioTest() : display(Display::Create({.headless = true})) {
    auto s = std::make_unique<Songs>();
    auto w = std::make_unique<Waves>();
    songs = s.get();
    waves = w.get();
    audio = std::make_unique<TGameAudio>(std::move(s), std::move(w));
    TMainFormEnv env;
    env.display = display.get();
    env.clock = &clock;
    env.mouseSpeed = &mouseSpeed;
    env.audio = audio.get();
    env.workDir = "run";
    env.screens.MusicLevel = [](TScreenContext&) { return playLevel; };
    form = std::make_unique<TMainForm>(env);
  }
  // One frame tick with the song at the given order.
  void Tick(int order) {
    songs->order = order;
    form->DXTimerTimer(1);
  }

  std::unique_ptr<Display> display;
  ManualClock clock;
  MemoryMouseSpeed mouseSpeed;
  Songs* songs = nullptr;
  Waves* waves = nullptr;
  std::unique_ptr<TGameAudio> audio;  // outlives the window, as in a session
  std::unique_ptr<TMainForm> form;
};

TEST_F(FormAudioTest, EveryInitialisationOfTheSurfaceReloadsTheSounds) {
  EXPECT_EQ(waves->loads, 1);
  form->GameFullScreenClick();
  form->GameFullScreenClick();
  EXPECT_EQ(waves->loads, 3);
}

TEST_F(FormAudioTest, TheSwitchesOffSilenceWhatComesNextOnly) {
  audio->PlayMusic(MusicContext::Menu);
  form->Settings().Sound = false;
  form->Settings().Music = false;
  EXPECT_TRUE(songs->playing) << "switching music off by itself stops nothing";
  audio->PlaySound("beep");
  audio->PlayMusic(MusicContext::Play);
  EXPECT_TRUE(waves->playing.empty());
  EXPECT_EQ(songs->loads.size(), 1u);
  form->Settings().Sound = true;
  form->Settings().Music = true;
  audio->PlaySound("beep");
  EXPECT_EQ(waves->playing["beep"], 1);
}

TEST_F(FormAudioTest, TheTickRestartsTheSongOfTheCurrentScreenAndLevel) {
  struct Case {
    uint8_t screen;
    int32_t level;
    const char* song;
  };
  const Case cases[] = {
      {ScreenGame, 3, "run/Music/Main3.xm"},        {ScreenGame, 43, "run/Music/Main1.xm"},
      {ScreenGameOver, 3, "run/Music/GameOver.xm"}, {ScreenOptions, 3, "run/Music/Menu.xm"},
      {ScreenHighScore, 8, "run/Music/Menu.xm"},
  };
  for (const Case& c : cases) {
    audio->PlayMusic(MusicContext::Menu);
    form->CurrentScreen = c.screen;
    playLevel = c.level;
    Tick(0);
    Tick(2);
    const auto before = songs->loads.size();
    Tick(0);
    ASSERT_EQ(songs->loads.size(), before + 1) << c.song;
    EXPECT_EQ(songs->loads.back(), c.song);
  }
}

TEST_F(FormAudioTest, AWindowThatIsGoneIsNoLongerAsked) {
  form.reset();
  audio->PlaySound("beep");
  audio->PlayMusic(MusicContext::Menu);
  EXPECT_TRUE(waves->playing.empty());
  EXPECT_TRUE(songs->loads.empty());
}

}  // namespace
}  // namespace vh

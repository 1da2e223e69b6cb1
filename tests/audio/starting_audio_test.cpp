// The audio that starts on a thread of its own: what the game asks for before the players are
// ready is loaded once and heard as soon as they are, and a failure on the way is said as before.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "audio/starting_audio.h"
#include "tests/audio/fake_players.h"

namespace vh {
namespace {

using audiotest::Host;
using audiotest::Songs;
using audiotest::Waves;

// Recording players behind a start the test lets finish when it wants.
class StartingAudioTest : public ::testing::Test {
 protected:
  std::unique_ptr<TStartingAudio> Start(bool output = true) {
    auto made = unused = std::make_shared<TPlayers>();
    made->songs = std::make_unique<Songs>();
    made->waves = std::make_unique<Waves>();
    songs = static_cast<Songs*>(made->songs.get());
    waves = static_cast<Waves*>(made->waves.get());
    waves->failLoad = brokenArchive;
    return std::make_unique<TStartingAudio>([gate = gate, output, token = token, made] {
      gate.wait();
      return output ? std::move(*made) : TPlayers{};
    });
  }
  // Ticks as the game does until the start has finished.
  static void TickUntilStarted(TStartingAudio& audio) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!audio.Started() && std::chrono::steady_clock::now() < until) {
      audio.KeepMusicGoing();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(audio.Started());
  }

  // Lets the start's thread go on.
  void Release() { release.set_value(); }
  void NewGate() {
    release = {};
    gate = release.get_future().share();
  }

  Host host;
  bool brokenArchive = false;
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::shared_ptr<TPlayers> unused;  // the players a start without an output did not hand over
  std::shared_ptr<int> token = std::make_shared<int>();  // held by every start's thread
  Songs* songs = nullptr;                                // the players, once handed over
  Waves* waves = nullptr;
};

TEST_F(StartingAudioTest, WhatIsAskedForWhileStartingIsLoadedOnceAndPlaysOnceStarted) {
  auto audio = Start();
  audio->Attach(&host);
  audio->LoadSounds("run/Data/Sound.dxw");
  audio->PlayMusic(MusicContext::Menu);
  audio->PlaySound("beep");
  audio->KeepMusicGoing();
  EXPECT_FALSE(audio->Started()) << "the tick does not wait for the start";
  Release();
  TickUntilStarted(*audio);
  EXPECT_EQ(waves->loads, 1) << "the archive read ahead is not read again";
  EXPECT_EQ(songs->loads, std::vector<std::string>{"run/Music/Menu.xm"});
  EXPECT_TRUE(songs->playing);
  EXPECT_TRUE(waves->playing.empty()) << "an effect asked for before the output opened";
  // Once started, every call goes straight through: a new surface reads the archive again.
  audio->LoadSounds("run/Data/Sound.dxw");
  audio->PlaySound("beep");
  EXPECT_EQ(waves->loads, 2);
  EXPECT_EQ(waves->playing["beep"], 1);
}

// As in the game: the window asks for the sounds, and for the menu's song once it has read its
// settings; a start done by then plays the song from that call, as audio opened in place would.
TEST_F(StartingAudioTest, AnyCallThatFindsTheStartDonePutsThePlayersInPlace) {
  auto audio = Start();
  audio->Attach(&host);
  audio->LoadSounds("run/Data/Sound.dxw");
  Release();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!audio->Started() && std::chrono::steady_clock::now() < until) audio->StopSound("nothing");
  ASSERT_TRUE(audio->Started());
  EXPECT_EQ(waves->loads, 1);
  EXPECT_TRUE(songs->loads.size() == 1 && !songs->playing) << "loaded ahead, not asked for yet";
  audio->PlayMusic(MusicContext::Menu);
  EXPECT_TRUE(songs->playing);
  EXPECT_EQ(songs->loads.size(), 1u);
}

TEST_F(StartingAudioTest, TheMusicAskedForLastBeforeTheStartIsTheMusicThatPlays) {
  struct Case {
    const char* what;
    bool musicOn;
    std::vector<MusicContext> play;  // PlayMusic calls while starting
    bool stop;                       // then StopMusic
    std::vector<std::string> loads;
    bool playing;
  };
  const Case cases[] = {
      {"the menu's song", true, {MusicContext::Menu}, false, {"run/Music/Menu.xm"}, true},
      {"music off", false, {MusicContext::Menu}, false, {"run/Music/Menu.xm"}, false},
      {"stopped again", true, {MusicContext::Menu}, true, {"run/Music/Menu.xm"}, false},
      {"another song after it",
       true,
       {MusicContext::Menu, MusicContext::GameOver},
       false,
       {"run/Music/Menu.xm", "run/Music/GameOver.xm"},
       true},
      {"no music asked for", true, {}, false, {"run/Music/Menu.xm"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewGate();
    host.music = c.musicOn;
    auto audio = Start();
    audio->Attach(&host);
    for (MusicContext context : c.play) audio->PlayMusic(context);
    if (c.stop) audio->StopMusic();
    Release();
    audio->FinishAudioStart();
    EXPECT_EQ(songs->loads, c.loads);
    EXPECT_EQ(songs->playing, c.playing);
  }
}

TEST_F(StartingAudioTest, ABrokenArchiveIsSaidOnceWhenTheStartFinishesAndPlayGoesOn) {
  brokenArchive = true;
  auto audio = Start();
  audio->Attach(&host);
  audio->LoadSounds("run/Data/Sound.dxw");
  audio->PlayMusic(MusicContext::Menu);
  Release();
  ::testing::internal::CaptureStderr();
  audio->FinishAudioStart();
  audio->PlaySound("beep");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Vexhollow: bad archive\n");
  EXPECT_TRUE(songs->playing);
}

TEST_F(StartingAudioTest, WithoutAnOutputEverythingStaysQuiet) {
  auto audio = Start(false);
  audio->Attach(&host);
  audio->LoadSounds("run/Data/Sound.dxw");
  audio->PlayMusic(MusicContext::Menu);
  Release();
  TickUntilStarted(*audio);
  audio->PlaySound("beep");
  audio->PlayMusic(MusicContext::Play);
  audio->StopSound();
  audio->KeepMusicGoing();
  EXPECT_TRUE(songs->loads.empty());
  EXPECT_EQ(waves->loads, 0);
}

// A game that ends before its audio started (a broken picture archive, a stop signal) does not
// wait for a window that never attaches, nor leave the thread behind.
TEST_F(StartingAudioTest, AnAudioNeverAttachedOrFinishedEndsWithTheGame) {
  Release();
  for (bool attach : {false, true}) {
    auto audio = Start();
    if (attach) audio->Attach(&host);
    audio.reset();
    EXPECT_EQ(token.use_count(), 1) << "the start's thread and its players are gone, attached: " << attach;
  }
}

}  // namespace
}  // namespace vh

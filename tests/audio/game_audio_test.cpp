// The rules of the game's audio over recording players: the sound and music switches, the
// song of each context and level, and the restart of a song that has come round.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "audio/game_audio.h"
#include "tests/audio/fake_players.h"

namespace vh {
namespace {

using audiotest::Host;
using audiotest::Songs;
using audiotest::Waves;

class GameAudioTest : public ::testing::Test {
 protected:
  GameAudioTest() {
    auto s = std::make_unique<Songs>();
    auto w = std::make_unique<Waves>();
    songs = s.get();
    waves = w.get();
    audio = std::make_unique<TGameAudio>(std::move(s), std::move(w));
    audio->Attach(&host);
  }
  // Ticks with the song at each order in turn.
  void Tick(std::initializer_list<int> orders) {
    for (int o : orders) {
      songs->order = o;
      audio->KeepMusicGoing();
    }
  }
  Host host;
  Songs* songs = nullptr;
  Waves* waves = nullptr;
  std::unique_ptr<TGameAudio> audio;
};

TEST(SongNameTest, ContextAndLevelPickTheModule) {
  struct Case {
    MusicContext context;
    int32_t level;
    const char* song;
  };
  const Case cases[] = {
      {MusicContext::Menu, 5, "Menu"},   {MusicContext::GameOver, 2, "GameOver"},
      {MusicContext::Play, 0, "Main1"},  {MusicContext::Play, 1, "Main1"},
      {MusicContext::Play, 2, "Main2"},  {MusicContext::Play, 3, "Main3"},
      {MusicContext::Play, 4, "Main1"},  {MusicContext::Play, 41, "Main2"},
      {MusicContext::Play, 42, "Main3"}, {MusicContext::Play, 43, "Main1"},
      {MusicContext::Play, 44, "Main1"}, {MusicContext::Play, -3, "Main1"},
  };
  for (const Case& c : cases) EXPECT_EQ(SongName(c.context, c.level), c.song) << "level " << c.level;
}

TEST_F(GameAudioTest, SoundPlaysOnlyWhileSoundIsOnButStopsEitherWay) {
  audio->PlaySound("boom");
  host.sound = false;
  audio->PlaySound("beep");
  EXPECT_EQ(waves->playing, (std::map<std::string, int>{{"boom", 1}}));
  // Switching sound off keeps new sounds from starting but stops nothing; StopSound still does.
  audio->StopSound("all");
  EXPECT_TRUE(waves->playing.empty());
}

TEST_F(GameAudioTest, StopSoundByNameLeavesTheOthers) {
  audio->PlaySound("button_up");
  audio->PlaySound("boom");
  audio->PlaySound("boom");
  audio->StopSound("button_up");
  EXPECT_EQ(waves->playing, (std::map<std::string, int>{{"boom", 2}}));
  audio->StopSound();  // "all"
  EXPECT_TRUE(waves->playing.empty());
}

TEST_F(GameAudioTest, AnUnknownSoundOrABadArchiveIsSurvived) {
  audio->PlaySound("no_such_sound");
  waves->failLoad = true;
  audio->LoadSounds("broken.dxw");
  audio->PlaySound("beep");  // the sounds loaded before still play
  EXPECT_EQ(waves->playing["beep"], 1);
}

TEST_F(GameAudioTest, WithoutAHostNothingSounds) {
  audio->Attach(nullptr);
  audio->PlaySound("beep");
  audio->PlayMusic(MusicContext::Menu);
  audio->KeepMusicGoing();
  EXPECT_TRUE(waves->playing.empty());
  EXPECT_TRUE(songs->loads.empty());
}

TEST_F(GameAudioTest, PlayMusicLoadsTheContextsModuleFromTheRunFolder) {
  host.level = 2;
  audio->PlayMusic(MusicContext::Play);
  EXPECT_EQ(songs->loads, std::vector<std::string>{"run/Music/Main2.xm"});
  EXPECT_TRUE(songs->playing);
  EXPECT_EQ(audio->CurrentSong(), "Main2");
  audio->PlayMusic(MusicContext::GameOver);
  EXPECT_EQ(songs->frees, 1);  // the old song is freed before the new one loads
  EXPECT_EQ(audio->CurrentSong(), "GameOver");
  audio->StopMusic();
  EXPECT_EQ(songs->frees, 2);
  EXPECT_FALSE(songs->loaded);
  EXPECT_EQ(audio->CurrentSong(), "");
}

TEST_F(GameAudioTest, MusicOffLeavesThePlayingSongAlone) {
  audio->PlayMusic(MusicContext::Menu);
  host.music = false;
  audio->PlayMusic(MusicContext::Play);
  EXPECT_EQ(songs->loads.size(), 1u);
  EXPECT_TRUE(songs->playing);
  EXPECT_EQ(audio->CurrentSong(), "Menu");
}

TEST_F(GameAudioTest, AMissingModuleGivesNoMusicAndTheTickLeavesItAlone) {
  songs->missing.insert("run/Music/Menu.xm");
  audio->PlayMusic(MusicContext::Menu);
  EXPECT_EQ(audio->CurrentSong(), "");
  Tick({0, 3, 0, 0});
  EXPECT_EQ(songs->loads.size(), 1u);
}

TEST_F(GameAudioTest, TheTickRestartsASongBackAtItsStartWithTheScreensSong) {
  host.screen = MusicContext::Play;
  host.level = 1;
  audio->PlayMusic(MusicContext::Play);
  Tick({0, 0, 1, 1, 2});
  EXPECT_EQ(audio->LastSongOrder(), 2);
  EXPECT_EQ(songs->loads.size(), 1u);
  // The level moved on while the song played: its restart picks the level's song.
  host.level = 2;
  Tick({0});
  EXPECT_EQ(songs->loads, (std::vector<std::string>{"run/Music/Main1.xm", "run/Music/Main2.xm"}));
  EXPECT_EQ(audio->LastSongOrder(), 0);
  // The restarted song is watched afresh: order 0 again is its start, not another loop.
  Tick({0, 0});
  EXPECT_EQ(songs->loads.size(), 2u);
}

TEST_F(GameAudioTest, ASingleOrderSongIsNeverRestarted) {
  audio->PlayMusic(MusicContext::Menu);
  Tick({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(songs->loads.size(), 1u);
}

TEST_F(GameAudioTest, ARestartWhileMusicIsOffKeepsTheSongGoing) {
  audio->PlayMusic(MusicContext::Menu);
  Tick({1});
  host.music = false;  // cleared some other way than the options screen
  Tick({0});
  EXPECT_EQ(songs->loads.size(), 1u);
  EXPECT_TRUE(songs->playing);
}

}  // namespace
}  // namespace vh

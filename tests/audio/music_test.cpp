// The generated songs in libxmp: they load, loop from their start, last one to three minutes
// and sound at a sane level; the module player's operations; and the restart of a song by the
// game's tick on a real player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "audio/game_audio.h"
#include "platform/module_player.h"
#include "tests/audio/audio_files.h"
#include "tools/music/songs.h"

namespace vh {
namespace {

using audiotest::Levels;
using audiotest::Measure;
using audiotest::ReadBytes;
using audiotest::Scratch;

constexpr int kRate = 44100;
constexpr int kChunk = 1024;

std::string SongPath(const std::string& name) {
  return std::string(VEXHOLLOW_MUSIC_DIR) + "/" + name + ".xm";
}

const std::vector<music::Song>& Songs() {
  static const std::vector<music::Song> songs = music::MakeSongs();
  return songs;
}

TEST(MusicFilesTest, EverySongIsTheGeneratorsAndLoadsWithSeveralOrders) {
  ASSERT_EQ(Songs().size(), 5u);
  for (const music::Song& song : Songs()) {
    SCOPED_TRACE(song.file);
    // Byte for byte what the generator writes: the build is reproducible.
    EXPECT_EQ(ReadBytes(SongPath(song.file)), xm::Write(song.module));
    ModuleInfo info;
    ASSERT_TRUE(ModulePlayer::ReadInfo(SongPath(song.file), info));
    EXPECT_GT(info.orders, 1);
    EXPECT_EQ(info.orders, static_cast<int>(song.module.orders.size()));
    EXPECT_EQ(info.channels, song.module.channels);
    EXPECT_EQ(info.channels, 10);
    EXPECT_EQ(info.restart, 0);  // libxmp jumps there at the end; the tick expects order 0
    EXPECT_EQ(info.title, song.file);
  }
}

// Plays a song until it comes back to order 0, measuring as it goes.
struct SongRun {
  double seconds = 0;  // until the song was back at order 0
  Levels firstMinute;
  double quietestWindow = 1;  // RMS of the quietest 4-second stretch of the first minute
};

SongRun PlayThrough(const std::string& path, double limitSeconds) {
  ModulePlayer player(kRate);
  SongRun run;
  if (!player.Load(path)) return run;
  player.Play();
  std::vector<int16_t> minute;
  std::vector<int16_t> chunk(kChunk * 2);
  bool left = false;
  for (long frame = 0; frame < limitSeconds * kRate; frame += kChunk) {
    player.Render(chunk.data(), kChunk);
    if (frame < 60L * kRate) minute.insert(minute.end(), chunk.begin(), chunk.end());
    if (player.Order() != 0) left = true;
    if (left && player.Order() == 0) {
      run.seconds = static_cast<double>(frame) / kRate;
      break;
    }
  }
  run.firstMinute = Measure(minute.data(), minute.size());
  const std::size_t window = 4 * kRate * 2;
  for (std::size_t at = 0; at + window <= minute.size(); at += window)
    run.quietestWindow = std::min(run.quietestWindow, Measure(&minute[at], window).rms);
  return run;
}

TEST(MusicFilesTest, EachSongLastsOneToThreeMinutesAndIsNeitherSilentNorClipped) {
  for (const music::Song& song : Songs()) {
    SCOPED_TRACE(song.file);
    const SongRun run = PlayThrough(SongPath(song.file), 200);
    EXPECT_GE(run.seconds, 60.0);
    EXPECT_LE(run.seconds, 180.0);
    EXPECT_EQ(run.firstMinute.clipped, 0u);
    EXPECT_LT(run.firstMinute.peak, 0.9);
    EXPECT_GT(run.firstMinute.peak, 0.15);
    EXPECT_GT(run.firstMinute.rms, 0.03);
    EXPECT_GT(run.quietestWindow, 0.005) << "a stretch of near silence";
  }
}

TEST(ModulePlayerTest, AFileThatIsNoModuleLoadsNothingAndPlaysSilence) {
  Scratch dir;
  std::ofstream(dir.File("text.xm")) << "Extended Module: but not really";
  ModulePlayer player(kRate);
  ASSERT_TRUE(player.Load(SongPath("Menu")));
  player.Play();
  for (const std::string& path : {dir.File("missing.xm"), dir.File("text.xm")}) {
    EXPECT_FALSE(player.Load(path)) << path;
    EXPECT_FALSE(player.Loaded());
    player.Play();
    std::vector<int16_t> out(kChunk * 2);
    EXPECT_FALSE(player.Render(out.data(), kChunk)) << "nothing to mix";
    EXPECT_EQ(player.Order(), 0);
  }
}

TEST(ModulePlayerTest, FreeStopsTheSongAndPlayStartsItOver) {
  ModulePlayer player(kRate);
  ASSERT_TRUE(player.Load(SongPath("Main1")));
  std::vector<int16_t> out(kChunk * 2);
  EXPECT_FALSE(player.Render(out.data(), kChunk)) << "loaded but not started";
  player.Play();
  EXPECT_TRUE(player.Render(out.data(), kChunk));
  for (int i = 0; i < 400 && player.Order() == 0; ++i) player.Render(out.data(), kChunk);
  EXPECT_GT(player.Order(), 0);
  player.Play();
  EXPECT_EQ(player.Order(), 0);
  player.Free();
  EXPECT_FALSE(player.Loaded());
  EXPECT_FALSE(player.Render(out.data(), kChunk));
}

// The game's tick on a real player: the audio is rendered by hand, a tick per 36 ms of it.
class TickedMusic : public ::testing::Test {
 protected:
  struct Songs final : TSongPlayer {
    explicit Songs(ModulePlayer& p) : player(p) {}
    bool Load(const std::string& path) override {
      ++loads;
      return player.Load(path);
    }
    void Play() override { player.Play(); }
    void Free() override { player.Free(); }
    int Order() const override { return player.Order(); }
    ModulePlayer& player;
    int loads = 0;
  };
  struct Host final : TAudioHost {
    std::string dir;
    bool SoundOn() const override { return true; }
    bool MusicOn() const override { return true; }
    int32_t MusicLevel() const override { return 0; }
    MusicContext ScreenMusic() const override { return MusicContext::GameOver; }
    std::string PathOf(const std::string& relative) const override { return dir + "/" + relative; }
  };

  // Plays `seconds` of the song of the game-over screen; the number of loads it took.
  int Loads(const std::string& runDir, double seconds) {
    ModulePlayer player(kRate);
    auto songs = std::make_unique<Songs>(player);
    Songs* counter = songs.get();
    Host host;
    host.dir = runDir;
    TGameAudio audio(std::move(songs), nullptr);
    audio.Attach(&host);
    audio.PlayMusic(MusicContext::GameOver);
    std::vector<int16_t> out(kChunk * 2);
    double sinceTick = 0;
    for (long frame = 0; frame < seconds * kRate; frame += kChunk) {
      player.Render(out.data(), kChunk);
      sinceTick += static_cast<double>(kChunk) / kRate;
      for (; sinceTick >= 0.036; sinceTick -= 0.036) audio.KeepMusicGoing();
    }
    audio.StopMusic();
    return counter->loads;
  }
};

TEST_F(TickedMusic, ASongThatComesRoundIsLoadedAndStartedAgain) {
  // "GameOver" plays once through in about a minute.
  EXPECT_EQ(Loads(VEXHOLLOW_RUN_DIR, 50), 1);
  EXPECT_EQ(Loads(VEXHOLLOW_RUN_DIR, 75), 2);
}

TEST_F(TickedMusic, ASongOfASingleOrderIsLeftToLoopByItself) {
  Scratch dir;
  std::filesystem::create_directories(dir.File("Music"));
  xm::Module m;
  m.name = "one order";
  m.channels = 2;
  m.bpm = 125;
  m.patterns.emplace_back(16, 2);
  m.patterns[0].At(0, 0) = {xm::Note(60), 1, 0x50, 0, 0};
  m.orders = {0};
  xm::Instrument tone;
  tone.name = "tone";
  for (int i = 0; i < 2000; ++i) tone.samples.push_back(static_cast<int16_t>(i % 64 < 32 ? 8000 : -8000));
  tone.loop = true;
  m.instruments.push_back(tone);
  const std::vector<uint8_t> bytes = xm::Write(m);
  std::ofstream(dir.File("Music/GameOver.xm"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Sixteen rows last about two seconds; libxmp loops them all along.
  EXPECT_EQ(Loads(dir.File(""), 10), 1);
}

}  // namespace
}  // namespace vh

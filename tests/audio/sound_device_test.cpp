// The sound archive and the sound device's mixing, under SDL's dummy audio driver, and the
// game's audio started on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "audio/game_audio.h"
#include "platform/errors.h"
#include "platform/module_player.h"
#include "platform/sound_archive.h"
#include "platform/sound_device.h"
#include "tests/audio/audio_files.h"
#include "tests/audio/fake_players.h"
#include "tools/sound/sounds.h"

namespace vh {
namespace {

using audiotest::Scratch;
using audiotest::WriteZip;

const std::vector<std::string> kGameSounds = {"beep", "boom",  "boom_stena",  "bulet",     "bossMove",
                                              "viva", "pause", "after_pause", "button_up", "button_down"};

std::string TinyWav() {
  // 16-bit mono at 22050 Hz, four samples.
  const unsigned char bytes[] = {'R', 'I', 'F',  'F',  44, 0, 0, 0, 'W', 'A', 'V', 'E',  'f',
                                 'm', 't', ' ',  16,   0,  0, 0, 1, 0,   1,   0,   0x22, 0x56,
                                 0,   0,   0x44, 0xac, 0,  0, 2, 0, 16,  0,   'd', 'a',  't',
                                 'a', 8,   0,    0,    0,  0, 0, 0, 1,   0,   2,   0,    1};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(SoundArchiveTest, TheGeneratedArchiveHoldsEverySoundTheGamePlays) {
  const auto sounds = ReadSoundArchive(VEXHOLLOW_SOUND_ARCHIVE);
  std::vector<std::string> names;
  for (const auto& s : sounds) {
    names.push_back(s.name);
    EXPECT_GE(s.copies, 1) << s.name;
    EXPECT_FALSE(s.wav.empty()) << s.name;
  }
  EXPECT_EQ(names, kGameSounds);
}

TEST(SoundArchiveTest, BrokenArchivesAreRefusedWithTheReason) {
  Scratch dir;
  const std::string wav = TinyWav();
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> members;
    const char* reason;
  };
  const Case cases[] = {
      {"no manifest", {{"a.wav", wav}}, "no member \"manifest.txt\""},
      {"wrong first line", {{"manifest.txt", "vexhollow-pictures 1\n"}}, "does not start with"},
      {"no sounds", {{"manifest.txt", "vexhollow-sounds 1\n\n"}}, "lists no sounds"},
      {"too few fields",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1\n"}, {"a.wav", wav}},
       "line 2"},
      {"no copies",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t0\t100\t0\t0\n"}, {"a.wav", wav}},
       "line 2"},
      {"loud",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1\t101\t0\t0\n"}, {"a.wav", wav}},
       "line 2"},
      {"pan",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1\t100\t-101\t0\n"}, {"a.wav", wav}},
       "line 2"},
      {"slow",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1\t100\t0\t999\n"}, {"a.wav", wav}},
       "line 2"},
      {"junk number",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1x\t100\t0\t0\n"}, {"a.wav", wav}},
       "line 2"},
      {"long interval",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1\t100\t0\t0\t10001\n"}, {"a.wav", wav}},
       "line 2"},
      {"junk interval",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1\t100\t0\t0\tsoon\n"}, {"a.wav", wav}},
       "line 2"},
      {"too many fields",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1\t100\t0\t0\t0\t0\n"}, {"a.wav", wav}},
       "line 2"},
      {"twice",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1\t100\t0\t0\nBEEP\ta.wav\t1\t100\t0\t0\n"},
        {"a.wav", wav}},
       "listed twice"},
      {"member missing",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\tb.wav\t1\t100\t0\t0\n"}},
       "no member \"b.wav\""},
      {"not a wav",
       {{"manifest.txt", "vexhollow-sounds 1\nbeep\ta.wav\t1\t100\t0\t0\n"}, {"a.wav", "OggS...."}},
       "not a WAV file"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File("bad.dxw");
    ASSERT_TRUE(WriteZip(path, c.members)) << c.what;
    try {
      ReadSoundArchive(path);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
  EXPECT_THROW(ReadSoundArchive(dir.File("missing.dxw")), PlatformError);
  std::ofstream(dir.File("text.dxw")) << "not a zip";
  EXPECT_THROW(ReadSoundArchive(dir.File("text.dxw")), PlatformError);
}

TEST(SoundArchiveTest, TheIntervalIsOptionalAndReadWhenGiven) {
  Scratch dir;
  const std::string path = dir.File("interval.dxw");
  ASSERT_TRUE(WriteZip(path, {{"manifest.txt",
                               "vexhollow-sounds 1\nsix\ta.wav\t1\t100\t0\t0\n"
                               "seven\ta.wav\t2\t50\t0\t0\t250\n"},
                              {"a.wav", TinyWav()}}));
  const auto sounds = ReadSoundArchive(path);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].interval, 0);
  EXPECT_EQ(sounds[1].interval, 250);
  // The game's own: the wall sound asked for every frame starts at most four times a second.
  for (const auto& s : ReadSoundArchive(VEXHOLLOW_SOUND_ARCHIVE)) {
    if (s.name == "boom_stena") {
      EXPECT_GE(s.interval, 200);
    }
  }
}

TEST(SoundArchiveTest, APlaybackRateRewritesOnlyTheRateFields) {
  const std::string wav = TinyWav();
  const std::vector<uint8_t> bytes(wav.begin(), wav.end());
  const std::vector<uint8_t> fast = WithSampleRate(bytes, 44100);
  ASSERT_EQ(fast.size(), bytes.size());
  EXPECT_EQ(fast[24] | fast[25] << 8 | fast[26] << 16, 44100);      // sample rate
  EXPECT_EQ(fast[28] | fast[29] << 8 | fast[30] << 16, 44100 * 2);  // byte rate, 2 bytes a frame
  for (std::size_t i : {0u, 20u, 22u, 32u, 34u, 36u, 40u, 44u, 50u}) EXPECT_EQ(fast[i], bytes[i]) << i;
  EXPECT_THROW(WithSampleRate({'R', 'I', 'F', 'F'}, 44100), PlatformError);
  EXPECT_THROW(WithSampleRate(bytes, 0), PlatformError);
}

class SoundDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = SoundDevice::Open();
    if (!device) GTEST_SKIP() << "no audio output, not even SDL's dummy driver";
    // Sounds long enough that none ends during a test, however slowly a busy machine runs
    // it: what plays is then decided by the player alone.
    std::vector<soundgen::Effect> effects;
    for (const auto& [name, copies] : std::vector<std::pair<std::string, int>>{{"one", 1},
                                                                               {"three", 3},
                                                                               {"eight", 8},
                                                                               {"Mixed_Case", 1},
                                                                               {"wide", 16},
                                                                               {"wider", 16},
                                                                               {"last", 16},
                                                                               {"spaced", 4}}) {
      soundgen::Effect e;
      e.name = name;
      e.copies = copies;
      // Long enough that no test runs past it on a slow machine.
      if (name == "spaced") e.interval = 10000;
      e.samples.assign(soundgen::kRate * 20, 0.1);
      effects.push_back(std::move(e));
    }
    soundgen::WriteSoundArchive(effects, dir.File("long.dxw"));
    device->LoadWaves(dir.File("long.dxw"));
  }
  // Plays a sound a moment after the last play, so it counts as a copy of its own.
  bool PlayApart(const std::string& name) {
    std::this_thread::sleep_for(std::chrono::milliseconds(SoundDevice::kSameInstantMs + 2));
    return device->Play(name);
  }
  Scratch dir;
  std::unique_ptr<SoundDevice> device;
};

TEST_F(SoundDeviceTest, CopiesStopGrowingAtTheSoundsLimit) {
  for (const auto& [name, copies] :
       std::vector<std::pair<std::string, int>>{{"one", 1}, {"three", 3}, {"eight", 8}}) {
    for (int i = 0; i < copies + 3; ++i) {
      EXPECT_TRUE(PlayApart(name));
      EXPECT_EQ(device->PlayingCopies(name), std::min(i + 1, copies)) << name << " play " << i;
    }
  }
  EXPECT_EQ(device->PlayingChannels(), 1 + 3 + 8);
}

TEST_F(SoundDeviceTest, NamesAreFoundIgnoringCaseAndUnknownOnesReportFalse) {
  EXPECT_TRUE(device->Play("mixed_CASE"));
  EXPECT_EQ(device->PlayingCopies("Mixed_Case"), 1);
  EXPECT_FALSE(device->Play("no_such_sound"));
  EXPECT_EQ(device->PlayingChannels(), 1);
}

TEST_F(SoundDeviceTest, AFullDeviceGivesWayToTheNewestSound) {
  // Two sounds that may each play 16 times fill every channel.
  for (int i = 0; i < 16; ++i) PlayApart("wide");
  for (int i = 0; i < 16; ++i) PlayApart("wider");
  EXPECT_EQ(device->PlayingChannels(), SoundDevice::kChannels);
  PlayApart("last");
  PlayApart("last");
  EXPECT_EQ(device->PlayingCopies("last"), 2);
  EXPECT_EQ(device->PlayingCopies("wide"), 14) << "the oldest copies gave way";
  EXPECT_EQ(device->PlayingCopies("wider"), 16);
}

TEST_F(SoundDeviceTest, CopiesAskedForInOneInstantShareOneCopy) {
  // One tick's worth of hits: a single louder sound would only clip.
  for (int i = 0; i < 6; ++i) device->Play("eight");
  EXPECT_EQ(device->PlayingCopies("eight"), 1);
  PlayApart("eight");
  EXPECT_EQ(device->PlayingCopies("eight"), 2);
}

TEST_F(SoundDeviceTest, ASoundAskedForWithinItsIntervalIsNotStartedAgain) {
  // Asked for every frame, as the wall sound is: the first copy stands for all of them.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(PlayApart("spaced"));
  EXPECT_EQ(device->PlayingCopies("spaced"), 1);
  // Stopped, it still waits out its interval: the interval is between starts.
  device->Stop("spaced");
  EXPECT_TRUE(PlayApart("spaced"));
  EXPECT_EQ(device->PlayingCopies("spaced"), 0);
}

TEST_F(SoundDeviceTest, StoppingASoundStopsAllItsCopiesOnly) {
  for (int i = 0; i < 5; ++i) PlayApart("eight");
  device->Play("three");
  device->Stop("eight");
  EXPECT_EQ(device->PlayingCopies("eight"), 0);
  EXPECT_EQ(device->PlayingCopies("three"), 1);
}

TEST_F(SoundDeviceTest, TheGameSoundsAllLoad) {
  device->LoadWaves(VEXHOLLOW_SOUND_ARCHIVE);
  EXPECT_EQ(device->Names(), kGameSounds);
  for (const std::string& name : kGameSounds) EXPECT_TRUE(device->Play(name)) << name;
}

TEST_F(SoundDeviceTest, AFailedReloadKeepsTheSoundsLoadedBefore) {
  ASSERT_TRUE(
      WriteZip(dir.File("bad.dxw"), {{"manifest.txt", "vexhollow-sounds 1\nx\ty.wav\t1\t1\t1\t1\n"}}));
  const std::vector<std::string> before = device->Names();
  EXPECT_THROW(device->LoadWaves(dir.File("bad.dxw")), PlatformError);
  EXPECT_EQ(device->Names(), before);
  // A good reload replaces the list: nothing of the old one keeps playing.
  device->Play("three");
  device->LoadWaves(VEXHOLLOW_SOUND_ARCHIVE);
  EXPECT_EQ(device->PlayingChannels(), 0);
  EXPECT_EQ(device->Names(), kGameSounds);
}

// The game's rules on the real effect player.
struct DeviceWaves final : TWaveOut {
  explicit DeviceWaves(SoundDevice& d) : device(d) {}
  void Load(const std::string& path) override { device.LoadWaves(path); }
  bool Play(const std::string& name) override { return device.Play(name); }
  void Stop(const std::string& name) override { device.Stop(name); }
  std::vector<std::string> Names() const override { return device.Names(); }
  SoundDevice& device;
};

struct SoundSwitch final : TAudioHost {
  bool sound = true;
  bool SoundOn() const override { return sound; }
  bool MusicOn() const override { return true; }
  int32_t MusicLevel() const override { return 0; }
  MusicContext ScreenMusic() const override { return MusicContext::Menu; }
  std::string PathOf(const std::string& relative) const override { return relative; }
};

TEST_F(SoundDeviceTest, TheGameSwitchesEffectsAndStopsThemAll) {
  SoundSwitch host;
  TGameAudio audio(nullptr, std::make_unique<DeviceWaves>(*device));
  audio.Attach(&host);
  const std::vector<std::string> names = device->Names();
  for (const std::string& name : names) audio.PlaySound(name);
  EXPECT_EQ(device->PlayingChannels(), static_cast<int>(names.size()));
  host.sound = false;
  std::this_thread::sleep_for(std::chrono::milliseconds(SoundDevice::kSameInstantMs + 2));
  audio.PlaySound("eight");
  EXPECT_EQ(device->PlayingCopies("eight"), 1);
  // Sound off stops nothing by itself; "all" stops every copy of every sound.
  audio.StopSound("all");
  EXPECT_EQ(device->PlayingChannels(), 0);
}

// What the device hands its finish: the mixed buffers, and how many went by with nothing in them.
class MixTap {
 public:
  explicit MixTap(SoundDevice& device) : device_(device) {
    device_.SetMixFinish([this](int16_t* stereo, int frames) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stereo) {
        mixed_.emplace_back(stereo, stereo + 2 * frames);
      } else {
        ++silent_;
      }
      changed_.notify_all();
    });
  }
  ~MixTap() { device_.SetMixFinish(nullptr); }
  // The first mixed buffer, waiting for it (an empty one when none comes).
  std::vector<int16_t> FirstMixed() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return !mixed_.empty(); });
    return mixed_.empty() ? std::vector<int16_t>{} : mixed_.front();
  }
  // Waits for `count` more buffers with nothing in them; false when they do not come.
  bool SilentBuffers(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    const int until = silent_ + count;
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return silent_ >= until; });
  }

 private:
  SoundDevice& device_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<int16_t>> mixed_;
  int silent_ = 0;
};

TEST_F(SoundDeviceTest, AnEffectIsMixedAtItsVolumeAndPanAndEndsByItself) {
  soundgen::Effect e;
  e.name = "level";
  e.volume = 50;
  e.pan = -50;  // the right side fades to half
  e.samples.assign(soundgen::kRate / 5, 0.1);
  soundgen::WriteSoundArchive({e}, dir.File("level.dxw"));
  device->LoadWaves(dir.File("level.dxw"));
  MixTap tap(*device);
  ASSERT_TRUE(tap.SilentBuffers(2)) << "nothing playing, nothing mixed";
  ASSERT_TRUE(device->Play("level"));
  const std::vector<int16_t> mixed = tap.FirstMixed();
  ASSERT_FALSE(mixed.empty());
  // 0.1 of full scale (3277) at half volume and half the mix's level: 819 on the left, half of
  // that on the right. The buffer starts with the sound and is shorter than it.
  for (std::size_t i = 0; i < mixed.size(); i += 2) {
    ASSERT_NEAR(mixed[i], 819, 1) << i;
    ASSERT_NEAR(mixed[i + 1], 410, 1) << i;
  }
  // A fifth of a second later the channel is free again and the mix is silent.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (device->PlayingChannels() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(device->PlayingChannels(), 0);
  EXPECT_TRUE(tap.SilentBuffers(2));
}

TEST_F(SoundDeviceTest, TheSongIsMixedAtItsLiftedShareOfTheHeadroom) {
  ModulePlayer song(SoundDevice::kSampleRate), reference(SoundDevice::kSampleRate);
  const std::string menu = std::string(VEXHOLLOW_MUSIC_DIR) + "/Menu.xm";
  ASSERT_TRUE(song.Load(menu));
  ASSERT_TRUE(reference.Load(menu));
  device->AttachMusic(&song);
  {
    MixTap tap(*device);
    EXPECT_TRUE(tap.SilentBuffers(2)) << "a song loaded but not started is not mixed";
    song.Play();
    const std::vector<int16_t> mixed = tap.FirstMixed();
    ASSERT_FALSE(mixed.empty());
    // The song's first buffer, as the player renders it alone, at 0.5 x 1.41 of its level.
    reference.Play();
    std::vector<int16_t> alone(mixed.size());
    ASSERT_TRUE(reference.Render(alone.data(), static_cast<int>(alone.size() / 2)));
    std::size_t heard = 0;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
      ASSERT_EQ(mixed[i], static_cast<int16_t>(alone[i] * SoundDevice::kHeadroom * SoundDevice::kMusicLift))
          << i;
      if (alone[i] != 0) ++heard;
    }
    EXPECT_GT(heard, 0u) << "the song had begun to sound";
  }
  device->AttachMusic(nullptr);
}

// The game's audio on the real output, started as the game starts it.
TEST(DeviceAudioTest, TheGameSoundsAndSongLoadOnTheStartThread) {
  audiotest::Host host;
  host.runDir = VEXHOLLOW_RUN_DIR;
  ::testing::internal::CaptureStderr();
  std::unique_ptr<TAudio> audio = StartAudioAsync();
  audio->Attach(&host);
  audio->LoadSounds(host.PathOf(kSoundArchive));
  audio->PlayMusic(MusicContext::Menu);
  audio->FinishAudioStart();
  for (const std::string& name : kGameSounds) audio->PlaySound(name);
  audio->KeepMusicGoing();
  audio.reset();
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (said.find("no sound") != std::string::npos) GTEST_SKIP() << said;
  EXPECT_EQ(said, "") << "every sound is known, the archive was read";
}

TEST(DeviceAudioTest, WithoutAnOutputTheGamePlaysSilentlyAndSaysSoOnce) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  audiotest::Host host;
  host.runDir = VEXHOLLOW_RUN_DIR;
  ::testing::internal::CaptureStderr();
  std::unique_ptr<TAudio> audio = StartAudioAsync();
  audio->Attach(&host);
  audio->FinishAudioStart();
  if (old) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  audio->LoadSounds(host.PathOf(kSoundArchive));
  audio->PlayMusic(MusicContext::Menu);
  audio->PlaySound("no_such_sound");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("Vexhollow: no sound (", 0), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
}  // namespace vh

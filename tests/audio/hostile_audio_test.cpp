// Sound archives and songs built to exhaust memory or to hang: each is refused at once with
// the sizes and the limit named, and nothing of it is kept.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/errors.h"
#include "platform/module_player.h"
#include "platform/signals.h"
#include "platform/sound_archive.h"
#include "platform/sound_device.h"
#include "tests/audio/audio_files.h"

namespace vh {
namespace {

using audiotest::Scratch;
using audiotest::WriteZip;

// A RIFF WAVE file of `bytes` samples: PCM, 8-bit mono at `rate` Hz.
std::string Wav8(std::size_t bytes, uint32_t rate) {
  auto le32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  std::string wav = "RIFF" + le32(static_cast<uint32_t>(36 + bytes)) + "WAVEfmt " + le32(16);
  wav += std::string{1, 0, 1, 0} + le32(rate) + le32(rate) + std::string{1, 0, 8, 0};
  wav += "data" + le32(static_cast<uint32_t>(bytes)) + std::string(bytes, '\x80');
  return wav;
}

std::string Manifest(int names, const std::string& member, int frequency = 0) {
  std::string text = "vexhollow-sounds 1\n";
  for (int i = 0; i < names; ++i)
    text += "s" + std::to_string(i) + "\t" + member + "\t1\t100\t0\t" + std::to_string(frequency) + "\n";
  return text;
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string Refusal(const std::string& archive) {
  try {
    ReadSoundArchive(archive);
  } catch (const PlatformError& error) {
    return error.what();
  }
  return "";
}

TEST(HostileSoundArchive, ConvertedSizesAreMeasuredFromTheHeader) {
  SoundLimits limits;  // 44100 Hz 16-bit stereo
  const std::string wav = Wav8(1000, 22050);
  const std::vector<uint8_t> bytes(wav.begin(), wav.end());
  // 1000 frames at 22050 Hz are 2000 at 44100, four bytes each.
  EXPECT_EQ(ConvertedWavSize(bytes, 0, limits), 8000u);
  EXPECT_EQ(ConvertedWavSize(bytes, 44100, limits), 4000u);
  EXPECT_EQ(ConvertedWavSize(bytes, 1000, limits), 1000u * 441 / 10 * 4);
  // A data chunk that claims more than the member holds is refused: the decoder would
  // allocate what it claims (found by wav_fuzz: 100 bytes claiming 1.6 GB).
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 500);
  std::string why;
  EXPECT_EQ(ConvertedWavSize(cut, 0, limits, &why), 0u);
  EXPECT_EQ(why, "is cut short: a chunk declares 1000 bytes and 500 are there");
  EXPECT_EQ(ConvertedWavSize({'R', 'I', 'F', 'F'}, 0, limits, &why), 0u);
  EXPECT_EQ(why, "is not a WAV file with a format chunk");
}

// Four names for one 8 MB WAV of 8-bit mono declared at 1000 Hz: as 16-bit stereo at
// 44.1 kHz that is 1.4 GB a sound.
TEST(HostileSoundArchive, TheBombEndsAtOnceNamingSizeAndLimit) {
  Scratch dir;
  const std::string archive = dir.File("Sound.dxw");
  ASSERT_TRUE(
      WriteZip(archive, {{"manifest.txt", Manifest(4, "big.wav")}, {"big.wav", Wav8(8u << 20, 1000)}}));
  ASSERT_LT(std::filesystem::file_size(archive), 64u * 1024) << "the member compresses to almost nothing";
  const long before = PeakResidentKb();
  const auto start = std::chrono::steady_clock::now();
  const std::string error = Refusal(archive);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NE(
      error.find("sound \"s0\" (\"big.wav\") would take 1411.2 MB once converted to 44100 Hz 16-bit stereo"),
      std::string::npos)
      << error;
  EXPECT_NE(error.find("at most 16.0 MB"), std::string::npos) << error;
  EXPECT_LT(seconds, 1.0);
  EXPECT_LT(PeakResidentKb() - before, 64 * 1024) << "kB more at the peak";
}

TEST(HostileSoundArchive, LimitsApplyToEachSoundAndToTheTotal) {
  Scratch dir;
  struct Case {
    const char* what;
    std::string manifest;
    std::string wav;
    const char* reason;  // "" : read
  };
  // 2 MB of 8-bit mono at 44100 Hz is 8 MB once converted.
  const std::string twoMb = Wav8(2u << 20, 44100);
  const Case cases[] = {
      {"eight sounds of 8 MB are the whole allowance", Manifest(8, "a.wav"), twoMb, ""},
      {"a ninth is over it", Manifest(9, "a.wav"), twoMb,
       "the sounds up to \"s8\" would take 72.0 MB once converted to 44100 Hz 16-bit stereo; the archive's "
       "sounds may take at most 64.0 MB together"},
      {"slowed by the manifest", Manifest(1, "a.wav", 1000), Wav8(100000, 44100), "would take 16.8 MB"},
      {"a WAV without samples", Manifest(1, "a.wav"), Wav8(0, 44100).substr(0, 36),
       "\"a.wav\" has no data chunk"},
      {"a rate of zero", Manifest(1, "a.wav"), Wav8(100, 0), "\"a.wav\" has a rate of 0 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string archive = dir.File("Sound.dxw");
    ASSERT_TRUE(WriteZip(archive, {{"manifest.txt", c.manifest}, {"a.wav", c.wav}}));
    const std::string error = Refusal(archive);
    if (*c.reason) {
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "");
    }
  }
}

// A stop signal that comes while an archive loads ends the load at the next sound; the program
// then ends as it always does (here: a child process, so the signal stays there).
TEST(HostileSoundArchive, AStopSignalEndsTheLoad) {
  EXPECT_EXIT(
      {
        InstallStopSignals();
        std::raise(SIGTERM);
        try {
          ReadSoundArchive(VEXHOLLOW_SOUND_ARCHIVE);
        } catch (const PlatformError& error) {
          std::exit(std::string(error.what()).find("reading stopped by a signal") != std::string::npos ? 3
                                                                                                       : 4);
        }
        std::exit(5);
      },
      ::testing::ExitedWithCode(3), "");
}

// A refused archive leaves the sounds loaded before it playing.
TEST(HostileSoundArchive, TheDeviceKeepsItsSoundsWhenAnArchiveIsRefused) {
  std::unique_ptr<SoundDevice> device = SoundDevice::Open();
  if (!device) GTEST_SKIP() << "no audio device";
  device->LoadWaves(VEXHOLLOW_SOUND_ARCHIVE);
  const std::vector<std::string> names = device->Names();
  Scratch dir;
  const std::string archive = dir.File("Sound.dxw");
  ASSERT_TRUE(
      WriteZip(archive, {{"manifest.txt", Manifest(4, "big.wav")}, {"big.wav", Wav8(8u << 20, 1000)}}));
  EXPECT_THROW(device->LoadWaves(archive), PlatformError);
  EXPECT_EQ(device->Names(), names);
}

class HostileSong : public ::testing::Test {
 protected:
  // Loads `path`; what the player said on stderr.
  std::string LoadSaying(const std::string& path, bool expectLoaded = false) {
    ::testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(player_.Load(path), expectLoaded);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    return ::testing::internal::GetCapturedStderr();
  }
  Scratch dir_;
  ModulePlayer player_;
};

TEST_F(HostileSong, OversizedFileIsRefusedWithoutReadingIt) {
  const std::string path = dir_.File("big.xm");
  { std::ofstream(path).put('x'); }
  ASSERT_EQ(truncate(path.c_str(), 3u << 30), 0);  // 3 GB, sparse
  const std::string said = LoadSaying(path);
  EXPECT_NE(said.find("it is 3072.0 MB; a song file may be at most 16.0 MB"), std::string::npos) << said;
  EXPECT_FALSE(player_.Loaded());
  EXPECT_EQ(LoadSaying(path), "") << "said once per file";
}

TEST_F(HostileSong, AFifoOrAFolderIsSkippedWithoutWaiting) {
  const std::string fifo = dir_.File("fifo.xm");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_NE(LoadSaying(fifo).find("not a regular file"), std::string::npos);
  const std::string folder = dir_.File("folder.xm");
  std::filesystem::create_directory(folder);
  EXPECT_NE(LoadSaying(folder).find("it is a folder"), std::string::npos);
  // A missing song is the silence of a game without music, said nowhere.
  EXPECT_EQ(LoadSaying(dir_.File("missing.xm")), "");
  // Garbage is named too.
  const std::string junk = dir_.File("junk.xm");
  { std::ofstream(junk) << "Extended Module: not really"; }
  EXPECT_NE(LoadSaying(junk).find("not a module the player reads"), std::string::npos);
}

TEST_F(HostileSong, TheGamesSongsStillLoad) {
  for (const auto& entry : std::filesystem::directory_iterator(VEXHOLLOW_MUSIC_DIR)) {
    if (entry.path().extension() != ".xm") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(LoadSaying(entry.path().string(), true), "");
  }
}

}  // namespace
}  // namespace vh

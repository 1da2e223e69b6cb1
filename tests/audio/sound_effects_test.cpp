// The synthesised effects: short, clean at both ends, audible and not clipped, and packed the
// same way on every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tests/audio/audio_files.h"
#include "tools/sound/sounds.h"

namespace vh {
namespace {

using audiotest::ReadBytes;
using audiotest::Scratch;

TEST(SoundEffectsTest, EachIsShortCleanAndAtALevelBesideTheOthers) {
  const auto effects = soundgen::MakeEffects();
  ASSERT_EQ(effects.size(), 10u);
  for (const auto& e : effects) {
    SCOPED_TRACE(e.name);
    const auto& w = e.samples;
    ASSERT_FALSE(w.empty());
    EXPECT_LE(w.size(), 1.6 * soundgen::kRate);
    // A sound that starts or stops away from zero clicks.
    EXPECT_LT(std::fabs(w.front()), 0.01);
    EXPECT_LT(std::fabs(w.back()), 0.01);
    double peak = 0, sum = 0, mean = 0;
    for (double s : w) {
      peak = std::max(peak, std::fabs(s));
      sum += s * s;
      mean += s;
    }
    mean /= w.size();
    const double rms = std::sqrt(sum / w.size());
    EXPECT_GE(peak, 0.25);
    EXPECT_LE(peak, 0.95);
    EXPECT_GT(rms, 0.04);
    EXPECT_LT(std::fabs(mean), 0.01) << "a DC offset";
    // Menu sounds stay soft beside the explosion.
    if (e.name.rfind("button", 0) == 0) {
      EXPECT_LT(peak, 0.5);
    }
  }
  // A hit's "boom" sounds many times in a fight: brief, and at its volume not much louder than
  // a shot. The wall sound, asked for every frame of contact, starts at most every 200 ms and
  // lasts longer than that, so its copies join into one rumble instead of a buzz.
  auto find = [&](const std::string& name) -> const soundgen::Effect& {
    return *std::find_if(effects.begin(), effects.end(), [&](const auto& e) { return e.name == name; });
  };
  auto loudness = [](const soundgen::Effect& e) {
    double peak = 0;
    for (double s : e.samples) peak = std::max(peak, std::fabs(s));
    return peak * e.volume;
  };
  EXPECT_LE(find("boom").samples.size(), 0.6 * soundgen::kRate);
  EXPECT_LE(loudness(find("boom")), 1.5 * loudness(find("bulet")));
  const soundgen::Effect& wall = find("boom_stena");
  EXPECT_GE(wall.interval, 200);
  EXPECT_GT(static_cast<double>(wall.samples.size()) / soundgen::kRate * 1000, wall.interval);
}

TEST(SoundEffectsTest, TheArchiveIsTheSameOnEveryBuild) {
  Scratch dir;
  soundgen::WriteSoundArchive(soundgen::MakeEffects(), dir.File("a.dxw"));
  soundgen::WriteSoundArchive(soundgen::MakeEffects(), dir.File("b.dxw"));
  const auto first = ReadBytes(dir.File("a.dxw"));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, ReadBytes(dir.File("b.dxw")));
  EXPECT_EQ(first, ReadBytes(VEXHOLLOW_SOUND_ARCHIVE));
}

TEST(SoundEffectsTest, AnArchiveThatCannotBeWrittenLeavesNothing) {
  Scratch dir;
  EXPECT_THROW(soundgen::WriteSoundArchive(soundgen::MakeEffects(), dir.File("no/such/folder/Sound.dxw")),
               soundgen::SoundError);
  EXPECT_FALSE(std::filesystem::exists(dir.File("no/such/folder/Sound.dxw")));
}

}  // namespace
}  // namespace vh

// The limiter on the finished mix: a mix made with headroom comes back at its own level, and
// nothing ever leaves above the ceiling, however much piles up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <vector>

#include "audio/limiter.h"

namespace vh {
namespace {

constexpr int kRate = 44100;

std::vector<int16_t> Sine(double amplitude, double hz, int frames) {
  std::vector<int16_t> out(2 * frames);
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / kRate)));
    out[2 * i] = out[2 * i + 1] = v;
  }
  return out;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// The limiter's own rounding must give std::lround's result, halves and the values next to
// them included, or the mix would change by a step here and there.
TEST(LimiterTest, ItsRoundingIsTheLibrarysToTheLastHalf) {
  std::vector<double> values;
  for (double v : {0.0, 0.5, 1.5, 2.5, 0.49999999999999994, 65534.5, 32767.5, 1e-300, 3.0000000000000004,
                   2147483646.5}) {
    for (double x : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)}) {
      values.push_back(x);
      values.push_back(-x);
    }
  }
  for (double x : values) EXPECT_EQ(RoundHalfAway(x), std::lround(x)) << std::setprecision(17) << x;
}

TEST(LimiterTest, AQuietMixComesBackAtItsOwnLevelUntouched) {
  TLimiter limiter(2.0, 0.89, kRate, 100);
  std::vector<int16_t> mix = Sine(0.2, 440, kRate / 10);  // 0.4 of full scale once made up
  const std::vector<int16_t> in = mix;
  limiter.Process(mix.data(), kRate / 10);
  for (std::size_t i = 0; i < mix.size(); ++i) ASSERT_NEAR(mix[i], 2 * in[i], 1) << i;
  EXPECT_EQ(limiter.Gain(), 1.0);
  EXPECT_EQ(limiter.SaturatedIn(), 0u);
}

TEST(LimiterTest, PeaksAreHeldAtTheCeilingAndTheGainComesBackAfterThem) {
  TLimiter limiter(2.0, 0.89, kRate, 100);
  // A burst that would be 1.8 times full scale once made up, then quiet again.
  std::vector<int16_t> loud = Sine(0.9, 90, kRate / 5);
  limiter.Process(loud.data(), kRate / 5);
  EXPECT_LE(Peak(loud), static_cast<int>(0.89 * 32767) + 1);
  EXPECT_GT(Peak(loud), static_cast<int>(0.85 * 32767)) << "held at the ceiling, not far below it";
  EXPECT_LT(limiter.Gain(), 0.6);
  std::vector<int16_t> quiet = Sine(0.1, 440, kRate);
  limiter.Process(quiet.data(), kRate);
  EXPECT_GT(limiter.Gain(), 0.99) << "a second after the burst";
}

// Buffers in which nothing played are skipped, not processed: the gain must come back over
// them just as over the zeros they stand for.
TEST(LimiterTest, ARestBringsTheGainBackAsSilenceWould) {
  TLimiter processed(2.0, 0.89, kRate, 100), rested(2.0, 0.89, kRate, 100);
  std::vector<int16_t> burst = Sine(0.9, 90, kRate / 5);
  std::vector<int16_t> copy = burst;
  processed.Process(burst.data(), kRate / 5);
  rested.Process(copy.data(), kRate / 5);
  ASSERT_LT(rested.Gain(), 0.6);
  for (int frames : {1, 2048, 2048 * 3}) {
    std::vector<int16_t> silence(2 * frames, 0);
    processed.Process(silence.data(), frames);
    rested.Rest(frames);
    EXPECT_NEAR(rested.Gain(), processed.Gain(), 1e-9) << frames;
  }
  EXPECT_GT(rested.Gain(), 0.2);
}

TEST(LimiterTest, SamplesAtTheFormatsLimitsAreCountedAsClippedBeforeIt) {
  TLimiter limiter(2.0, 0.89, kRate, 100);
  std::vector<int16_t> mix = {32767, -32768, 100, -100, 32767, 5};
  limiter.Process(mix.data(), 3);
  EXPECT_EQ(limiter.SaturatedIn(), 3u);
  EXPECT_LE(Peak(mix), static_cast<int>(0.89 * 32767) + 1);
}

}  // namespace
}  // namespace vh

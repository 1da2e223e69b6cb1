// A peak limiter on the finished mix. The effects and the song are mixed with headroom (each at
// a fraction of its level), so that a busy moment adds up below the sample format's limits
// instead of being clipped inside the mixer; the limiter then brings the mix back up by the
// same factor and, wherever that would pass the ceiling, turns the whole mix down at once and
// lets it back up slowly. Nothing leaves it above the ceiling, and a quiet mix passes unchanged.
#pragma once

#include <cstdint>

namespace vh {

// Rounds as std::lround does (halves away from zero) for |x| < 2^31, inline: the mixing thread
// rounds two samples a frame, and the library call costs more than the rest of the limiter.
// The whole part and what is left of x are both exact in double, so nothing rounds twice.
inline long RoundHalfAway(double x) {
  const long whole = static_cast<long>(x);  // towards zero
  const double rest = x - static_cast<double>(whole);
  return whole + (rest >= 0.5) - (rest <= -0.5);
}

class TLimiter {
 public:
  // `makeup`: the factor the mix is brought back up by; `ceiling`: the largest level let out,
  // as a fraction of full scale; `releaseMs`: how long the gain takes to come back most of the
  // way after a peak.
  TLimiter(double makeup, double ceiling, int sampleRate, double releaseMs);

  // Limits interleaved 16-bit stereo in place.
  void Process(int16_t* stereo, int frames);
  // Lets `frames` frames of silence pass without looking at them: the gain comes back as it
  // would over them, so the sound after a quiet spell starts as loud as it would have.
  void Rest(int frames);

  // The gain applied to the last frame on top of the makeup, 0..1.
  double Gain() const { return gain_; }
  // Samples that reached the limits of the format on the way in: clipped before the limiter.
  uint64_t SaturatedIn() const { return saturatedIn_; }

 private:
  double makeup_, ceiling_, release_;
  double gain_ = 1;
  uint64_t saturatedIn_ = 0;
};

}  // namespace vh

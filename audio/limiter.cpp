#include "audio/limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vh {

TLimiter::TLimiter(double makeup, double ceiling, int sampleRate, double releaseMs)
    : makeup_(makeup),
      ceiling_(ceiling * 32767.0),
      // Closes 63 % of the gap to full gain every releaseMs.
      release_(1.0 - std::exp(-1000.0 / (releaseMs * sampleRate))) {}

void TLimiter::Process(int16_t* stereo, int frames) {
  for (int i = 0; i < frames; ++i) {
    int16_t* frame = stereo + 2 * i;
    for (int c = 0; c < 2; ++c)
      if (frame[c] == 32767 || frame[c] == -32768) ++saturatedIn_;
    const double peak = std::max(std::abs(frame[0]), std::abs(frame[1])) * makeup_;
    const double wanted = peak > ceiling_ ? ceiling_ / peak : 1.0;
    // Down at once, so no sample passes the ceiling; up slowly, so the gain does not follow the
    // waveform and distort it.
    gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
    const double scale = makeup_ * gain_;
    for (int c = 0; c < 2; ++c)
      frame[c] = static_cast<int16_t>(std::clamp(RoundHalfAway(frame[c] * scale), -32767L, 32767L));
  }
}

void TLimiter::Rest(int frames) {
  // Over silence each frame closes the same share of the gap to full gain.
  gain_ = 1.0 - (1.0 - gain_) * std::pow(1.0 - release_, frames);
}

}  // namespace vh

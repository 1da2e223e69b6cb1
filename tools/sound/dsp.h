// Small deterministic building blocks for synthesised sounds: a seeded noise source, one-pole
// and state-variable filters, envelopes and a WAV writer. Everything is plain arithmetic on
// doubles, so a generator built from them writes the same bytes on every run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<double>;  // mono samples, nominally -1..1

// xorshift32: the same sequence for the same seed on every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  double Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Chamberlin state-variable filter: low, band and high pass from one state.
class Svf {
 public:
  void Set(double cutoffHz, double q, double rate) {
    f_ = 2.0 * std::sin(kPi * std::min(cutoffHz, rate / 6.0) / rate);
    damp_ = 1.0 / std::max(q, 0.5);
  }
  void Step(double in) {
    low_ += f_ * band_;
    high_ = in - low_ - damp_ * band_;
    band_ += f_ * high_;
  }
  double Low() const { return low_; }
  double Band() const { return band_; }
  double High() const { return high_; }

 private:
  double f_ = 0.1, damp_ = 1.0, low_ = 0, band_ = 0, high_ = 0;
};

// Raised-cosine fades at both ends, so a sound starts and stops without a click.
inline void Fade(Wave& w, double rate, double inSeconds, double outSeconds) {
  const auto in = static_cast<std::size_t>(inSeconds * rate);
  const auto out = static_cast<std::size_t>(outSeconds * rate);
  for (std::size_t i = 0; i < in && i < w.size(); ++i) w[i] *= 0.5 - 0.5 * std::cos(kPi * i / in);
  for (std::size_t i = 0; i < out && i < w.size(); ++i)
    w[w.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / out);
}

inline double Peak(const Wave& w) {
  double p = 0;
  for (double s : w) p = std::max(p, std::fabs(s));
  return p;
}

inline void Normalize(Wave& w, double peak) {
  const double p = Peak(w);
  if (p <= 0) return;
  for (double& s : w) s *= peak / p;
}

// Removes a constant offset (a filter's DC left in the tail would click at the end).
inline void RemoveDc(Wave& w) {
  if (w.empty()) return;
  double sum = 0;
  for (double s : w) sum += s;
  const double mean = sum / w.size();
  for (double& s : w) s -= mean;
}

inline int16_t ToPcm(double s) {
  const double v = std::round(std::clamp(s, -1.0, 1.0) * 32767.0);
  return static_cast<int16_t>(v);
}

// A RIFF WAVE file of 16-bit PCM: mono from one wave, stereo from two.
inline std::vector<unsigned char> WavBytes(const std::vector<const Wave*>& channels, int rate) {
  const std::size_t frames = channels.empty() ? 0 : channels[0]->size();
  const auto nch = static_cast<uint32_t>(channels.size());
  const uint32_t dataBytes = static_cast<uint32_t>(frames * nch * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto put16 = [&](uint32_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
  };
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(nch);
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate) * nch * 2);
  put16(nch * 2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (std::size_t i = 0; i < frames; ++i)
    for (const Wave* c : channels) put16(static_cast<uint16_t>(ToPcm(i < c->size() ? (*c)[i] : 0.0)));
  return out;
}

}  // namespace synth

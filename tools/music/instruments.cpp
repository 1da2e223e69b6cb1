#include "tools/music/instruments.h"

#include <cmath>

#include "tools/sound/dsp.h"

namespace music {

using synth::kPi;
using synth::Noise;
using synth::Svf;
using synth::Wave;

namespace {

constexpr double kRate = kSampleRate;

// Relative note and finetune that make a sample whose fundamental is `hz` play in tune: note
// C-4 then sounds at 261.63 Hz.
void Tune(xm::Instrument& in, double hz) {
  const double semitones = 12.0 * std::log2(2.0 * 261.6256 / hz);
  const double whole = std::round(semitones);
  in.relativeNote = static_cast<int8_t>(whole);
  in.finetune = static_cast<int8_t>(std::lround((semitones - whole) * 128.0));
}

std::vector<int16_t> Pcm(const Wave& w) {
  std::vector<int16_t> out;
  out.reserve(w.size());
  for (double s : w) out.push_back(synth::ToPcm(s));
  return out;
}

// One second of a sum of harmonics of voices at whole-number frequencies: every partial
// completes whole cycles, so the second loops without a seam.
Wave Additive(const std::vector<int>& fundamentals, int maxHarmonic, double rolloff, double cutoffHz,
              uint32_t seed, bool oddOnly = false) {
  Wave w(static_cast<std::size_t>(kRate));
  Noise phases(seed);
  for (int f0 : fundamentals) {
    for (int h = 1; h <= maxHarmonic; ++h) {
      if (oddOnly && h % 2 == 0) continue;
      const double f = static_cast<double>(f0) * h;
      if (f > cutoffHz * 1.5) break;
      const double gain = std::pow(1.0 / h, rolloff) / (1.0 + std::pow(f / cutoffHz, 4));
      const double phase = kPi * phases.Next();
      for (std::size_t i = 0; i < w.size(); ++i) w[i] += gain * std::sin(2 * kPi * f * i / kRate + phase);
    }
  }
  synth::Normalize(w, 0.9);
  return w;
}

xm::Instrument Looped(const char* name, const Wave& w, int hz) {
  xm::Instrument in;
  in.name = name;
  in.samples = Pcm(w);
  in.loop = true;
  Tune(in, hz);
  return in;
}

xm::Instrument OneShot(const char* name, Wave w, double hz) {
  synth::RemoveDc(w);
  synth::Fade(w, kRate, 0.0005, 0.01);
  synth::Normalize(w, 0.9);
  xm::Instrument in;
  in.name = name;
  in.samples = Pcm(w);
  Tune(in, hz);
  return in;
}

Wave Frames(double seconds) { return Wave(static_cast<std::size_t>(seconds * kRate)); }

}  // namespace

xm::Instrument MakeInstrument(Voice voice, uint32_t seed) {
  xm::Instrument in;
  switch (voice) {
    case Voice::Pad: {
      // Three detuned saws, dark: a slow swell that holds and fades after the key is released.
      in = Looped("pad", Additive({130, 131, 132}, 40, 1.0, 1400, seed), 131);
      in.volumeEnvelope = {{{0, 0}, {24, 48}, {48, 40}}, 2};
      in.fadeout = 500;
      in.volume = 40;
      break;
    }
    case Voice::Strings: {
      in = Looped("strings", Additive({261, 262, 263}, 30, 1.1, 2600, seed), 262);
      in.volumeEnvelope = {{{0, 0}, {16, 56}, {40, 48}}, 2};
      in.fadeout = 700;
      in.volume = 40;
      in.vibratoDepth = 3;
      in.vibratoRate = 10;
      in.vibratoSweep = 40;
      break;
    }
    case Voice::Choir: {
      // Hollow odd harmonics with a vocal "oo" colour, for the catacomb's distant voices.
      in = Looped("choir", Additive({261, 262}, 15, 1.4, 900, seed, true), 262);
      in.volumeEnvelope = {{{0, 0}, {40, 50}, {80, 44}}, 2};
      in.fadeout = 300;
      in.volume = 36;
      in.vibratoDepth = 4;
      in.vibratoRate = 8;
      in.vibratoSweep = 60;
      break;
    }
    case Voice::Drone: {
      in = Looped("drone", Additive({65, 98}, 24, 1.2, 700, seed), 65);
      in.volumeEnvelope = {{{0, 0}, {64, 50}, {128, 46}}, 2};
      in.fadeout = 200;
      in.volume = 44;
      break;
    }
    case Voice::Bass: {
      // A saw with a sub sine underneath, rounded off; a firm attack that settles.
      Wave w = Additive({65}, 40, 1.0, 1100, seed);
      for (std::size_t i = 0; i < w.size(); ++i) w[i] += 0.5 * std::sin(2 * kPi * 65 * i / kRate);
      synth::Normalize(w, 0.9);
      in = Looped("bass", w, 65);
      in.volumeEnvelope = {{{0, 64}, {6, 52}, {30, 44}}, 2};
      in.fadeout = 3000;
      in.volume = 52;
      break;
    }
    case Voice::Lead: {
      // A square-ish lead (odd harmonics, some even for bite) with delayed vibrato.
      Wave w = Additive({262}, 20, 1.0, 2200, seed, true);
      Wave even = Additive({262}, 12, 1.6, 2000, seed + 1);
      for (std::size_t i = 0; i < w.size(); ++i) w[i] = 0.8 * w[i] + 0.25 * even[i];
      synth::Normalize(w, 0.9);
      in = Looped("lead", w, 262);
      in.volumeEnvelope = {{{0, 0}, {2, 64}, {14, 50}, {60, 42}}, 3};
      in.fadeout = 1600;
      in.volume = 34;
      in.vibratoDepth = 5;
      in.vibratoRate = 14;
      in.vibratoSweep = 30;
      break;
    }
    case Voice::Pluck: {
      // Karplus-Strong: a noise burst through a delay line that loses its highs each pass.
      Wave w = Frames(1.2);
      Noise noise(seed);
      const double hz = 261.6256;
      const auto period = static_cast<std::size_t>(kRate / hz);
      std::vector<double> line(period);
      for (double& s : line) s = noise.Next();
      for (std::size_t i = 0; i < w.size(); ++i) {
        const std::size_t a = i % period, b = (i + 1) % period;
        const double out = line[a];
        line[a] = 0.497 * (line[a] + line[b]);
        w[i] = out;
      }
      Svf smooth;
      smooth.Set(3000, 0.7, kRate);
      for (double& s : w) {
        smooth.Step(s);
        s = smooth.Low();
      }
      // The averaging filter adds half a sample to the loop.
      in = OneShot("pluck", w, kRate / (static_cast<double>(period) + 0.5));
      in.volume = 44;
      break;
    }
    case Voice::Bell: {
      // Inharmonic partials that die away at different speeds, like a small cast bell.
      Wave w = Frames(2.5);
      const double f = 261.6256;
      const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
      const double gains[] = {1.0, 0.5, 0.35, 0.2, 0.12};
      const double decays[] = {1.1, 0.7, 0.45, 0.3, 0.2};
      for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = i / kRate;
        double s = 0;
        for (int k = 0; k < 5; ++k)
          s += gains[k] * std::exp(-t / decays[k]) * std::sin(2 * kPi * f * ratios[k] * t);
        w[i] = s * std::min(t / 0.002, 1.0);
      }
      in = OneShot("bell", w, f);
      in.volume = 40;
      break;
    }
    case Voice::Kick: {
      Wave w = Frames(0.42);
      double phase = 0;
      for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = i / kRate;
        phase += 2 * kPi * (48 + 110 * std::exp(-t / 0.03)) / kRate;
        w[i] = std::sin(phase) * std::exp(-t / 0.16) * std::min(t / 0.001, 1.0);
      }
      in = OneShot("kick", w, 261.6256);
      in.volume = 60;
      break;
    }
    case Voice::Snare: {
      Wave w = Frames(0.3);
      Noise noise(seed);
      Svf band;
      band.Set(2800, 0.8, kRate);
      for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = i / kRate;
        band.Step(noise.Next());
        w[i] =
            band.Band() * 1.3 * std::exp(-t / 0.07) + std::sin(2 * kPi * 190 * t) * 0.7 * std::exp(-t / 0.04);
      }
      in = OneShot("snare", w, 261.6256);
      in.volume = 46;
      in.panning = 120;
      break;
    }
    case Voice::HiHat:
    case Voice::OpenHat: {
      const bool open = voice == Voice::OpenHat;
      Wave w = Frames(open ? 0.35 : 0.07);
      Noise noise(seed);
      Svf high;
      high.Set(6000, 1.0, kRate);
      for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = i / kRate;
        high.Step(noise.Next());
        w[i] = high.High() * std::exp(-t / (open ? 0.1 : 0.018));
      }
      in = OneShot(open ? "open hat" : "hihat", w, 261.6256);
      in.volume = open ? 20 : 24;
      in.panning = 150;
      break;
    }
    case Voice::Tom: {
      // A deep floor tom, the catacomb's distant drum.
      Wave w = Frames(0.8);
      Noise noise(seed);
      Svf thump;
      thump.Set(400, 1.0, kRate);
      double phase = 0;
      for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = i / kRate;
        thump.Step(noise.Next());
        phase += 2 * kPi * (70 + 40 * std::exp(-t / 0.08)) / kRate;
        w[i] = std::sin(phase) * std::exp(-t / 0.25) + thump.Low() * 0.6 * std::exp(-t / 0.05);
      }
      in = OneShot("tom", w, 261.6256);
      in.volume = 50;
      break;
    }
  }
  return in;
}

}  // namespace music

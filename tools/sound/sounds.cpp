#include "tools/sound/sounds.h"
#include "tools/zip/repeatable_zip.h"

#include <cstdio>

namespace soundgen {

using synth::kPi;
using synth::Noise;
using synth::Svf;
using synth::Wave;

namespace {

constexpr double kRateD = kRate;

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRateD); }

double Env(double t, double attack, double decay) {
  // Linear rise, exponential fall: the shape of a struck or fired thing.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A gunshot: a sharp noise crack over a short low body.
Wave Shot() {
  Wave w(Frames(0.32));
  Noise noise(0x5107u);
  Svf crack, body;
  double phase = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = i / kRateD;
    crack.Set(5200 - 3000 * std::min(t / 0.08, 1.0), 0.8, kRateD);
    body.Set(900, 1.2, kRateD);
    const double n = noise.Next();
    crack.Step(n);
    body.Step(n);
    phase += 2 * kPi * (150 - 70 * std::min(t / 0.1, 1.0)) / kRateD;
    w[i] = crack.Band() * 1.4 * Env(t, 0.0015, 0.028) + body.Low() * 1.2 * Env(t, 0.002, 0.06) +
           std::sin(phase) * 0.6 * Env(t, 0.003, 0.045);
  }
  return w;
}

// A monster's death: a short falling thump with a burst of low noise. It sounds at every kill,
// so it stays brief and below the shots' level.
Wave Explosion() {
  Wave w(Frames(0.55));
  Noise noise(0xB00Au);
  Svf roar, rumble;
  double phase = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = i / kRateD;
    const double n = noise.Next();
    roar.Set(1800 * std::exp(-t / 0.08) + 220, 0.9, kRateD);
    rumble.Set(130, 0.8, kRateD);
    roar.Step(n);
    rumble.Step(n);
    phase += 2 * kPi * (45 + 80 * std::exp(-t / 0.06)) / kRateD;
    w[i] = std::sin(phase) * 0.9 * Env(t, 0.003, 0.12) + roar.Low() * 1.0 * Env(t, 0.004, 0.09) +
           rumble.Low() * 2.4 * Env(t, 0.02, 0.16);
  }
  return w;
}

// Pushing against a wall or burning: a low rumble with soft ends. The game asks for it every
// frame of contact; with its minimum interval shorter than itself, the copies overlap into one
// steady rumble.
Wave Thud() {
  Wave w(Frames(0.42));
  Noise noise(0x57E4u);
  Svf low, knock;
  double phase = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = i / kRateD;
    low.Set(160, 0.7, kRateD);
    knock.Set(520, 1.2, kRateD);
    const double n = noise.Next();
    low.Step(n);
    knock.Step(n);
    phase += 2 * kPi * (62 + 18 * std::exp(-t / 0.05)) / kRateD;
    // Rises over 40 ms, holds, and fades over the last 150 ms.
    const double env = std::min(t / 0.04, 1.0) * std::min(1.0, std::max(0.0, (0.42 - t) / 0.15));
    w[i] = (std::sin(phase) * 0.7 + low.Low() * 2.2 + knock.Band() * 0.35 * Env(t, 0.002, 0.03)) * env;
  }
  return w;
}

// A bright two-note pick-up chime.
Wave Chime() {
  Wave w(Frames(0.36));
  const double notes[] = {987.77, 1479.98};  // B5, F#6
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = i / kRateD;
    double s = 0;
    for (int k = 0; k < 2; ++k) {
      const double start = 0.07 * k;
      if (t < start) continue;
      const double u = t - start;
      const double f = notes[k];
      s += (std::sin(2 * kPi * f * u) + 0.3 * std::sin(4 * kPi * f * u) + 0.12 * std::sin(6 * kPi * f * u)) *
           Env(u, 0.006, 0.09);
    }
    w[i] = s;
  }
  return w;
}

// The boss starting a charge: a growl that rises and swells, with a rough edge.
Wave Charge() {
  Wave w(Frames(0.9));
  Noise noise(0xB055u);
  Svf tone, grit, smooth;
  double phase = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = i / kRateD;
    const double f = 55 + 65 * (t / 0.9) + 6 * std::sin(2 * kPi * 11 * t);
    phase += f / kRateD;
    phase -= std::floor(phase);
    const double saw = 2 * phase - 1;
    tone.Set(300 + 900 * (t / 0.9), 2.0, kRateD);
    tone.Step(saw + 0.25 * noise.Next());
    grit.Set(1800, 1.0, kRateD);
    grit.Step(noise.Next() * (0.5 + 0.5 * saw));
    const double env = std::min(t / 0.12, 1.0) * (t > 0.6 ? std::exp(-(t - 0.6) / 0.12) : 1.0);
    // A last low pass keeps the saw's edges and the grit from hissing.
    smooth.Set(3500, 0.7, kRateD);
    smooth.Step((tone.Low() * 1.2 + grit.Band() * 0.25) * env);
    w[i] = smooth.Low();
  }
  return w;
}

// Saw-like brass note with a soft attack, for the fanfare.
double Brass(double u, double f, double length) {
  double s = 0;
  for (int h = 1; h <= 8; ++h) s += std::sin(2 * kPi * f * h * u) / h * (h <= 3 ? 1.0 : 0.6);
  const double env = std::min(u / 0.025, 1.0) * (u > length ? std::exp(-(u - length) / 0.08) : 1.0);
  return s * env;
}

// A short fanfare for the new level: up an arpeggio to a held chord.
Wave Fanfare() {
  Wave w(Frames(1.25));
  struct Note {
    double start, f, length;
  };
  const Note notes[] = {{0.00, 392.00, 0.10}, {0.12, 523.25, 0.10}, {0.24, 659.25, 0.10},
                        {0.36, 783.99, 0.55}, {0.36, 523.25, 0.55}, {0.36, 659.25, 0.55}};
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = i / kRateD;
    double s = 0;
    for (const Note& n : notes)
      if (t >= n.start) s += Brass(t - n.start, n.f, n.length) * (n.length > 0.3 ? 0.55 : 1.0);
    w[i] = s;
  }
  return w;
}

// Two soft bell tones, falling (the prompt opens) or rising (it closes).
Wave TwoTones(double first, double second) {
  Wave w(Frames(0.42));
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = i / kRateD;
    double s = 0;
    const double fs[] = {first, second};
    for (int k = 0; k < 2; ++k) {
      const double start = 0.11 * k;
      if (t < start) continue;
      const double u = t - start;
      s += (std::sin(2 * kPi * fs[k] * u) + 0.25 * std::sin(2 * kPi * 2.01 * fs[k] * u)) * Env(u, 0.008, 0.1);
    }
    w[i] = s;
  }
  return w;
}

// The pointer entering a menu item: a soft short tick.
Wave Tick() {
  Wave w(Frames(0.06));
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = i / kRateD;
    w[i] = std::sin(2 * kPi * 1650 * t) * Env(t, 0.002, 0.012);
  }
  return w;
}

// A menu click: a fuller knock with a little pitch drop.
Wave Click() {
  Wave w(Frames(0.11));
  Noise noise(0xC11Cu);
  Svf knock;
  double phase = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = i / kRateD;
    knock.Set(2500, 2.0, kRateD);
    knock.Step(noise.Next());
    phase += 2 * kPi * (620 + 300 * std::exp(-t / 0.01)) / kRateD;
    w[i] = std::sin(phase) * Env(t, 0.0015, 0.022) + knock.Band() * 0.3 * Env(t, 0.0008, 0.006);
  }
  return w;
}

// Finishes a wave: no offset, clean ends, the level it should have among the others.
Wave Finish(Wave w, double peak) {
  synth::RemoveDc(w);
  synth::Fade(w, kRateD, 0.001, std::min(0.03, w.size() / kRateD / 4));
  synth::Normalize(w, peak);
  return w;
}

}  // namespace

std::vector<Effect> MakeEffects() {
  // Peaks and volumes set against each other and against the music: the sounds of a fight
  // (shots every few frames, a death at every kill, the wall every frame of contact) stay well
  // below the music so it is heard under them, and the menu sounds soft. The game mixes them
  // with headroom and a limiter, so a crowd of them at once does not clip.
  std::vector<Effect> effects;
  auto add = [&](const char* name, int copies, Wave w, double peak, int volume, int interval = 0) {
    Effect e;
    e.name = name;
    e.copies = copies;
    e.volume = volume;
    e.interval = interval;
    e.samples = Finish(std::move(w), peak);
    effects.push_back(std::move(e));
  };
  add("beep", 3, Chime(), 0.55, 65);
  add("boom", 4, Explosion(), 0.7, 45);
  // Asked for every 36 ms frame of contact: one start every 250 ms, each copy 420 ms long.
  add("boom_stena", 2, Thud(), 0.6, 26, 250);
  add("bulet", 6, Shot(), 0.62, 38);
  add("bossMove", 1, Charge(), 0.75, 70);
  add("viva", 1, Fanfare(), 0.6, 70);
  add("pause", 1, TwoTones(783.99, 523.25), 0.45, 80);
  add("after_pause", 1, TwoTones(523.25, 783.99), 0.45, 80);
  add("button_up", 1, Tick(), 0.3, 80);
  add("button_down", 2, Click(), 0.45, 80);
  return effects;
}

void WriteSoundArchive(const std::vector<Effect>& effects, const std::string& path) {
  std::remove(path.c_str());
  std::string manifest = "vexhollow-sounds 1\n";
  ziptool::ZipMembers members;
  for (const Effect& e : effects) {
    const std::string file = e.name + ".wav";
    manifest += e.name + "\t" + file + "\t" + std::to_string(e.copies) + "\t" + std::to_string(e.volume) +
                "\t" + std::to_string(e.pan) + "\t" + std::to_string(e.frequency) + "\t" +
                std::to_string(e.interval) + "\n";
    members.emplace_back(file, synth::WavBytes({&e.samples}, kRate));
  }
  members.insert(members.begin(),
                 {"manifest.txt", std::vector<unsigned char>(manifest.begin(), manifest.end())});

  try {
    ziptool::WriteRepeatableZip(path, members);
  } catch (const std::runtime_error& e) {
    throw SoundError(e.what());
  }
}

}  // namespace soundgen

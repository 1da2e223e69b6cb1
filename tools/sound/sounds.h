// The game's ten sound effects, synthesised, and the sound archive that carries them
// (docs/sound-format.md).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sound/dsp.h"

namespace soundgen {

constexpr int kRate = 44100;

struct Effect {
  std::string name;  // as the game plays it
  int copies = 1;    // how many may sound at once
  int volume = 100;  // percent
  int pan = 0;
  int frequency = 0;    // 0: the WAV's own rate
  int interval = 0;     // least ms between two starts; asked for sooner, the playing copy stands
  synth::Wave samples;  // mono at kRate
};

// Every effect of the game, in archive order.
std::vector<Effect> MakeEffects();

class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the archive (replacing `path`): "manifest.txt" then one WAV per effect, each member
// dated 1980-01-01 00:00 and deflated at a fixed level, so the bytes depend only on the
// effects. Nothing is left at `path` on failure.
void WriteSoundArchive(const std::vector<Effect>& effects, const std::string& path);

}  // namespace soundgen

// vexhollow-sound: synthesises the game's sound effects and packs "Data/Sound.dxw".
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "tools/sound/sounds.h"

// Each option takes the next argument. Any other argument, or an option with nothing after it,
// prints the usage and exits with 2. With neither option given, the effects are still synthesised
// but nothing is written.
int main(int argc, char** argv) {
  std::string archive, wavDir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--archive") == 0 && i + 1 < argc) {
      archive = argv[++i];
    } else if (std::strcmp(argv[i], "--wav-dir") == 0 && i + 1 < argc) {
      wavDir = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: vexhollow-sound [--archive Sound.dxw] [--wav-dir DIR]\n"
                   "Writes the sound archive, and each effect as DIR/<name>.wav for listening.\n");
      return 2;
    }
  }
  try {
    const auto effects = soundgen::MakeEffects();
    // The archive is written before any WAV, so an archive failure skips them all and exits with
    // 1.
    if (!archive.empty()) soundgen::WriteSoundArchive(effects, archive);
    for (const auto& e : effects) {
      if (wavDir.empty()) break;
      const auto bytes = synth::WavBytes({&e.samples}, soundgen::kRate);
      std::ofstream out(wavDir + "/" + e.name + ".wav", std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      // The stream state catches both a failed open and a failed write.
      if (!out) throw soundgen::SoundError("cannot write " + wavDir + "/" + e.name + ".wav");
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexhollow-sound: %s\n", error.what());
    return 1;
  }
  return 0;
}

// The sound archive "Data/Sound.dxw" (docs/sound-format.md): named WAV sounds with the settings
// each plays with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vh {

struct SoundArchiveEntry {
  std::string name;
  int copies = 1;       // how many may play at once, 1..16
  int volume = 100;     // percent of full volume, 0..100
  int pan = 0;          // -100 (left) .. 100 (right)
  int frequency = 0;    // playback rate in Hz; 0 plays the WAV at its own rate
  int interval = 0;     // least milliseconds between two starts, 0..10000 (optional field)
  std::vector<uint8_t> wav;  // the member's bytes, a RIFF WAVE file
};

// Reads every sound of an archive, in manifest order. Throws PlatformError naming the file and
// the fault when the archive cannot be read, its manifest is malformed, a member is missing or
// is not a WAV file, or a name is listed twice (names compare ignoring case).
std::vector<SoundArchiveEntry> ReadSoundArchive(const std::string& path);

// Replaces the sample rate recorded in a WAV file's format chunk (and the byte rate with it),
// so the same samples play faster or slower. Throws PlatformError on bytes that are not a
// RIFF WAVE file with a format chunk.
std::vector<uint8_t> WithSampleRate(const std::vector<uint8_t>& wav, int rate);

}  // namespace vh

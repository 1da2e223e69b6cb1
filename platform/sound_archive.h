// The sound archive "Data/Sound.dxw" (docs/sound-format.md): named WAV sounds with the settings
// each plays with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vh {

struct SoundArchiveEntry {
  std::string name;
  int copies = 1;            // how many may play at once, 1..16
  int volume = 100;          // percent of full volume, 0..100
  int pan = 0;               // -100 (left) .. 100 (right)
  int frequency = 0;         // playback rate in Hz; 0 plays the WAV at its own rate
  int interval = 0;          // least milliseconds between two starts, 0..10000 (optional field)
  std::vector<uint8_t> wav;  // the member's bytes, a RIFF WAVE file
};

// What the sounds may take once decoded and converted to the output's format. A member is at
// most 16 MB, but a few kilobytes of 8-bit mono declared at a low rate become gigabytes of
// 16-bit stereo at 44.1 kHz, and one member can be listed under many names.
struct SoundLimits {
  int outputRate = 44100;
  int outputChannels = 2;
  int outputBytesPerSample = 2;
  uint64_t perSound = 16u << 20;  // about 95 s at 44.1 kHz stereo; the game's are a few seconds
  uint64_t total = 64u << 20;     // every sound of the archive together
};

// The bytes a WAV file becomes once decoded and converted to the limits' output format when it
// plays at `rate` Hz (0: its own rate), from its header alone: exact for PCM, a close upper
// bound for the compressed formats. 0, with the reason in *why, when the bytes are not a WAV
// file it can measure or one the decoder may not be given: a chunk that declares more bytes
// than are there (the decoder would allocate what it declares).
uint64_t ConvertedWavSize(const std::vector<uint8_t>& wav, int rate, const SoundLimits& limits,
                          std::string* why = nullptr);

// Reads every sound of an archive, in manifest order. Throws PlatformError naming the file and
// the fault when the archive cannot be read, its manifest is malformed, a member is missing or
// is not a WAV file, a name is listed twice (names compare ignoring case), a sound or all of
// them together would exceed the limits once converted (the sizes and the limit are named), or
// a stop signal came while reading.
std::vector<SoundArchiveEntry> ReadSoundArchive(const std::string& path,
                                                const SoundLimits& limits = SoundLimits{});

// Replaces the sample rate recorded in a WAV file's format chunk (and the byte rate with it),
// so the same samples play faster or slower. Throws PlatformError on bytes that are not a
// RIFF WAVE file with a format chunk.
std::vector<uint8_t> WithSampleRate(const std::vector<uint8_t>& wav, int rate);

}  // namespace vh

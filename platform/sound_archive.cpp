/*
 * Reads a sound archive: a zip whose manifest.txt starts with a fixed first line and then lists
 * one sound per line as tab-separated fields. Each listed member is read, checked to be a RIFF
 * WAVE file, and measured from its header alone by what it would take once converted to the output
 * format. CheckedSize charges each sound against a running total, so an archive whose sounds would
 * exhaust memory is refused before anything is decoded. FindChunk and FormatChunk walk the RIFF
 * chunks for ConvertedWavSize and WithSampleRate, and WithSampleRate rewrites a format chunk's
 * rate.
 */
#include "platform/sound_archive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

#include "platform/errors.h"
#include "platform/signals.h"
#include "platform/zip_archive.h"

namespace vh {

namespace {

constexpr const char* kMagic = "vexhollow-sounds 1";
constexpr const char* kManifest = "manifest.txt";
// A sound is a few seconds at most; the cap keeps a damaged or hostile archive from
// exhausting memory.
constexpr uint64_t kMaxMember = 16u << 20;

// Every tab starts a new field, so empty fields are kept: "a\t\tb" gives three fields, "a" gives
// one, and a trailing tab gives an empty last field.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// The 7-character cap keeps the digits far below int's overflow ("9999999" at most). Only an
// optional leading minus and digits are accepted (no plus sign or spaces), and leading zeros pass,
// so "007" reads as 7.
bool ParseInt(const std::string& s, int low, int high, int& out) {
  if (s.empty() || s.size() > 7) return false;
  std::size_t i = 0;
  bool negative = false;
  if (s[0] == '-') {
    negative = true;
    i = 1;
    if (s.size() == 1) return false;
  }
  int v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  if (negative) v = -v;
  if (v < low || v > high) return false;
  out = v;
  return true;
}

// p[3] is cast before its shift because as a promoted int, a byte of 0x80 or more shifted by 24
// would overflow int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// size is smaller than declared only when the file ends inside the chunk; ConvertedWavSize refuses
// such a file.
struct Chunk {
  std::size_t body = 0;   // offset of the body; 0 when there is no such chunk
  std::size_t size = 0;   // the declared size, cut to the bytes really there
  uint64_t declared = 0;  // the size its header gives
};

// The first chunk of that id in a RIFF WAVE file.
Chunk FindChunk(const std::vector<uint8_t>& wav, const char* id) {
  if (wav.size() < 12 || std::string(wav.begin(), wav.begin() + 4) != "RIFF" ||
      std::string(wav.begin() + 8, wav.begin() + 12) != "WAVE") {
    return {};
  }
  // The 12-byte RIFF header comes first. Each chunk is then a 4-byte id, a 4-byte size and a body
  // padded to even length, so a chunk at 12 of size 17 puts the next one at 12+8+17+1 = 38.
  std::size_t at = 12;
  while (at + 8 <= wav.size()) {
    const uint32_t size = Le32(&wav[at + 4]);
    if (std::string(wav.begin() + at, wav.begin() + at + 4) == id) {
      return {at + 8, std::min<std::size_t>(size, wav.size() - (at + 8)), size};
    }
    const std::size_t next = at + 8 + size + (size & 1);
    // When adding a huge declared size wraps the offset around, the walk stops instead of going
    // back over earlier bytes.
    if (next <= at) return {};
    at = next;
  }
  return {};
}

// Offset of the "fmt " chunk's body, or 0 when the bytes are not a RIFF WAVE file with one.
std::size_t FormatChunk(const std::vector<uint8_t>& wav) {
  const Chunk fmt = FindChunk(wav, "fmt ");
  // The callers read encoding, channels, rate, byte rate, block align and bits from the body's
  // first 16 bytes.
  return fmt.body != 0 && fmt.size >= 16 ? fmt.body : 0;
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Counts 1 MB as 2^20 bytes, so the 16u << 20 cap prints as "16.0 MB".
std::string Megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

// What one sound adds to the archive's total: its converted size, or its member's bytes when
// those are more (a member listed under many names is read that many times). Throws when the
// sound or the total would exceed the limits.
uint64_t CheckedSize(const SoundArchiveEntry& sound, const std::string& member, const SoundLimits& limits,
                     uint64_t totalSoFar, const std::string& where) {
  std::string why;
  const uint64_t converted = ConvertedWavSize(sound.wav, sound.frequency, limits, &why);
  // An empty reason with a size of 0 means the data chunk holds less than one frame.
  if (converted == 0)
    throw PlatformError(where + "\"" + member + "\" " + (why.empty() ? "holds no samples" : why));
  const std::string format =
      std::to_string(limits.outputRate) + " Hz " + std::to_string(limits.outputBytesPerSample * 8) + "-bit " +
      (limits.outputChannels == 2 ? "stereo" : std::to_string(limits.outputChannels) + " channels");
  if (converted > limits.perSound) {
    throw PlatformError(where + "sound \"" + sound.name + "\" (\"" + member + "\") would take " +
                        Megabytes(converted) + " once converted to " + format +
                        "; a sound may take at most " + Megabytes(limits.perSound));
  }
  // Charging the member's own bytes as well counts a member listed under several names once for
  // each listing.
  const uint64_t charged = std::max<uint64_t>(converted, sound.wav.size());
  if (totalSoFar + charged > limits.total) {
    throw PlatformError(where + "the sounds up to \"" + sound.name + "\" would take " +
                        Megabytes(totalSoFar + charged) + " once converted to " + format +
                        "; the archive's sounds may take at most " + Megabytes(limits.total) + " together");
  }
  return charged;
}

}  // namespace

// The result is a copy. The byte rate follows as rate × block align: 22050 Hz with a block align
// of 4 gives 88200.
std::vector<uint8_t> WithSampleRate(const std::vector<uint8_t>& wav, int rate) {
  const std::size_t fmt = FormatChunk(wav);
  if (fmt == 0 || rate <= 0) throw PlatformError("not a RIFF WAVE file with a format chunk");
  std::vector<uint8_t> out(wav);
  const uint32_t blockAlign = out[fmt + 12] | out[fmt + 13] << 8;
  PutLe32(&out[fmt + 4], static_cast<uint32_t>(rate));
  PutLe32(&out[fmt + 8], static_cast<uint32_t>(rate) * blockAlign);
  return out;
}

uint64_t ConvertedWavSize(const std::vector<uint8_t>& wav, int rate, const SoundLimits& limits,
                          std::string* why) {
  auto refuse = [why](const std::string& reason) -> uint64_t {
    if (why) *why = reason;
    return 0;
  };
  const std::size_t fmt = FormatChunk(wav);
  const Chunk data = FindChunk(wav, "data");
  if (fmt == 0) return refuse("is not a WAV file with a format chunk");
  if (data.body == 0) return refuse("has no data chunk");
  // The decoder allocates what a chunk declares before it reads: a few bytes declaring
  // gigabytes would take them.
  for (const Chunk& chunk : {FindChunk(wav, "fmt "), data}) {
    if (chunk.declared > chunk.size) {
      return refuse("is cut short: a chunk declares " + std::to_string(chunk.declared) + " bytes and " +
                    std::to_string(chunk.size) + " are there");
    }
  }
  const uint16_t encoding = Le16(&wav[fmt]);
  const uint16_t channels = Le16(&wav[fmt + 2]);
  const uint32_t ownRate = Le32(&wav[fmt + 4]);
  const uint16_t blockAlign = Le16(&wav[fmt + 12]);
  const uint16_t bits = Le16(&wav[fmt + 14]);
  // A nonzero rate is the manifest's frequency field, which replaces the file's own rate.
  const uint64_t inRate = rate > 0 ? static_cast<uint64_t>(rate) : ownRate;
  if (channels == 0) return refuse("has no channels");
  if (inRate == 0) return refuse("has a rate of 0 Hz");
  uint64_t frames = 0;
  constexpr uint16_t kMsAdpcm = 2, kImaAdpcm = 0x11;
  if (encoding == kMsAdpcm || encoding == kImaAdpcm) {
    // Four bits a sample and a few whole samples in each block's header: never more frames
    // than two per byte and channel, plus the headers'.
    frames = static_cast<uint64_t>(data.size) * 2 / channels + 2;
  } else {
    // A block align of 0 falls back on channels × whole bytes per sample: 8-bit mono gives 1,
    // 16-bit stereo gives 4.
    const uint64_t frameBytes = blockAlign ? blockAlign : std::max<uint64_t>(1, channels * ((bits + 7) / 8));
    frames = data.size / frameBytes;
  }
  // Rounded up. 11025 frames at 11025 Hz become 44100 output frames, which is 176400 bytes in
  // 16-bit stereo.
  const uint64_t outFrames = (frames * static_cast<uint64_t>(limits.outputRate) + inRate - 1) / inRate;
  return outFrames * static_cast<uint64_t>(limits.outputChannels) *
         static_cast<uint64_t>(limits.outputBytesPerSample);
}

std::vector<SoundArchiveEntry> ReadSoundArchive(const std::string& path, const SoundLimits& limits) {
  const std::string where = "sound archive \"" + path + "\": ";
  const TZipArchive zip(path, "sound archive");
  const std::vector<uint8_t> manifestBytes = zip.Read(kManifest, kMaxMember);
  std::istringstream lines(std::string(manifestBytes.begin(), manifestBytes.end()));
  std::string line;
  // The magic must be the first line exactly, apart from a trailing CR that Windows line ends
  // leave.
  std::getline(lines, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != kMagic) throw PlatformError(where + "manifest.txt does not start with \"" + kMagic + "\"");

  std::vector<SoundArchiveEntry> sounds;
  std::set<std::string> seen;
  uint64_t total = 0;
  int lineNo = 1;
  while (std::getline(lines, line)) {
    ++lineNo;
    if (StopRequested()) throw PlatformError(where + "reading stopped by a signal");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are skipped but still counted in lineNo.
    if (line.empty()) continue;
    const std::string at = where + "manifest.txt line " + std::to_string(lineNo) + ": ";
    const std::vector<std::string> f = SplitTabs(line);
    SoundArchiveEntry sound;
    if ((f.size() != 6 && f.size() != 7) || f[0].empty() || f[1].empty() ||
        !ParseInt(f[2], 1, 16, sound.copies) || !ParseInt(f[3], 0, 100, sound.volume) ||
        !ParseInt(f[4], -100, 100, sound.pan) || !ParseInt(f[5], 0, 192000, sound.frequency) ||
        (sound.frequency != 0 && sound.frequency < 1000) ||
        (f.size() == 7 && !ParseInt(f[6], 0, 10000, sound.interval))) {
      throw PlatformError(at +
                          "expected name, file, copies (1-16), volume (0-100), pan (-100-100), "
                          "frequency (0 or 1000-192000) and optionally interval (0-10000) separated by tabs");
    }
    std::string key;
    // Names are folded byte by byte with std::tolower for the duplicate check, while sound.name
    // keeps the case as written.
    for (unsigned char c : f[0]) key += static_cast<char>(std::tolower(c));
    if (!seen.insert(key).second) throw PlatformError(at + "sound \"" + f[0] + "\" is listed twice");
    sound.name = f[0];
    // The read is capped at kMaxMember, like the manifest.
    sound.wav = zip.Read(f[1], kMaxMember);
    if (FormatChunk(sound.wav) == 0) throw PlatformError(where + "\"" + f[1] + "\" is not a WAV file");
    // The total before this sound is passed in, so the limit check covers this sound's own charge.
    total += CheckedSize(sound, f[1], limits, total, where);
    sounds.push_back(std::move(sound));
  }
  // A manifest holding only its magic line, or only blank lines after it, is refused.
  if (sounds.empty()) throw PlatformError(where + "the manifest lists no sounds");
  return sounds;
}

}  // namespace vh

#include "platform/sound_archive.h"

#include <zip.h>

#include <cctype>
#include <memory>
#include <set>
#include <sstream>

#include "platform/errors.h"

namespace vh {

namespace {

constexpr const char* kMagic = "vexhollow-sounds 1";
constexpr const char* kManifest = "manifest.txt";
// A sound is a few seconds at most; the cap keeps a damaged or hostile archive from
// exhausting memory.
constexpr zip_uint64_t kMaxMember = 16u << 20;

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::vector<uint8_t> ReadMember(zip_t* zip, const std::string& member, const std::string& where) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(zip, member.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    throw PlatformError(where + "no member \"" + member + "\"");
  }
  if (st.size > kMaxMember) throw PlatformError(where + "member \"" + member + "\" is too large");
  std::unique_ptr<zip_file_t, ZipFileCloser> f(zip_fopen(zip, member.c_str(), 0));
  if (!f) throw PlatformError(where + "cannot read \"" + member + "\": " + zip_strerror(zip));
  std::vector<uint8_t> data(st.size);
  const zip_int64_t got = st.size ? zip_fread(f.get(), data.data(), st.size) : 0;
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
    throw PlatformError(where + "cannot read \"" + member + "\": " + zip_file_strerror(f.get()));
  }
  return data;
}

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

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Offset of the "fmt " chunk's body, or 0 when the bytes are not a RIFF WAVE file with one.
std::size_t FormatChunk(const std::vector<uint8_t>& wav) {
  if (wav.size() < 12 || std::string(wav.begin(), wav.begin() + 4) != "RIFF" ||
      std::string(wav.begin() + 8, wav.begin() + 12) != "WAVE") {
    return 0;
  }
  std::size_t at = 12;
  while (at + 8 <= wav.size()) {
    const uint32_t size = Le32(&wav[at + 4]);
    if (std::string(wav.begin() + at, wav.begin() + at + 4) == "fmt ") {
      return size >= 16 && at + 8 + 16 <= wav.size() ? at + 8 : 0;
    }
    const std::size_t next = at + 8 + size + (size & 1);
    if (next <= at) return 0;
    at = next;
  }
  return 0;
}

}  // namespace

std::vector<uint8_t> WithSampleRate(const std::vector<uint8_t>& wav, int rate) {
  const std::size_t fmt = FormatChunk(wav);
  if (fmt == 0 || rate <= 0) throw PlatformError("not a RIFF WAVE file with a format chunk");
  std::vector<uint8_t> out(wav);
  const uint32_t blockAlign = out[fmt + 12] | out[fmt + 13] << 8;
  PutLe32(&out[fmt + 4], static_cast<uint32_t>(rate));
  PutLe32(&out[fmt + 8], static_cast<uint32_t>(rate) * blockAlign);
  return out;
}

std::vector<SoundArchiveEntry> ReadSoundArchive(const std::string& path) {
  const std::string where = "sound archive \"" + path + "\": ";
  int error = 0;
  std::unique_ptr<zip_t, ZipCloser> zip(zip_open(path.c_str(), ZIP_RDONLY, &error));
  if (!zip) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    const std::string why = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw PlatformError("cannot read the sound archive \"" + path + "\": " + why);
  }
  const std::vector<uint8_t> manifestBytes = ReadMember(zip.get(), kManifest, where);
  std::istringstream lines(std::string(manifestBytes.begin(), manifestBytes.end()));
  std::string line;
  std::getline(lines, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != kMagic) throw PlatformError(where + "manifest.txt does not start with \"" + kMagic + "\"");

  std::vector<SoundArchiveEntry> sounds;
  std::set<std::string> seen;
  int lineNo = 1;
  while (std::getline(lines, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::string at = where + "manifest.txt line " + std::to_string(lineNo) + ": ";
    const std::vector<std::string> f = SplitTabs(line);
    SoundArchiveEntry sound;
    if ((f.size() != 6 && f.size() != 7) || f[0].empty() || f[1].empty() || !ParseInt(f[2], 1, 16, sound.copies) ||
        !ParseInt(f[3], 0, 100, sound.volume) || !ParseInt(f[4], -100, 100, sound.pan) ||
        !ParseInt(f[5], 0, 192000, sound.frequency) || (sound.frequency != 0 && sound.frequency < 1000) ||
        (f.size() == 7 && !ParseInt(f[6], 0, 10000, sound.interval))) {
      throw PlatformError(at + "expected name, file, copies (1-16), volume (0-100), pan (-100-100), "
                               "frequency (0 or 1000-192000) and optionally interval (0-10000) separated by tabs");
    }
    std::string key;
    for (unsigned char c : f[0]) key += static_cast<char>(std::tolower(c));
    if (!seen.insert(key).second) throw PlatformError(at + "sound \"" + f[0] + "\" is listed twice");
    sound.name = f[0];
    sound.wav = ReadMember(zip.get(), f[1], where);
    if (FormatChunk(sound.wav) == 0) throw PlatformError(where + "\"" + f[1] + "\" is not a WAV file");
    sounds.push_back(std::move(sound));
  }
  if (sounds.empty()) throw PlatformError(where + "the manifest lists no sounds");
  return sounds;
}

}  // namespace vh

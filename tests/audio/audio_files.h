// Shared helpers of the audio tests: a scratch folder, WAV measurements and small archives.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/zip_archive.h"

namespace vh::audiotest {

// Creates a fresh, uniquely named folder under the system temp folder, and deletes it with
// everything in it on destruction.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexhollow-audio-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the buffer in place, which is why it is given the string's
    // own writable data.
    path_ = mkdtemp(pattern.data());
  }
  ~Scratch() {
    // The error_code overload is used so that a failed removal is ignored and the destructor does
    // not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a ZIP of the given members (name, bytes) in order.
inline bool WriteZip(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& members) {
  TZipMembers zipped;
  for (const auto& [name, bytes] : members)
    zipped.emplace_back(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // Any exception from writing becomes false, so a test can simply assert on the result.
  try {
    WriteZipArchive(path, zipped);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

struct Levels {
  double peak = 0;  // of full scale
  double rms = 0;
  std::size_t clipped = 0;  // samples at full scale
};

// A sample of -32768 gives a peak of exactly 1.0; both it and 32767 count as clipped.
inline Levels Measure(const int16_t* samples, std::size_t count) {
  Levels l;
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double s = samples[i] / 32768.0;
    l.peak = std::max(l.peak, std::fabs(s));
    sum += s * s;
    if (samples[i] >= 32767 || samples[i] <= -32767) ++l.clipped;
  }
  // An empty buffer gives rms 0 instead of dividing by zero.
  l.rms = count ? std::sqrt(sum / count) : 0;
  return l;
}

}  // namespace vh::audiotest

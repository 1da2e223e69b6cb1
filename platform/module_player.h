// A tracker-module player (FastTracker 2 ".xm" and the other formats libxmp reads): one song at
// a time, rendered on demand by whoever owns the audio output. Every operation is safe to call
// from the game's thread while the output thread renders.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace vh {

struct ModuleInfo {
  int orders = 0;  // length of the pattern sequence
  int channels = 0;
  int restart = 0;  // order the song jumps back to at its end
  std::string title;
};

class ModulePlayer {
 public:
  // A song is untrusted input: its file is read whole only when it is a regular file of at most
  // kFileLimit bytes, and a loaded song whose samples and patterns take more than kMemoryLimit
  // is released. The game's songs are a few hundred kilobytes.
  static constexpr uint64_t kFileLimit = 16u << 20;
  static constexpr uint64_t kMemoryLimit = 64u << 20;

  explicit ModulePlayer(int sampleRate = 44100);
  ~ModulePlayer();
  ModulePlayer(const ModulePlayer&) = delete;
  ModulePlayer& operator=(const ModulePlayer&) = delete;

  // Loads a module file in place of the current song (which stops). False, with no song
  // loaded, when the file is missing or not a module the player reads; a file that is there
  // but refused (not a regular file, over a limit, not a module) is named on stderr once.
  bool Load(const std::string& path);
  // Starts the loaded song from its beginning; it then goes on by itself, back to its restart
  // order each time it ends.
  void Play();
  // Stops the song and releases it.
  void Free();
  bool Loaded() const;
  // The order the song is playing: 0 on its first order and again once it has come round.
  int Order() const { return order_.load(std::memory_order_acquire); }
  ModuleInfo Info() const;

  // Fills `frames` frames of interleaved signed 16-bit stereo at the player's rate with the
  // playing song and returns true; without a song playing, returns false and leaves `out` as
  // it is, so an output with nothing else to play need not mix at all.
  bool Render(int16_t* out, int frames);
  int SampleRate() const { return sampleRate_; }

  // A module's facts without playing it; false when it cannot be loaded, with the reason in
  // *why ("" for a missing file).
  static bool ReadInfo(const std::string& path, ModuleInfo& info, std::string* why = nullptr);

 private:
  void Release();  // with mutex_ held
  const int sampleRate_;
  mutable std::mutex mutex_;
  void* context_ = nullptr;  // xmp_context of the loaded song, nullptr when none
  bool playing_ = false;
  std::atomic<int> order_{0};
  std::set<std::string> warned_;  // songs already named on stderr (the game's thread only)
};

}  // namespace vh

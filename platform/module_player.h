// A tracker-module player (FastTracker 2 ".xm" and the other formats libxmp reads): one song at
// a time, rendered on demand by whoever owns the audio output. Every operation is safe to call
// from the game's thread while the output thread renders.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace vh {

struct ModuleInfo {
  int orders = 0;    // length of the pattern sequence
  int channels = 0;
  int restart = 0;   // order the song jumps back to at its end
  std::string title;
};

class ModulePlayer {
 public:
  explicit ModulePlayer(int sampleRate = 44100);
  ~ModulePlayer();
  ModulePlayer(const ModulePlayer&) = delete;
  ModulePlayer& operator=(const ModulePlayer&) = delete;

  // Loads a module file in place of the current song (which stops). False, with no song
  // loaded, when the file is missing or not a module the player reads.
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

  // Fills `frames` frames of interleaved signed 16-bit stereo at the player's rate: the
  // playing song, or silence.
  void Render(int16_t* out, int frames);
  int SampleRate() const { return sampleRate_; }

  // A module's facts without playing it; false when it cannot be loaded.
  static bool ReadInfo(const std::string& path, ModuleInfo& info);

 private:
  void Release();  // with mutex_ held
  const int sampleRate_;
  mutable std::mutex mutex_;
  void* context_ = nullptr;  // xmp_context of the loaded song, nullptr when none
  bool playing_ = false;
  std::atomic<int> order_{0};
};

}  // namespace vh

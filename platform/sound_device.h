// The sound device: SDL's audio output, on whose thread the game's wave list is mixed over the
// song of a module player.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vh {

class ModulePlayer;

class SoundDevice {
 public:
  // Enough channels for a busy fight: shots, hits and explosions of a dozen monsters at once.
  static constexpr int kChannels = 32;
  static constexpr int kSampleRate = 44100;
  // Copies of one sound asked for within this many milliseconds of each other are one copy.
  static constexpr uint64_t kSameInstantMs = 10;
  // Every effect and the song are mixed at this fraction of their level, so a busy fight adds
  // up below the sample format's limits rather than being clipped inside the mixer; whatever
  // finishes the mix (SetMixFinish) brings it back up.
  static constexpr double kHeadroom = 0.5;
  // The song goes in this much louder than the effects' own scale (+3 dB), so it is still heard
  // under a fight.
  static constexpr double kMusicLift = 1.41;
  // Runs on the mixing thread over each finished buffer of 16-bit stereo. `stereo` is nullptr
  // when nothing played in it (the buffer is silence and nothing was mixed): only time passed.
  using MixFinish = std::function<void(int16_t* stereo, int frames)>;

  // Opens the default audio output. Returns nullptr, after one line on stderr, when there is
  // no device or it cannot be opened (a machine without sound, a device in use). Safe to call
  // on a thread other than the one that drives the window.
  static std::unique_ptr<SoundDevice> Open();
  // SDL keeps some state (the text of its last error) for every thread that calls it; a thread
  // that SDL did not start releases it with this before it ends.
  static void EndThread();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Loads every sound of a sound archive (docs/sound-format.md) in place of the ones loaded
  // before, which stop. Throws PlatformError when the archive cannot be used; the old sounds
  // then stay.
  void LoadWaves(const std::string& archivePath);
  // Starts the named sound from its beginning without waiting: on a free channel while fewer
  // copies than the sound allows are playing, otherwise over its oldest copy. When every
  // channel is busy the one started longest ago gives way. A copy started within
  // kSameInstantMs stands for the new one, and so does any copy started less than the sound's
  // minimum interval ago (SoundArchiveEntry::interval). False for a name not loaded.
  bool Play(const std::string& name);
  // Stops every playing copy of one sound (a name not loaded does nothing).
  void Stop(const std::string& name);
  std::vector<std::string> Names() const;  // in archive order
  int PlayingCopies(const std::string& name) const;
  int PlayingChannels() const;

  // The module player whose song is mixed under the effects; nullptr plays no music. The
  // player must outlive the device or be detached first.
  void AttachMusic(ModulePlayer* player);
  // Sets what finishes each mixed buffer (nullptr: the mix goes out as mixed).
  void SetMixFinish(MixFinish finish);

 private:
  struct Wave;
  struct Channel {
    const Wave* wave = nullptr;  // nullptr: free
    std::size_t at = 0;          // the next sample of the wave
    uint64_t started = 0;        // when its sound was started (a sequence number)
    uint64_t startedAt = 0;      // the same in milliseconds
  };
  // Holds SDL's lock on the device for a scope: the mixing thread is then out of Mix.
  class Lock;

  SoundDevice() = default;
  const Wave* Find(const std::string& name) const;
  static void Mix(void* device, uint8_t* stream, int bytes);

  uint32_t device_ = 0;  // SDL_AudioDeviceID
  // Written by the game's thread under the lock and read by the mixing thread.
  std::vector<std::unique_ptr<Wave>> waves_;
  std::array<Channel, kChannels> channels_{};
  ModulePlayer* music_ = nullptr;
  MixFinish finish_;
  uint64_t sequence_ = 0;
};

}  // namespace vh

// The game's audio on the machine's sound output: the sound device mixes the effects over the
// module player's song and the limiter finishes the mix.
#include <memory>

#include "audio/game_audio.h"
#include "audio/limiter.h"
#include "audio/starting_audio.h"
#include "platform/module_player.h"
#include "platform/sound_device.h"

namespace vh {

namespace {

class TDeviceSongs final : public TSongPlayer {
 public:
  bool Load(const std::string& path) override { return player.Load(path); }
  void Play() override { player.Play(); }
  void Free() override { player.Free(); }
  int Order() const override { return player.Order(); }
  ModulePlayer player{SoundDevice::kSampleRate};
};

class TDeviceWaves final : public TWaveOut {
 public:
  TDeviceWaves(std::unique_ptr<SoundDevice> device, ModulePlayer& music) : device_(std::move(device)) {
    device_->AttachMusic(&music);
    device_->SetMixFinish([this](int16_t* stereo, int frames) {
      if (stereo) {
        limiter_.Process(stereo, frames);
      } else {
        limiter_.Rest(frames);
      }
    });
  }
  ~TDeviceWaves() override {
    device_->SetMixFinish(nullptr);
    device_->AttachMusic(nullptr);
  }
  void Load(const std::string& archivePath) override { device_->LoadWaves(archivePath); }
  bool Play(const std::string& name) override { return device_->Play(name); }
  void Stop(const std::string& name) override { device_->Stop(name); }
  std::vector<std::string> Names() const override { return device_->Names(); }

 private:
  std::unique_ptr<SoundDevice> device_;
  // Brings the mix back from the device's headroom; peaks above -1 dB are held down, and the
  // gain comes back over a tenth of a second.
  TLimiter limiter_{1.0 / SoundDevice::kHeadroom, 0.89, SoundDevice::kSampleRate, 100};
};

}  // namespace

std::unique_ptr<TAudio> StartAudioAsync() {
  return std::make_unique<TStartingAudio>(
      [] {
        TPlayers players;
        std::unique_ptr<SoundDevice> device = SoundDevice::Open();
        if (!device) return players;
        auto songs = std::make_unique<TDeviceSongs>();
        players.waves = std::make_unique<TDeviceWaves>(std::move(device), songs->player);
        players.songs = std::move(songs);
        return players;
      },
      SoundDevice::EndThread);
}

}  // namespace vh

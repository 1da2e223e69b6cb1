#include "platform/sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/errors.h"
#include "platform/module_player.h"
#include "platform/signals.h"
#include "platform/sound_archive.h"

namespace vh {

namespace {

std::string Folded(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int16_t Saturated(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

struct WavFree {
  void operator()(Uint8* samples) const { SDL_FreeWAV(samples); }
};

// A WAV file's samples as interleaved 16-bit stereo at the device's rate, decoded and converted
// by SDL. Throws PlatformError with SDL's reason.
std::vector<int16_t> DecodedStereo(const std::vector<uint8_t>& wav) {
  SDL_AudioSpec spec{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &raw, &length)) throw PlatformError(SDL_GetError());
  const std::unique_ptr<Uint8, WavFree> samples(raw);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2,
                        SoundDevice::kSampleRate) < 0) {
    throw PlatformError(SDL_GetError());
  }
  // SDL converts in place in a buffer large enough for every step of the way.
  std::vector<uint8_t> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), samples.get(), length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0) throw PlatformError(SDL_GetError());
  std::vector<int16_t> stereo(static_cast<std::size_t>(cvt.len_cvt) / 4 * 2);
  std::memcpy(stereo.data(), buffer.data(), stereo.size() * sizeof(int16_t));
  return stereo;
}

}  // namespace

struct SoundDevice::Wave {
  std::string name, key;
  // At the sound's volume and pan, and with the mix's headroom: mixing only adds.
  std::vector<int16_t> stereo;
  int copies = 1;
  uint64_t interval = 0;   // ms between starts at least
  uint64_t lastStart = 0;  // ms of the last start, when started
  bool started = false;
};

class SoundDevice::Lock {
 public:
  explicit Lock(uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~Lock() { SDL_UnlockAudioDevice(device_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  const uint32_t device_;
};

std::unique_ptr<SoundDevice> SoundDevice::Open() {
  // The audio driver alone, not SDL_InitSubSystem: this may run on a thread of its own while the
  // window's thread starts other parts of SDL, and SDL_InitSubSystem keeps counts shared by all
  // the parts without a lock. SDL_Quit still ends the driver if the device is never closed.
  if (SDL_AudioInit(nullptr) != 0) {
    std::fprintf(stderr, "Vexhollow: no sound (%s); playing silently\n", SDL_GetError());
    return nullptr;
  }
  // The exact format is asked for (SDL converts if the hardware differs), so the mix is always
  // 16-bit stereo at kSampleRate. Buffers of 2048 frames (46 ms) wake the mixing thread 21
  // times a second rather than 43: each wake-up costs a thread switch, and a sound starting up
  // to a frame tick later goes unheard.
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 2048;
  want.callback = Mix;
  // The object comes before the id SDL gives it; SDL calls nothing before the device is unpaused.
  std::unique_ptr<SoundDevice> device(new SoundDevice());
  want.userdata = device.get();
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    std::fprintf(stderr, "Vexhollow: no sound (%s); playing silently\n", SDL_GetError());
    return nullptr;  // the object ends the driver
  }
  device->device_ = id;
  SDL_PauseAudioDevice(id, 0);
  return device;
}

void SoundDevice::EndThread() { SDL_TLSCleanup(); }

SoundDevice::~SoundDevice() {
  // Waits for the mixing thread to end; nothing of this object is used after it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_AudioQuit();
}

void SoundDevice::LoadWaves(const std::string& archivePath) {
  SoundLimits limits;
  limits.outputRate = kSampleRate;  // the format the device was opened with, exactly
  const std::vector<SoundArchiveEntry> entries = ReadSoundArchive(archivePath, limits);
  std::vector<std::unique_ptr<Wave>> loaded;
  uint64_t converted = 0;
  for (const SoundArchiveEntry& entry : entries) {
    // Each conversion takes a moment; a stop signal is honoured between them.
    if (StopRequested())
      throw PlatformError("sound archive \"" + archivePath + "\": loading stopped by a signal");
    auto wave = std::make_unique<Wave>();
    wave->name = entry.name;
    wave->key = Folded(entry.name);
    wave->copies = entry.copies;
    wave->interval = static_cast<uint64_t>(entry.interval);
    const std::vector<uint8_t> bytes =
        entry.frequency ? WithSampleRate(entry.wav, entry.frequency) : entry.wav;
    try {
      wave->stereo = DecodedStereo(bytes);
    } catch (const PlatformError& error) {
      throw PlatformError("sound archive \"" + archivePath + "\": sound \"" + entry.name +
                          "\" cannot be played: " + error.what());
    }
    // The header's measure bounds what the conversion makes; what it really made is held to
    // the same limit, so no decoder's surprise slips past it.
    const uint64_t bytesMade = wave->stereo.size() * sizeof(int16_t);
    converted += bytesMade;
    if (bytesMade > limits.perSound || converted > limits.total) {
      throw PlatformError("sound archive \"" + archivePath + "\": sound \"" + entry.name + "\" took " +
                          std::to_string(bytesMade) + " bytes once converted (" + std::to_string(converted) +
                          " with the sounds before it); the limits are " + std::to_string(limits.perSound) +
                          " a sound and " + std::to_string(limits.total) + " together");
    }
    // Pan as DirectSound has it: the far side fades while the near one stays full.
    const double volume = entry.volume / 100.0 * kHeadroom;
    const double gain[2] = {volume * (entry.pan > 0 ? (100 - entry.pan) / 100.0 : 1.0),
                            volume * (entry.pan < 0 ? (100 + entry.pan) / 100.0 : 1.0)};
    for (std::size_t i = 0; i < wave->stereo.size(); ++i)
      wave->stereo[i] = static_cast<int16_t>(std::lround(wave->stereo[i] * gain[i % 2]));
    loaded.push_back(std::move(wave));
  }
  {
    Lock lock(device_);
    for (Channel& channel : channels_) channel.wave = nullptr;
    waves_.swap(loaded);
  }
  // The old sounds go once the mixing thread can no longer reach them.
}

const SoundDevice::Wave* SoundDevice::Find(const std::string& name) const {
  const std::string key = Folded(name);
  for (const auto& wave : waves_)
    if (wave->key == key) return wave.get();
  return nullptr;
}

bool SoundDevice::Play(const std::string& name) {
  Wave* wave = const_cast<Wave*>(Find(name));
  if (!wave) return false;
  // A sound asked for every frame (the hero against a wall or a fire) would otherwise restart
  // 28 times a second and buzz at that rate: within its interval the copy playing stands for it.
  const uint64_t now = SDL_GetTicks64();
  if (wave->started && now - wave->lastStart < wave->interval) return true;
  Lock lock(device_);
  int copies = 0, oldestCopy = -1, newestCopy = -1, oldestAny = 0, firstFree = -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    const Channel& channel = channels_[ch];
    if (channel.started < channels_[oldestAny].started) oldestAny = ch;
    if (!channel.wave && firstFree < 0) firstFree = ch;
    if (channel.wave == wave) {
      ++copies;
      if (oldestCopy < 0 || channel.started < channels_[oldestCopy].started) oldestCopy = ch;
      if (newestCopy < 0 || channel.started > channels_[newestCopy].started) newestCopy = ch;
    }
  }
  // Copies asked for in the same instant (several monsters hit in one tick) would start on the
  // same sample and only add up to one louder sound that clips: the copy just started stands
  // for them all (left playing, since cutting it to start again would click).
  if (newestCopy >= 0 && now - channels_[newestCopy].startedAt < kSameInstantMs) return true;
  // A sound at its limit starts again over its oldest copy; otherwise a free channel, and when
  // there is none, the one started longest ago.
  const int ch = copies >= wave->copies ? oldestCopy : firstFree >= 0 ? firstFree : oldestAny;
  channels_[ch] = Channel{wave, 0, ++sequence_, now};
  wave->lastStart = now;
  wave->started = true;
  return true;
}

void SoundDevice::Stop(const std::string& name) {
  const Wave* wave = Find(name);
  if (!wave) return;
  Lock lock(device_);
  for (Channel& channel : channels_)
    if (channel.wave == wave) channel.wave = nullptr;
}

std::vector<std::string> SoundDevice::Names() const {
  std::vector<std::string> names;
  for (const auto& wave : waves_) names.push_back(wave->name);
  return names;
}

int SoundDevice::PlayingCopies(const std::string& name) const {
  const Wave* wave = Find(name);
  if (!wave) return 0;
  Lock lock(device_);
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                        [wave](const Channel& channel) { return channel.wave == wave; }));
}

int SoundDevice::PlayingChannels() const {
  Lock lock(device_);
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                        [](const Channel& channel) { return channel.wave != nullptr; }));
}

void SoundDevice::Mix(void* device, uint8_t* stream, int bytes) {
  // Runs on SDL's audio thread with the device locked.
  SoundDevice& self = *static_cast<SoundDevice*>(device);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = bytes / 4;
  const std::size_t samples = static_cast<std::size_t>(frames) * 2;
  // Nothing playing costs a clear of the buffer and no more.
  bool sounding = self.music_ && self.music_->Render(out, frames);
  if (sounding) {
    constexpr double kGain = kHeadroom * kMusicLift;
    static_assert(kGain <= 1, "the song must not overflow before the effects are added");
    for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(out[i] * kGain);
  } else {
    std::memset(out, 0, samples * sizeof(int16_t));
  }
  for (Channel& channel : self.channels_) {
    if (!channel.wave) continue;
    sounding = true;
    const std::vector<int16_t>& wave = channel.wave->stereo;
    const std::size_t n = std::min(samples, wave.size() - channel.at);
    const int16_t* from = wave.data() + channel.at;
    for (std::size_t i = 0; i < n; ++i) out[i] = Saturated(out[i] + from[i]);
    channel.at += n;
    if (channel.at >= wave.size()) channel.wave = nullptr;
  }
  if (self.finish_) self.finish_(sounding ? out : nullptr, frames);
}

void SoundDevice::SetMixFinish(MixFinish finish) {
  Lock lock(device_);
  finish_ = std::move(finish);
}

void SoundDevice::AttachMusic(ModulePlayer* player) {
  Lock lock(device_);
  music_ = player;
}

}  // namespace vh

#include "platform/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#include <cstdio>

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

void MixMusic(void* udata, Uint8* stream, int len) {
  // Runs on SDL's audio thread; the player guards itself.
  int16_t* samples = reinterpret_cast<int16_t*>(stream);
  static_cast<ModulePlayer*>(udata)->Render(samples, len / 4);
  constexpr double kGain = SoundDevice::kHeadroom * SoundDevice::kMusicLift;
  static_assert(kGain <= 1, "the song must not overflow before the effects are added");
  for (int i = 0; i < len / 2; ++i) samples[i] = static_cast<int16_t>(samples[i] * kGain);
}

}  // namespace

struct SoundDevice::Wave {
  std::string name, key;
  Mix_Chunk* chunk = nullptr;
  int copies = 1;
  Uint8 left = 255, right = 255;
  uint64_t interval = 0;   // ms between starts at least
  uint64_t lastStart = 0;  // ms of the last start, when started
  bool started = false;
  ~Wave() {
    if (chunk) Mix_FreeChunk(chunk);  // halts the channels that play it
  }
};

std::unique_ptr<SoundDevice> SoundDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "Vexhollow: no sound (%s); playing silently\n", SDL_GetError());
    return nullptr;
  }
  // The exact format is asked for (SDL converts if the hardware differs), so the music hook
  // always receives 16-bit stereo at kSampleRate. Buffers of 2048 frames (46 ms) wake the
  // mixing thread 21 times a second rather than 43: each wake-up costs a thread switch, and a
  // sound starting up to a frame tick later goes unheard.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 2048, nullptr, 0) != 0) {
    std::fprintf(stderr, "Vexhollow: no sound (%s); playing silently\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SoundDevice> device(new SoundDevice());
  Mix_AllocateChannels(kChannels);
  device->started_.assign(kChannels, 0);
  device->startedAt_.assign(kChannels, 0);
  return device;
}

SoundDevice::~SoundDevice() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  waves_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::LoadWaves(const std::string& archivePath) {
  SoundLimits limits;
  limits.outputRate = kSampleRate;  // the format the device was opened with, exactly
  const std::vector<SoundArchiveEntry> entries = ReadSoundArchive(archivePath, limits);
  std::vector<std::unique_ptr<Wave>> loaded;
  uint64_t converted = 0;
  for (const SoundArchiveEntry& entry : entries) {
    // Each conversion takes a moment; a stop signal is honoured between them.
    if (StopRequested()) throw PlatformError("sound archive \"" + archivePath + "\": loading stopped by a signal");
    auto wave = std::make_unique<Wave>();
    wave->name = entry.name;
    wave->key = Folded(entry.name);
    wave->copies = entry.copies;
    wave->interval = static_cast<uint64_t>(entry.interval);
    // Pan as DirectSound has it: the far side fades while the near one stays full.
    wave->left = static_cast<Uint8>(entry.pan > 0 ? 255 * (100 - entry.pan) / 100 : 255);
    wave->right = static_cast<Uint8>(entry.pan < 0 ? 255 * (100 + entry.pan) / 100 : 255);
    const std::vector<uint8_t> bytes = entry.frequency ? WithSampleRate(entry.wav, entry.frequency) : entry.wav;
    wave->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!wave->chunk) {
      throw PlatformError("sound archive \"" + archivePath + "\": sound \"" + entry.name +
                          "\" cannot be played: " + Mix_GetError());
    }
    // The header's measure bounds what the conversion makes; what it really made is held to
    // the same limit, so no decoder's surprise slips past it.
    converted += wave->chunk->alen;
    if (wave->chunk->alen > limits.perSound || converted > limits.total) {
      throw PlatformError("sound archive \"" + archivePath + "\": sound \"" + entry.name + "\" took " +
                          std::to_string(wave->chunk->alen) + " bytes once converted (" + std::to_string(converted) +
                          " with the sounds before it); the limits are " + std::to_string(limits.perSound) +
                          " a sound and " + std::to_string(limits.total) + " together");
    }
    Mix_VolumeChunk(wave->chunk, static_cast<int>(entry.volume * MIX_MAX_VOLUME * kHeadroom / 100 + 0.5));
    loaded.push_back(std::move(wave));
  }
  waves_ = std::move(loaded);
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
  int copies = 0, oldestCopy = -1, newestCopy = -1, oldestAny = 0;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (started_[ch] < started_[oldestAny]) oldestAny = ch;
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == wave->chunk) {
      ++copies;
      if (oldestCopy < 0 || started_[ch] < started_[oldestCopy]) oldestCopy = ch;
      if (newestCopy < 0 || started_[ch] > started_[newestCopy]) newestCopy = ch;
    }
  }
  // Copies asked for in the same instant (several monsters hit in one tick) would start on the
  // same sample and only add up to one louder sound that clips: the copy just started stands
  // for them all (left playing, since cutting it to start again would click).
  if (newestCopy >= 0 && now - startedAt_[newestCopy] < kSameInstantMs) return true;
  int channel = copies >= wave->copies ? oldestCopy : -1;
  // Mix_PlayChannel on a busy channel halts what plays there and starts from the top.
  int got = Mix_PlayChannel(channel, wave->chunk, 0);
  if (got < 0 && channel < 0) got = Mix_PlayChannel(oldestAny, wave->chunk, 0);
  if (got < 0) return true;  // the device refused; a lost effect is not worth more
  Mix_SetPanning(got, wave->left, wave->right);
  started_[got] = ++sequence_;
  startedAt_[got] = now;
  wave->lastStart = now;
  wave->started = true;
  return true;
}

void SoundDevice::Stop(const std::string& name) {
  const Wave* wave = Find(name);
  if (!wave) return;
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_GetChunk(ch) == wave->chunk && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

std::vector<std::string> SoundDevice::Names() const {
  std::vector<std::string> names;
  for (const auto& wave : waves_) names.push_back(wave->name);
  return names;
}

int SoundDevice::PlayingCopies(const std::string& name) const {
  const Wave* wave = Find(name);
  if (!wave) return 0;
  int n = 0;
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == wave->chunk) ++n;
  return n;
}

int SoundDevice::PlayingChannels() const { return Mix_Playing(-1); }

void SoundDevice::FinishMix(void* device, uint8_t* stream, int bytes) {
  // Runs on SDL's audio thread, and only while SetMixFinish has it hooked.
  auto* self = static_cast<SoundDevice*>(device);
  if (self->finish_) self->finish_(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

void SoundDevice::SetMixFinish(MixFinish finish) {
  // SDL_mixer swaps the hook under its audio lock: once unhooked, the mixing thread is out of
  // FinishMix and finish_ can change.
  Mix_SetPostMix(nullptr, nullptr);
  finish_ = std::move(finish);
  if (finish_) Mix_SetPostMix(FinishMix, this);
}

void SoundDevice::AttachMusic(ModulePlayer* player) {
  if (player) {
    Mix_HookMusic(MixMusic, player);
  } else {
    Mix_HookMusic(nullptr, nullptr);
  }
}

}  // namespace vh

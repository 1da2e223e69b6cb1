#include "fuzz/media_checks.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/memory_file.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/module_player.h"
#include "platform/pictures.h"
#include "platform/sound_archive.h"

namespace vh::fuzz {

namespace {

// The largest picture side and the most pixels of one archive the loader accepts.
constexpr int kMaxSide = 4096;
constexpr uint64_t kMaxArchivePixels = uint64_t{32} << 20;

Display* HeadlessDisplay() {
  static std::unique_ptr<Display> display = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    DisplayOptions options;
    options.headless = true;
    return Display::Create(options);
  }();
  return display.get();
}

}  // namespace

const char* BrokenPictureArchiveRule(std::string_view input) {
  TMemoryFile file(input);
  Display* display = HeadlessDisplay();
  if (!file.Ok() || !display) return "no scratch file or display to test with";
  TPictureList pictures(*display);
  try {
    pictures.LoadFromFile(file.Path());
  } catch (const PlatformError&) {
    return nullptr;  // refused with a message
  }
  uint64_t pixels = 0;
  for (int i = 0; i < pictures.Count(); ++i) {
    const TPicture& picture = pictures.Item(i);
    if (picture.Width() <= 0 || picture.Height() <= 0 || picture.Width() > kMaxSide ||
        picture.Height() > kMaxSide) {
      return "a picture of a size the loader forbids was accepted";
    }
    if (picture.PatternWidth() <= 0 || picture.PatternHeight() <= 0 || picture.PatternCount() <= 0 ||
        picture.Width() % picture.PatternWidth() != 0 || picture.Height() % picture.PatternHeight() != 0) {
      return "a picture whose patterns do not tile it was accepted";
    }
    pixels += static_cast<uint64_t>(picture.Width()) * picture.Height();
    // The pixels are decoded on first use; a PNG whose header lied draws nothing, but the
    // decoding must stay within the size its header gave.
    if (picture.HasPixels()) (void)picture.PixelOpaque(0, 0, 0);
  }
  if (pixels > kMaxArchivePixels) return "an archive over the pixel limit was accepted";
  return nullptr;
}

const char* BrokenSoundArchiveRule(std::string_view input) {
  TMemoryFile file(input);
  if (!file.Ok()) return "no scratch file to test with";
  std::vector<SoundArchiveEntry> sounds;
  const SoundLimits limits;
  try {
    sounds = ReadSoundArchive(file.Path(), limits);
  } catch (const PlatformError&) {
    return nullptr;
  }
  if (sounds.empty()) return "an archive without sounds was accepted";
  uint64_t total = 0;
  for (const SoundArchiveEntry& sound : sounds) {
    const uint64_t converted = ConvertedWavSize(sound.wav, sound.frequency, limits);
    if (converted == 0) return "a sound that cannot be measured was accepted";
    if (converted > limits.perSound) return "a sound over the limit was accepted";
    total += std::max<uint64_t>(converted, sound.wav.size());
  }
  if (total > limits.total) return "sounds over the archive's limit were accepted";
  return nullptr;
}

const char* BrokenWavRule(std::string_view input) {
  const std::vector<uint8_t> wav(input.begin(), input.end());
  const SoundLimits limits;
  const uint64_t converted = ConvertedWavSize(wav, 0, limits);
  try {
    const std::vector<uint8_t> faster = WithSampleRate(wav, 44100);
    if (faster.size() != wav.size()) return "setting the rate changed the file's size";
    if (ConvertedWavSize(faster, 0, limits) != ConvertedWavSize(wav, 44100, limits))
      return "a rate set in the file and one asked for measure differently";
  } catch (const PlatformError&) {
    if (converted != 0) return "a WAV that was measured could not take another rate";
  }
  // What the game hands the decoder once the measure allows it: decoded within bounds.
  if (converted != 0 && converted <= limits.perSound) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (rw && SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) {
      SDL_FreeWAV(samples);
      // Compressed formats decode to 16 bits from 4 at most.
      if (length > 4 * wav.size() + 64) return "the decoder made more than the measure allows";
    }
  }
  return nullptr;
}

const char* BrokenModuleRule(std::string_view input) {
  TMemoryFile file(input);
  if (!file.Ok()) return "no scratch file to test with";
  // One player for the whole run, as the game keeps one: a refusal is said once per path.
  static ModulePlayer player(44100);
  if (!player.Load(file.Path())) {
    if (player.Loaded()) return "a refused song stayed loaded";
    return nullptr;
  }
  if (input.size() > ModulePlayer::kFileLimit) return "a file over the limit was loaded";
  const ModuleInfo info = player.Info();
  if (info.orders < 0 || info.channels < 0) return "a song with a negative length or channel count";
  // A few buffers of the song, as the output thread asks for them.
  player.Play();
  std::vector<int16_t> out(2 * 1024);
  for (int i = 0; i < 4; ++i) player.Render(out.data(), 1024);
  player.Free();
  return nullptr;
}

}  // namespace vh::fuzz

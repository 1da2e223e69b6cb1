// Sound effects by name and music modules by context, as the rest of the game calls them.
// The real player sits behind this interface; a silent one serves tests and machines without
// an audio device.
#pragma once

#include <string>

namespace vh {

enum class MusicContext { Menu = 1, Play = 2, GameOver = 3 };

class TAudio {
 public:
  virtual ~TAudio() = default;
  virtual void LoadSounds(const std::string& archivePath) = 0;
  virtual void PlaySound(const std::string& name) = 0;
  virtual void StopSound() = 0;
  virtual void PlayMusic(MusicContext context) = 0;
  virtual void StopMusic() = 0;
  // Called once per tick: restarts the song when it has come round to its start.
  virtual void KeepMusicGoing() = 0;
};

class TSilentAudio final : public TAudio {
 public:
  void LoadSounds(const std::string&) override {}
  void PlaySound(const std::string&) override {}
  void StopSound() override {}
  void PlayMusic(MusicContext) override {}
  void StopMusic() override {}
  void KeepMusicGoing() override {}
};

}  // namespace vh

// Sound effects by name and music modules by context, as the rest of the game calls them.
// The real player sits behind this interface; a silent one serves tests and machines without
// an audio device.
#pragma once

#include <cstdint>
#include <string>

namespace vh {

enum class MusicContext { Menu = 1, Play = 2, GameOver = 3 };

// The sound archive, in the run folder.
inline constexpr const char* kSoundArchive = "Data/Sound.dxw";

// What the audio reads of the game when it is called: the sound and music switches of the
// options screen, the level that picks the play song, the music the current screen wants and
// where the run folder is. The main window provides it.
class TAudioHost {
 public:
  virtual ~TAudioHost() = default;
  virtual bool SoundOn() const = 0;
  virtual bool MusicOn() const = 0;
  virtual int32_t MusicLevel() const = 0;
  virtual MusicContext ScreenMusic() const = 0;
  virtual std::string PathOf(const std::string& relative) const = 0;
};

class TAudio {
 public:
  virtual ~TAudio() = default;
  // The host is read on every later call; nullptr (the start) keeps everything quiet.
  virtual void Attach(const TAudioHost* host) = 0;
  // Loads the sound archive in place of the sounds loaded before.
  virtual void LoadSounds(const std::string& archivePath) = 0;
  // Starts a sound by name, without waiting, when sound is on.
  virtual void PlaySound(const std::string& name) = 0;
  // Stops every playing copy of the named sound, or of every sound for "all", whether sound
  // is on or not.
  virtual void StopSound(const std::string& name) = 0;
  void StopSound() { StopSound("all"); }
  // Replaces the current song with the song of the context, when music is on.
  virtual void PlayMusic(MusicContext context) = 0;
  virtual void StopMusic() = 0;
  // Called at the end of every tick: restarts the current screen's song once the playing song
  // has come round to its start.
  virtual void KeepMusicGoing() = 0;
  // Audio that starts on a thread of its own (StartAudioAsync) is put in place by the first
  // KeepMusicGoing that finds it ready; this waits for it instead. Audio that is ready at once
  // has nothing to wait for.
  virtual void FinishAudioStart() {}
};

class TSilentAudio final : public TAudio {
 public:
  void Attach(const TAudioHost*) override {}
  void LoadSounds(const std::string&) override {}
  void PlaySound(const std::string&) override {}
  void StopSound(const std::string&) override {}
  using TAudio::StopSound;
  void PlayMusic(MusicContext) override {}
  void StopMusic() override {}
  void KeepMusicGoing() override {}
};

}  // namespace vh

// The game's effects and music over an effect player and a module player: the switches, the
// song chosen by context and level, and the restart of a song that has come round.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/audio.h"

namespace vh {

// Plays named effects (the wave list).
class TWaveOut {
 public:
  virtual ~TWaveOut() = default;
  // Replaces the loaded sounds; throws std::exception (the old sounds stay) on a bad archive.
  virtual void Load(const std::string& archivePath) = 0;
  // Starts a copy without waiting; false when no such sound is loaded.
  virtual bool Play(const std::string& name) = 0;
  virtual void Stop(const std::string& name) = 0;
  virtual std::vector<std::string> Names() const = 0;
};

// Plays one module at a time.
class TSongPlayer {
 public:
  virtual ~TSongPlayer() = default;
  virtual bool Load(const std::string& path) = 0;  // false: nothing loaded
  virtual void Play() = 0;                         // from the start, then on by itself
  virtual void Free() = 0;
  virtual int Order() const = 0;
};

// The module of a music context: "Menu", "Main1".."Main3" by level, "GameOver".
std::string SongName(MusicContext context, int32_t level);
// Its file in the run folder: "Music/Menu.xm".
std::string SongFile(MusicContext context, int32_t level);

class TGameAudio final : public TAudio {
 public:
  // Either player may be nullptr: that half is silent.
  TGameAudio(std::unique_ptr<TSongPlayer> songs, std::unique_ptr<TWaveOut> waves);
  ~TGameAudio() override;

  void Attach(const TAudioHost* host) override { host_ = host; }
  void LoadSounds(const std::string& archivePath) override;
  void PlaySound(const std::string& name) override;
  void StopSound(const std::string& name) override;
  using TAudio::StopSound;
  void PlayMusic(MusicContext context) override;
  void StopMusic() override;
  void KeepMusicGoing() override;

  // The loaded song's module name, "" when none is loaded.
  const std::string& CurrentSong() const { return currentSong_; }
  int LastSongOrder() const { return lastSongOrder_; }

 private:
  void Warn(const std::string& text);
  // Destroyed after the effects: the effect device feeds the song player on its own thread.
  std::unique_ptr<TSongPlayer> songs_;
  std::unique_ptr<TWaveOut> waves_;
  const TAudioHost* host_ = nullptr;
  std::string currentSong_;
  int lastSongOrder_ = 0;
  std::set<std::string> warned_;
};

// The real players on the machine's sound output, started on a thread of their own so that the
// first frame does not wait for them: the thread opens the output at once and, as soon as the
// window attaches (TAudio::Attach), loads the sound archive and the menu's song. Until the
// start is finished (the first KeepMusicGoing that finds the thread done, or FinishAudioStart)
// the sounds and the music asked for are kept and then loaded and started; effects asked for
// meanwhile are not heard. Without a sound output the thread says so once on stderr and the
// audio stays silent.
std::unique_ptr<TAudio> StartAudioAsync();

}  // namespace vh

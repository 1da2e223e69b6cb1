// The game's audio while its players start on a thread of their own, and once they have: the
// first frame does not wait for the sound output, the sound archive or the first song.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "audio/game_audio.h"

namespace vh {

// What a start hands over: both nullptr when there is no sound output.
struct TPlayers {
  // Declared first, ended last: the effect output may still be asking it for music.
  std::unique_ptr<TSongPlayer> songs;
  std::unique_ptr<TWaveOut> waves;
};

// Until the start has finished, the sound archive and the music asked for are kept, and are
// loaded and started by the first call (the tick's KeepMusicGoing at the latest) that finds the
// thread done; effects asked for meanwhile go unheard.
class TStartingAudio final : public TAudio {
 public:
  // Runs `open` on a thread of its own. When the first host attaches, the same thread goes on to
  // load the host's sound archive and menu song with the players it opened, and ends with
  // `threadEnd` (what the libraries it used keep for each thread is released there).
  explicit TStartingAudio(std::function<TPlayers()> open, std::function<void()> threadEnd = {});
  ~TStartingAudio() override;
  TStartingAudio(const TStartingAudio&) = delete;
  TStartingAudio& operator=(const TStartingAudio&) = delete;

  void Attach(const TAudioHost* host) override;
  void LoadSounds(const std::string& archivePath) override;
  void PlaySound(const std::string& name) override;
  void StopSound(const std::string& name) override;
  using TAudio::StopSound;
  void PlayMusic(MusicContext context) override;
  void StopMusic() override;
  void KeepMusicGoing() override;
  void FinishAudioStart() override;

  // The players are in place (or there are none): every call goes straight to them.
  bool Started() const { return started_; }

 private:
  struct Files {
    std::string soundArchive, firstSong;
  };
  void LoadAhead(Files files);  // once; empty paths load nothing
  // Every call first puts the players in place if the thread is done, without waiting for it:
  // the music asked for then starts when it would have without the thread.
  bool Ready();
  void Finish();  // waits for the thread

  std::promise<Files> files_;
  bool filesGiven_ = false;
  std::future<TPlayers> starting_;
  bool started_ = false;
  std::unique_ptr<TGameAudio> audio_;  // once started, when there is a sound output
  const TAudioHost* host_ = nullptr;
  // Asked for before the start finished.
  std::optional<std::string> sounds_;
  std::optional<MusicContext> music_;
};

}  // namespace vh

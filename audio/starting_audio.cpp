#include "audio/starting_audio.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

namespace vh {

namespace {

// Effects whose archive was loaded on the start thread: the game's first load of that archive
// takes the result (its error too) instead of reading it again.
class TWavesLoadedAhead final : public TWaveOut {
 public:
  TWavesLoadedAhead(std::unique_ptr<TWaveOut> waves, std::string path)
      : waves_(std::move(waves)), path_(std::move(path)) {
    try {
      waves_->Load(path_);
    } catch (const std::exception& error) {
      error_ = error.what();
    }
  }
  void Load(const std::string& archivePath) override {
    // Only the first load can be the one done ahead; later ones (a new surface) read the file.
    if (archivePath != std::exchange(path_, std::string())) return waves_->Load(archivePath);
    if (!error_.empty()) throw std::runtime_error(error_);
  }
  bool Play(const std::string& name) override { return waves_->Play(name); }
  void Stop(const std::string& name) override { waves_->Stop(name); }
  std::vector<std::string> Names() const override { return waves_->Names(); }

 private:
  std::unique_ptr<TWaveOut> waves_;
  std::string path_, error_;
};

// A song player whose first song was loaded on the start thread, the same way.
class TSongLoadedAhead final : public TSongPlayer {
 public:
  TSongLoadedAhead(std::unique_ptr<TSongPlayer> songs, std::string path)
      : songs_(std::move(songs)), path_(std::move(path)), loaded_(songs_->Load(path_)) {}
  bool Load(const std::string& path) override {
    if (path != std::exchange(path_, std::string())) return songs_->Load(path);
    return loaded_;
  }
  void Play() override { songs_->Play(); }
  void Free() override {
    path_.clear();
    songs_->Free();
  }
  int Order() const override { return songs_->Order(); }

 private:
  std::unique_ptr<TSongPlayer> songs_;
  std::string path_;
  bool loaded_;
};

}  // namespace

TStartingAudio::TStartingAudio(std::function<TPlayers()> open, std::function<void()> threadEnd) {
  starting_ = std::async(std::launch::async, [open = std::move(open), end = std::move(threadEnd),
                                              files = files_.get_future()]() mutable {
    struct AtEnd {
      std::function<void()>& end;
      ~AtEnd() {
        if (end) end();
      }
    } atEnd{end};
    TPlayers players = open();
    if (!players.songs && !players.waves) return players;
    const Files ahead = files.get();
    if (players.waves && !ahead.soundArchive.empty())
      players.waves = std::make_unique<TWavesLoadedAhead>(std::move(players.waves), ahead.soundArchive);
    if (players.songs && !ahead.firstSong.empty())
      players.songs = std::make_unique<TSongLoadedAhead>(std::move(players.songs), ahead.firstSong);
    return players;
  });
}

TStartingAudio::~TStartingAudio() {
  // The thread may be waiting for the files: it gets none and ends; its players end with it.
  LoadAhead({});
  if (starting_.valid()) starting_.wait();
}

void TStartingAudio::LoadAhead(Files files) {
  if (filesGiven_) return;
  filesGiven_ = true;
  files_.set_value(std::move(files));
}

void TStartingAudio::Finish() {
  LoadAhead({});
  TPlayers players;
  try {
    players = starting_.get();
  } catch (const std::exception& error) {
    // Whatever went wrong on the thread leaves the game silent, not stopped.
    std::fprintf(stderr, "Vexhollow: no sound (%s); playing silently\n", error.what());
  }
  started_ = true;
  if (!players.songs && !players.waves) return;
  audio_ = std::make_unique<TGameAudio>(std::move(players.songs), std::move(players.waves));
  audio_->Attach(host_);
  if (sounds_) audio_->LoadSounds(*sounds_);
  if (music_) audio_->PlayMusic(*music_);
  sounds_.reset();
  music_.reset();
}

bool TStartingAudio::Ready() {
  if (!started_ && starting_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish();
  return started_;
}

void TStartingAudio::Attach(const TAudioHost* host) {
  host_ = host;
  if (Ready()) {
    if (audio_) audio_->Attach(host);
  } else if (host) {
    // The menu's song is the first one every start plays.
    LoadAhead({host->PathOf(kSoundArchive), host->PathOf(SongFile(MusicContext::Menu, 0))});
  }
}

void TStartingAudio::LoadSounds(const std::string& archivePath) {
  if (!Ready()) {
    sounds_ = archivePath;
  } else if (audio_) {
    audio_->LoadSounds(archivePath);
  }
}

void TStartingAudio::PlaySound(const std::string& name) {
  // Before the output is open there is nothing to play an effect on.
  if (Ready() && audio_) audio_->PlaySound(name);
}

void TStartingAudio::StopSound(const std::string& name) {
  if (Ready() && audio_) audio_->StopSound(name);
}

void TStartingAudio::PlayMusic(MusicContext context) {
  if (!Ready()) {
    // As the players would: with music off, what was asked for before goes on.
    if (host_ && host_->MusicOn()) music_ = context;
  } else if (audio_) {
    audio_->PlayMusic(context);
  }
}

void TStartingAudio::StopMusic() {
  if (!Ready()) {
    music_.reset();
  } else if (audio_) {
    audio_->StopMusic();
  }
}

void TStartingAudio::KeepMusicGoing() {
  if (Ready() && audio_) audio_->KeepMusicGoing();
}

void TStartingAudio::FinishAudioStart() {
  if (!started_) Finish();
}

}  // namespace vh

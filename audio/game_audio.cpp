#include "audio/game_audio.h"

#include <cstdio>
#include <exception>

namespace vh {

std::string SongName(MusicContext context, int32_t level) {
  switch (context) {
    case MusicContext::Menu: return "Menu";
    case MusicContext::GameOver: return "GameOver";
    case MusicContext::Play: break;
  }
  // The three play songs take turns by level; from level 43 on, and before the first game
  // (level 0), the first one plays.
  if (level <= 0 || level > 42) return "Main1";
  static const char* const kMain[] = {"Main1", "Main2", "Main3"};
  return kMain[(level - 1) % 3];
}

std::string SongFile(MusicContext context, int32_t level) {
  return "Music/" + SongName(context, level) + ".xm";
}

TGameAudio::TGameAudio(std::unique_ptr<TSongPlayer> songs, std::unique_ptr<TWaveOut> waves)
    : songs_(std::move(songs)), waves_(std::move(waves)) {}

TGameAudio::~TGameAudio() {
  // The effect device goes first: it may still be asking the song player for music.
  waves_.reset();
  songs_.reset();
}

void TGameAudio::Warn(const std::string& text) {
  // A broken archive would otherwise print on every shot.
  if (warned_.insert(text).second) std::fprintf(stderr, "Vexhollow: %s\n", text.c_str());
}

void TGameAudio::LoadSounds(const std::string& archivePath) {
  if (!waves_) return;
  try {
    waves_->Load(archivePath);
  } catch (const std::exception& error) {
    // The game plays on without the effects (or with the ones loaded before).
    Warn(error.what());
  }
}

void TGameAudio::PlaySound(const std::string& name) {
  if (!host_ || !host_->SoundOn() || !waves_) return;
  if (!waves_->Play(name)) Warn("the sound archive has no sound \"" + name + "\"");
}

void TGameAudio::StopSound(const std::string& name) {
  if (!waves_) return;
  if (name == "all") {
    for (const std::string& sound : waves_->Names()) waves_->Stop(sound);
  } else {
    waves_->Stop(name);
  }
}

void TGameAudio::PlayMusic(MusicContext context) {
  if (!host_ || !host_->MusicOn()) return;  // whatever plays goes on
  lastSongOrder_ = 0;
  if (!currentSong_.empty()) songs_->Free();
  currentSong_.clear();
  if (!songs_) return;
  const int32_t level = host_->MusicLevel();
  // A missing or unreadable module gives no music and no message.
  if (songs_->Load(host_->PathOf(SongFile(context, level)))) {
    currentSong_ = SongName(context, level);
    songs_->Play();
  }
}

void TGameAudio::StopMusic() {
  if (!currentSong_.empty()) songs_->Free();
  currentSong_.clear();
}

void TGameAudio::KeepMusicGoing() {
  if (currentSong_.empty()) return;
  const int order = songs_->Order();
  if (order != 0 || lastSongOrder_ == 0) {
    lastSongOrder_ = order;
    return;
  }
  // Past its first order and back at order 0: the song has ended and looped. Start the
  // screen's song anew, which in play picks the file of the level current now.
  PlayMusic(host_ ? host_->ScreenMusic() : MusicContext::Menu);
}

}  // namespace vh

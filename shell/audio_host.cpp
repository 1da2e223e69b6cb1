// The options screen's sound and music switches, and what the audio reads of the main window.
#include "app/main_form.h"

namespace vh {

namespace {

class TFormAudioHost final : public TAudioHost {
 public:
  explicit TFormAudioHost(const TMainForm& form) : form_(form) {}
  bool SoundOn() const override { return form_.GameSound; }
  bool MusicOn() const override { return form_.GameMusic; }
  int32_t MusicLevel() const override { return form_.Level; }
  MusicContext ScreenMusic() const override {
    switch (form_.CurrentScreen) {
      case ScreenGame: return MusicContext::Play;
      case ScreenGameOver: return MusicContext::GameOver;
      default: return MusicContext::Menu;
    }
  }
  std::string PathOf(const std::string& relative) const override { return form_.PathOf(relative); }

 private:
  const TMainForm& form_;
};

}  // namespace

std::unique_ptr<TAudioHost> TMainForm::MakeAudioHost() { return std::make_unique<TFormAudioHost>(*this); }

void TMainForm::GameSoundClick() { GameSound = !GameSound; }

void TMainForm::GameMusicClick() { GameMusic = !GameMusic; }

}  // namespace vh

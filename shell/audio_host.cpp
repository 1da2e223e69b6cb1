// What the audio reads of the main window: the switches, play's level and the screen's music.
#include "shell/main_form.h"

namespace vh {

namespace {

class TFormAudioHost final : public TAudioHost {
 public:
  explicit TFormAudioHost(TMainForm& form) : form_(form) {}
  bool SoundOn() const override { return form_.Settings().Sound; }
  bool MusicOn() const override { return form_.Settings().Music; }
  int32_t MusicLevel() const override {
    const auto level = form_.Screens().MusicLevel;
    return level ? level(form_.Context()) : 0;
  }
  MusicContext ScreenMusic() const override {
    switch (form_.CurrentScreen) {
      case ScreenGame: return MusicContext::Play;
      case ScreenGameOver: return MusicContext::GameOver;
      default: return MusicContext::Menu;
    }
  }
  std::string PathOf(const std::string& relative) const override { return form_.PathOf(relative); }

 private:
  TMainForm& form_;
};

}  // namespace

std::unique_ptr<TAudioHost> TMainForm::MakeAudioHost() { return std::make_unique<TFormAudioHost>(*this); }

}  // namespace vh

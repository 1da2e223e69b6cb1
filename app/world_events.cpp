#include "app/world_events.h"

#include "content/layout.h"
#include "screens/splash_menu.h"
#include "shell/main_form.h"

namespace vh {

namespace {

class TFormWorldEvents final : public TWorldEvents {
 public:
  explicit TFormWorldEvents(TMainForm& form) : form_(form) {}

  // What changes the window goes through its request queue, so a frame of play is finished
  // before any of it happens. The audio itself asks the window whether sound is on.
  void PlaySound(const std::string& name) override {
    form_.Request([this, name] { form_.Audio().PlaySound(name); });
  }
  void StopSound() override {
    form_.Request([this] { form_.Audio().StopSound(); });
  }
  void PlayMusic(TWorldMusic context) override {
    form_.Request(
        [this, context] { form_.Audio().PlayMusic(static_cast<MusicContext>(static_cast<int>(context))); });
  }
  void StopMusic() override {
    form_.Request([this] { form_.Audio().StopMusic(); });
  }
  void LoadPictures(const std::string& archive) override {
    form_.Request([this, archive] {
      form_.ImageList.LoadFromFile(form_.PathOf(archive), layout::ArchivePictures(archive));
    });
  }
  void SwitchScreen(uint8_t screen) override {
    form_.Request([this, screen] { form_.SwitchScreen(screen); });
  }
  int MouseSpeed() override { return form_.SystemMouseSpeed.Get(); }
  void SetMouseSpeed(int speed) override { form_.SystemMouseSpeed.Set(speed); }
  void HidePointer() override { form_.DXDraw.SetPointer(PointerShape::Hidden); }
  void PlayEnded() override {
    form_.Request([this] { form_.State<TMenuMusicState>().Pending = true; });
  }

 private:
  TMainForm& form_;
};

}  // namespace

std::unique_ptr<TWorldEvents> MakeFormWorldEvents(TMainForm& form) {
  return std::make_unique<TFormWorldEvents>(form);
}

}  // namespace vh

// Operations of the desktop the game uses besides its window.
#pragma once

#include <string>

namespace vh {

// The program's hold on the platform, made first thing in main: it installs the stop signals
// (platform/signals.h) before SDL starts, and its end shuts SDL down (SDL_Quit) on every way
// out of main, so the windowing system's connections and the libraries SDL started are closed
// and freed rather than left to the process's exit.
class TPlatformScope {
 public:
  TPlatformScope();
  ~TPlatformScope();
  TPlatformScope(const TPlatformScope&) = delete;
  TPlatformScope& operator=(const TPlatformScope&) = delete;
};

// A modal information box (or, without a display, just stderr). The text always goes to stderr
// too, so a failure is never silent. No box opens once a stop signal has come, and one that is
// open closes when a stop signal comes.
void ShowMessage(const std::string& title, const std::string& text);

// Opens an address or a file with the desktop's handler. Returns false when that failed.
bool OpenURL(const std::string& url);

// The system's mouse speed on the scale 1..20. The game sets it during play and restores it.
class MouseSpeed {
 public:
  virtual ~MouseSpeed() = default;
  virtual int Get() = 0;
  // Values outside 1..20 leave the system's speed unchanged.
  virtual void Set(int speed) = 0;
};

// Keeps the speed in memory only: the desktop's pointer speed is the user's business on Linux.
class MemoryMouseSpeed final : public MouseSpeed {
 public:
  int Get() override { return speed_; }
  void Set(int speed) override {
    if (speed >= 1 && speed <= 20) speed_ = speed;
  }

 private:
  int speed_ = 10;
};

}  // namespace vh

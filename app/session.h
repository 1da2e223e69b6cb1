// A running game: the platform pieces, the main window on them and the loop that drives it.
// The real program and the scenario runner build the same session; only the display, the event
// source and the clock differ.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/gamepad.h"
#include "platform/loop.h"
#include "shell/main_form.h"

namespace vh {

struct TSessionOptions {
  bool headless = false;
  // Headless play (manual clock, scripted input) drawn in a window all the same (of whatever
  // video driver SDL_VIDEODRIVER names): replays in the window, and benchmarks of what drawing
  // in a window costs. The desktop's pointer is left alone: neither captured nor moved.
  bool headlessInWindow = false;
  std::string workDir;  // "" is the working directory
  // Config.cfg and screenshots; unset: workDir (see TMainFormEnv).
  std::optional<std::string> userDir;
  bool saveSettings = true;
  // False: "Config.cfg" is not read either (a replay brings the table and name it needs).
  bool readSettings = true;
  // Where each game played is recorded (TReplayRecorder); empty: not recorded.
  std::string recordPath;
  // The state hash of the recording's `check` lines (PlayStateHash); needed with recordPath.
  std::function<std::string(TMainForm&)> recordHash;
  bool vsync = true;
  // Effects and music on the machine's sound output. By default a windowed game plays them and
  // a headless one (tests, the scenario runner) stays silent.
  enum class Sound { Default, Silent, Device };
  Sound sound = Sound::Default;
  // Gamepads (platform/gamepad.h). By default a windowed game reads them and a headless one
  // does not, so a pad on the machine cannot disturb a test or a replay.
  enum class Pads { Default, Off, On };
  Pads gamepads = Pads::Default;
  // The window's icon, a PNG (see DisplayOptions::icon); empty: none.
  std::span<const uint8_t> windowIcon{};
  // A window the front program already shows, adopted instead of a new one
  // (DisplayOptions::earlyWindow and its calls); 0: none.
  unsigned long earlyWindow = 0;
  std::function<void()> earlyWindowAdopted{}, earlyWindowRefused{};
};

class TReplayRecorder;

class TGameSession {
 public:
  // Opens the display and creates the main window; FormCreate is not run yet.
  // Throws PlatformError when no display can be opened.
  TGameSession(const TSessionOptions& options, const TScreenTable& screens);
  ~TGameSession();

  TMainForm& Form() { return *form_; }
  TMainLoop& Loop() { return *loop_; }
  Display& Screen() { return *display_; }
  // Only in headless sessions (nullptr otherwise).
  ManualClock* Manual() { return manualClock_.get(); }
  ScriptedEventSource* Script() { return scripted_; }

  // The screenshot key (F12): the picture on screen into the user folder, reported on stderr.
  // It is taken before the window's key handling, so no screen (nor a text field) sees it.
  static bool IsScreenshotKey(const InputEvent& event);
  // Returns the file written; a failure is reported and play goes on ("" then).
  std::string TakeScreenshot();
  // Writes the game being recorded, if any (the program is ending); the destructor does too.
  void FinishRecording();

 private:
  TPadContext PadContext() const;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Clock> realClock_;
  std::unique_ptr<PassClock> passClock_;  // the real clock, held still for each loop pass
  std::unique_ptr<ManualClock> manualClock_;
  std::unique_ptr<EventSource> events_;
  ScriptedEventSource* scripted_ = nullptr;
  MemoryMouseSpeed mouseSpeed_;
  std::unique_ptr<TAudio> audio_;  // outlives the window that plays on it
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<TMainLoop> loop_;
  std::unique_ptr<TReplayRecorder> recorder_;
};

}  // namespace vh

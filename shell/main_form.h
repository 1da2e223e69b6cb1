// The main window: owns every component of the game, the settings, the screens' states and the
// frame tick, and hands each screen handler a TScreenContext rather than itself. A fresh
// TMainForm is a fresh game, which is what the tests and the scenario runner rely on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/pictures.h"
#include "platform/pointer_speed.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/timers.h"
#include "shell/screen_context.h"
#include "shell/screens.h"
#include "shell/settings.h"
#include "world/sprite.h"

namespace vh {

class TMainLoop;

// What the main window is given rather than owning: the platform's pieces, so the same window
// runs in a real window or headless with an injected clock.
struct TMainFormEnv {
  Display* display = nullptr;
  Clock* clock = nullptr;
  MouseSpeed* mouseSpeed = nullptr;
  TAudio* audio = nullptr;  // nullptr: silent
  TScreenTable screens;
  // Folder holding Data/, Music/ and Config.cfg; "" is the working directory.
  std::string workDir;
  // Folder for Config.cfg and screenshots when it is not workDir (an installed copy).
  std::optional<std::string> userDir;
  // False when the user folder cannot be written: settings are read but never saved.
  bool saveSettings = true;
  // False: "Config.cfg" is not read (a replay carries what play needs of it).
  bool readSettings = true;
};

class TMainForm {
 public:
  explicit TMainForm(const TMainFormEnv& env);
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Window handlers.
  void FormCreate();  // throws PlatformError when the menu pictures cannot be loaded
  void FormDestroy();
  void FormResize() { windowResized_ = true; }
  void DXDrawInitialize();
  void DXDrawFinalize();
  void DXTimerTimer(int lagCount);  // the frame tick
  void DXTimerActivate();
  void DXTimerDeactivate();
  // Everything the loop delivers besides ticks (the loop itself keeps DXInput's keys).
  void HandleEvent(const InputEvent& event);

  // Keys and the mouse, routed to the current screen's handlers (shell/screens.h).
  void FormKeyDown(int key, bool alt);
  void DXDrawMouseMove(int x, int y);  // x, y: surface pixels
  void DXDrawMouseDown(MouseButton button);
  // Captures or releases the pointer as the current screen, the screens' states (the exit
  // prompt) and the window's activity ask (TScreenHandlers::CapturesPointer); run after every
  // event and tick.
  void UpdatePointerCapture();
  void FormClose();

  void SwitchScreen(uint8_t screen);
  void GameFullScreenClick();

  // What play asks of the window (a screen switch, pictures, music, sounds): run at once, or,
  // while a frame is being made, after that frame's draw and purge, in the order asked. A frame
  // then never goes on over a screen it has just left.
  void Request(std::function<void()> request);

  // The state of the kind T the screen table listed; throws std::logic_error when it has none.
  template <class T>
  T& State() {
    return context_.State<T>();
  }
  // What the screens are given.
  TScreenContext& Context() { return context_; }
  // The settings, the table and their files.
  TGameSettings& Settings() { return settings_; }
  // The table reset: default rows, then the high-score screen is entered.
  void ResetHighScores();

  // Runs a handler the loop calls; an error abandons that handler only and is reported (once
  // per distinct message) instead of ending the program and the game in progress.
  template <class F>
  void Guarded(F&& handler) {
    try {
      handler();
    } catch (const std::exception& error) {
      ReportError(error.what());
    }
  }
  void ReportError(const std::string& text);

  // Path of a file of the run folder ("Data/GraphicsMenu.dxg", "Config.cfg").
  std::string PathOf(const std::string& relative) const;
  // Path of a file of the user folder ("Config.cfg", screenshots).
  std::string UserPathOf(const std::string& relative) const;
  // The user folder itself; "" is the working folder.
  std::string UserFolder() const { return userDir_ ? *userDir_ : workDir_; }

  // Components.
  Display& DXDraw;
  TPictureList ImageList;
  TSpriteEngine SpriteEngine;
  TDXInput DXInput;
  TDXTimer DXTimer;
  TTimer Timer1{4000};
  // Play's timers: the level banner, the special weapon's shots, the monsters' arrival.
  TTimer Timer_Level{2000};
  TTimer Timer_Weapon{1000};
  TTimer Timer_Monster{300};
  Clock& Clock_;
  MouseSpeed& SystemMouseSpeed;
  TAudio& Audio() { return *audio_; }
  TRandom Random;
  TMainLoop* Loop = nullptr;  // set by whoever runs the loop; used to end the program
  // The game being recorded, as a whole recording up to now ("" when none is; set by whoever
  // records): a result sent online goes with it, so the score service can check it.
  std::function<std::string()> RecordingSoFar;

  uint8_t CurrentScreen = ScreenNone;
  std::string TextFontName = "Arial";
  int LastLagCount = 0;  // for diagnostics and the scenario dump
  // The last pointer position on the surface, written by the mouse-move handler.
  int MouseX = 0;
  int MouseY = 0;

  const TScreenTable& Screens() const { return screens_; }
  // Ticks run so far (diagnostics).
  uint64_t TickCount() const { return tickCount_; }

 private:
  const TScreenHandlers& Handlers() const;  // of the current screen
  void ApplyRequests();
  bool active_ = true;  // the application has the focus
  bool windowResized_ = false;
  TScaledPointer scaledPointer_;  // the sight's pointer while captured
  TScreenTable screens_;
  std::string workDir_;
  std::optional<std::string> userDir_;
  TGameSettings settings_;
  std::vector<std::unique_ptr<TScreenState>> states_;
  TScreenContext context_;
  std::unique_ptr<TAudio> silentAudio_;
  TAudio* audio_;
  // What the audio reads of this window: the switches, the level, the screen's music.
  std::unique_ptr<TAudioHost> MakeAudioHost();
  std::unique_ptr<TAudioHost> audioHost_;
  uint64_t tickCount_ = 0;
  std::set<std::string> reported_;
  bool inFrame_ = false;  // the current screen's frame handler is running
  std::deque<std::function<void()>> requests_;
};

}  // namespace vh

// The main window: owns every component and every long-lived object of the game, the flags the
// screens read and set, and the state of play. A fresh TMainForm is a fresh game, which is what
// the tests and the scenario runner rely on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/screens.h"
#include "audio/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/pointer_speed.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/timers.h"
#include "store/config_file.h"
#include "store/high_scores.h"
#include "store/settings_file.h"
#include "world/sprite.h"
#include "world/world.h"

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
  void FormResize() { WindowResized = true; }
  void DXDrawInitialize();
  void DXDrawFinalize();
  void DXTimerTimer(int lagCount);  // the frame tick
  void DXTimerActivate();
  void DXTimerDeactivate();
  // Everything the loop delivers besides ticks (the loop itself keeps DXInput's keys).
  void HandleEvent(const InputEvent& event);

  // Keys and the mouse, routed to the current screen's handlers (app/screens.h).
  void FormKeyDown(int key, bool alt);
  void DXDrawMouseMove(int x, int y);  // x, y: surface pixels
  void DXDrawMouseDown(MouseButton button);
  // Captures or releases the pointer as the current screen, the exit prompt and the window's
  // activity ask (TScreenHandlers::CapturesPointer); run after every event and tick.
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
    for (const auto& state : states_) {
      if (auto* found = dynamic_cast<T*>(state.get())) return *found;
    }
    throw std::logic_error("the screen table lists no state of this kind");
  }
  // The options screen's sound and music switches (app/audio_clicks.cpp): each inverts its flag
  // and nothing more; the options screen starts or stops the music itself.
  void GameSoundClick();
  void GameMusicClick();

  // "Config.cfg": read at start, written on leaving several screens.
  void ReadConfig();
  void SaveConfig();
  // "Settings.cfg" beside it: read at start (bad lines named on stderr), written when the
  // player changes a setting, skipped wherever Config.cfg saving is.
  void ReadSettings();
  void SaveSettings();
  // The settings and the table as "Config.cfg" would keep them now.
  TConfigData ConfigData() const;
  // Removes the temporary files of saves of "Config.cfg" that were cut short (store/leftovers.h).
  void RemoveSaveLeftovers();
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
  TTimer Timer_Level{2000};
  TTimer Timer_Weapon{1000};
  TTimer Timer_Monster{300};
  Clock& Clock_;
  MouseSpeed& SystemMouseSpeed;
  TAudio& Audio() { return *audio_; }
  TRandom Random;
  TMainLoop* Loop = nullptr;  // set by whoever runs the loop; used to end the program

  // Flags.
  bool GameFullScreen = false;
  bool GameSound = true;
  bool GameMusic = true;
  bool GameMainExit = false;
  bool GameEnterName = false;
  bool GameSendResult = false;
  bool GamegoEdit = false;
  bool GameClearHighScore = false;
  // A recorded game is being replayed: nothing it does may reach the table, the files or the
  // score service (a replayed game over enters no name).
  bool Replaying = false;

  // Fields.
  uint8_t CurrentScreen = ScreenNone;
  std::string PlayerCountry;
  std::string PlayerName;

  // Shared variables of the shell.
  std::string TextFontName = "Arial";
  bool WindowResized = false;
  bool MenuMusicPending = false;  // the next main menu or high-score screen restarts the menu music
  int LastLagCount = 0;  // for diagnostics and the scenario dump
  // The last pointer position on the surface, written by the mouse-move handler.
  int MouseX = 0;
  int MouseY = 0;

  THighScoreTable HighScores;

  // The state of play. What it asks of the window (sounds, music, pictures, the screen switch)
  // comes back through WorldEvents.
  std::unique_ptr<TWorldEvents> WorldEvents;
  TWorld World;
  // The variables of play the shell and the screens read by their own names.
  int32_t& Level = World.Level;
  int32_t& Score = World.Score;
  uint8_t& MonsterCount = World.MonsterCount;
  bool& GameOverPending = World.GameOverPending;
  bool& GamePaused = World.GamePaused;
  int32_t& SavedMouseSpeed = World.SavedMouseSpeed;

  const TScreenTable& Screens() const { return screens_; }
  // Ticks run so far (diagnostics).
  uint64_t TickCount() const { return tickCount_; }

 private:
  const TScreenHandlers& Handlers() const;  // of the current screen
  bool active_ = true;            // the application has the focus
  TScaledPointer scaledPointer_;  // the sight's pointer while captured
  TScreenTable screens_;
  std::vector<std::unique_ptr<TScreenState>> states_;
  std::string workDir_;
  std::optional<std::string> userDir_;
  bool saveSettings_;
  bool readSettings_;
  TConfigFile config_;
  std::string settingsPath_;
  std::unique_ptr<TAudio> silentAudio_;
  TAudio* audio_;
  // What the audio reads of this window: the switches, the level, the screen's music.
  std::unique_ptr<TAudioHost> MakeAudioHost();
  std::unique_ptr<TAudioHost> audioHost_;
  uint64_t tickCount_ = 0;
  std::set<std::string> reported_;
  bool inFrame_ = false;  // the current screen's frame handler is running
  std::deque<std::function<void()>> requests_;
  void ApplyRequests();
};

}  // namespace vh

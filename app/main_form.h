// The main window: owns every component and every long-lived object of the game, the flags the
// screens read and set, and the state of play. A fresh TMainForm is a fresh game, which is what
// the tests and the scenario runner rely on.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/play_state.h"
#include "app/screens.h"
#include "audio/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/timers.h"
#include "store/config_file.h"
#include "store/high_scores.h"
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

  void SwitchScreen(uint8_t screen);
  void GameFullScreenClick();

  // "Config.cfg": read at start, written on leaving several screens.
  void ReadConfig();
  void SaveConfig();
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
  std::string Edit1;  // the player's country being edited
  std::string Edit2;  // the player's name being edited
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

  // Fields.
  uint8_t CurrentScreen = ScreenNone;
  int32_t Level = 0;
  int32_t Score = 0;
  uint8_t MonsterCount = 0;
  std::string PlayerCountry;
  std::string PlayerName;

  // Shared variables of the shell.
  std::string TextFontName = "Arial";
  uint8_t CursorBlink = 0;
  bool WindowResized = false;
  bool GameOverPending = false;
  bool GamePaused = false;
  int32_t SavedMouseSpeed = 0;
  int CountryTextWidth = 0;
  bool MenuMusicPending = false;  // the next main menu or high-score screen restarts the menu music
  uint8_t HelpPage = 1;
  int LastLagCount = 0;  // for diagnostics and the scenario dump

  TPlayState Play;
  THighScoreTable HighScores;

  const TScreenTable& Screens() const { return screens_; }
  // Ticks run so far (diagnostics).
  uint64_t TickCount() const { return tickCount_; }

 private:
  void CursorBlinkStep();
  TConfigData ConfigData() const;
  TScreenTable screens_;
  std::string workDir_;
  TConfigFile config_;
  std::unique_ptr<TAudio> silentAudio_;
  TAudio* audio_;
  uint64_t tickCount_ = 0;
  std::set<std::string> reported_;
};

}  // namespace vh

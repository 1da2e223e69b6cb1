// Records each game the window plays, from Start Game to the end of that game (the game-over
// screen left, play left, the program ended), as a replay: a scenario script that starts with
// what play found at its start (seed, clock, timers' phases, table, pointer, held keys) and then
// has every loop pass that did something, with its events as the window took them and its frame
// tick's lag count, and every 100 ticks the state hash. The file is written whole or not at all
// when the game ends; a failure costs one line on stderr.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/main_form.h"

namespace vh {

class TMainLoop;

class TReplayRecorder {
 public:
  // `path`: the file each game replaces (the user folder's "last-game.vxr" or --record's).
  // `stateHash`: the hash the `check` lines carry (PlayStateHash of app/scenario.h).
  using THash = std::function<std::string(TMainForm&)>;
  TReplayRecorder(TMainForm& form, TMainLoop& loop, std::string path, THash stateHash);
  ~TReplayRecorder();
  TReplayRecorder(const TReplayRecorder&) = delete;
  TReplayRecorder& operator=(const TReplayRecorder&) = delete;

  // The loop's event handler calls these around the window's handling of each event.
  void BeforeEvent();
  void AfterEvent(const InputEvent& event);
  // The loop's pass ended (TMainLoop::OnPassEnd).
  void PassEnded(int lagCount, bool timerFired);
  // Writes the game recorded so far, if one is being recorded (the program is ending).
  void Finish();

  bool Recording() const { return recording_; }
  // The game recorded so far as a whole recording that ends now, for the score service to
  // replay up to the moment its result is sent; "" when no game is being recorded. The events
  // of the pass under way are taken by a pass of no time, which runs no tick.
  std::string SoFar() const;
  const std::string& Text() const { return text_; }

 private:
  struct TStart {
    uint64_t clockMs = 0;
    uint32_t seed = 0, reseeds = 0;
    TDXTimer::TState frameTimer;
    TTimer::TState timers[4];
    int pointerX = 0, pointerY = 0;
    std::string held;  // "hold KEY" lines
  };
  void Begin();
  void Line(const std::string& line);

  TMainForm& form_;
  TMainLoop& loop_;
  std::string path_;
  THash stateHash_;
  bool recording_ = false;
  uint8_t screenBefore_ = 0;
  TStart start_;
  std::string text_;
  bool altDown_ = false;
  bool passHadEvents_ = false;
  uint64_t lastPassMs_ = 0;
  uint64_t tickBase_ = 0;
  uint64_t passTicks_ = 0;  // the tick count when the last pass ended
};

}  // namespace vh

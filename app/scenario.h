// The scenario runner: drives a headless session from a plain-text script and reports the
// game's state as JSON. Tests, benchmarks, replays and bug reports are written as scripts.
// The script language and the dump are described in docs/scenarios.md.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/session.h"

namespace vh {

// The state of the game as one JSON document (pretty-printed when indent >= 0).
std::string DumpState(TMainForm& form, int indent = 2);
// A hash of the state of play (16 hex digits): the screen, the hero's numbers, the shared state
// of play and every sprite as the dump shows them; nothing that only drawing uses.
std::string PlayStateHash(TMainForm& form);

// A run that a stop signal (SIGINT, SIGTERM) ended between two commands or ticks.
class TScenarioStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A replay whose game went otherwise than recorded: a `check` hash or a tick's lag count differs.
class TReplayDiffers : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TScenario {
 public:
  // How much is drawn. EveryTick draws every frame, as the real game does. ForScreenshots draws
  // only the ticks whose picture a screenshot of the script shows (Run looks ahead for it); the
  // frame handlers still run, so the state is the same, many times faster.
  enum class TDrawing { EveryTick, ForScreenshots };

  // The session must be headless and FormCreate done. Output of "dump" commands goes to out.
  // Makes the loop's first pass at once, as the real game's loop does when it starts: the first
  // frame tick comes at the start time, not one interval later.
  TScenario(TGameSession& session, std::ostream& out, TDrawing drawing = TDrawing::EveryTick);

  // Runs every line of the script (LF, CRLF or a lone CR ends a line). Throws
  // std::runtime_error naming the line on a bad command, TScenarioStopped on a stop signal.
  void Run(std::istream& script, const std::string& scriptName = "script");
  // Runs one command line (no-op for blank lines and comments). With ForScreenshots drawing a
  // screenshot needs the look-ahead of Run.
  void Execute(const std::string& line);

  // One tick: the clock advances by the frame interval and the loop makes one pass.
  void Tick();

  // Called before the clock moves by ms (a pass of `tick`, `advance` or `pass`): a replay in a
  // window waits there to keep the recorded speed, pauses and steps. It may throw to stop.
  std::function<void(uint64_t ms)> BeforeClockMoves;

  // The script is a replay (it began with `version`): its events wait for the next pass, as
  // the real loop takes them, and its end must be its `end` line.
  bool Replay() const { return replay_ != nullptr; }

  // The program has ended (the window was closed, the exit prompt's Yes): no command may
  // follow, as none could reach the real program.
  bool Ended() const { return !endedBy_.empty(); }

 private:
  void Pass(bool draw);  // one loop pass at the current clock time
  void Push(const InputEvent& event);
  void TickDrawn(bool draw);
  void CheckStop() const;
  void MoveClock(uint64_t ms);
  // The replay's commands (app/scenario_replay.cpp); false when cmd is none of them.
  bool ExecuteReplay(const std::string& cmd, const std::vector<std::string>& w);
  void ReplayStart();
  void ReplayPass(uint64_t ms, int lagCount);
  int64_t ReplayTicks() const;
  void ReplayEndOfScript() const;

  struct TReplayState;
  std::shared_ptr<TReplayState> replay_;
  uint64_t commandsRun_ = 0;

  TGameSession& session_;
  std::ostream& out_;
  TDrawing drawing_;
  bool altHeld_ = false;
  int mouseX_ = 0, mouseY_ = 0;
  bool drawLastPass_ = false;   // the look-ahead found a screenshot before the clock moves again
  bool pictureCurrent_ = true;  // the last tick was drawn
  std::string command_;         // the command being run
  std::string endedBy_;         // the command after which the program ended
};

}  // namespace vh

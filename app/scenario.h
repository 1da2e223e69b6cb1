// The scenario runner: drives a headless session from a plain-text script and reports the
// game's state as JSON. Tests, benchmarks, replays and bug reports are written as scripts.
// The script language and the dump are described in docs/scenarios.md.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "app/session.h"

namespace vh {

// The state of the game as one JSON document (pretty-printed when indent >= 0).
std::string DumpState(TMainForm& form, int indent = 2);

class TScenario {
 public:
  // The session must be headless. Output of "dump" commands goes to out.
  TScenario(TGameSession& session, std::ostream& out);

  // Runs every line of the script. Throws std::runtime_error naming the line on a bad command.
  void Run(std::istream& script, const std::string& scriptName = "script");
  // Runs one command line (no-op for blank lines and comments).
  void Execute(const std::string& line);

  // One tick: the clock advances by the frame interval and the loop makes one pass.
  void Tick();

 private:
  void Pass();  // one loop pass at the current clock time
  void Push(const InputEvent& event);

  TGameSession& session_;
  std::ostream& out_;
  bool altHeld_ = false;
  int mouseX_ = 0, mouseY_ = 0;
};

}  // namespace vh

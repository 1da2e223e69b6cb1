// The game's command line, read the same way by the small program that answers --help and
// --version without loading the game and by the game itself: its options, usage and help text
// live here only.
#pragma once

#include <optional>
#include <string>

namespace vh {

struct TGameCommandLine {
  std::optional<std::string> DataDir;  // --data DIR
  std::string RecordPath;              // --record FILE; "" : the user folder's last-game.vxr
  std::string ReplayPath;              // --replay FILE; "" : play
};

// Reads the options into *options. Returns the exit status when the program ends here: 0 after
// printing the help or the version on stdout, 2 after naming a wrong option and the usage on
// stderr. Nothing when the game is to start.
std::optional<int> ReadGameCommandLine(int argc, const char* const* argv, TGameCommandLine* options);

}  // namespace vh

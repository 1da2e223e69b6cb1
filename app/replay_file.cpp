#include "app/replay_file.h"

#include <fstream>
#include <sstream>

namespace vh {

bool IsReplayFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A recording starts with two comment lines; a few more are allowed for hand-written notes.
  // Read in pieces of a bounded size: a file without line ends (/dev/zero) is no replay.
  char piece[4096];
  for (int lines = 0; lines < 16; ++lines) {
    if (!in.getline(piece, sizeof piece)) return false;  // at the end, or a line too long
    const std::string line(piece);
    std::istringstream words(line.substr(0, line.find('#')));
    std::string first;
    if (words >> first) return first == "version";
  }
  return false;
}

std::string LastGamePath(const std::string& userFolder) {
  return userFolder.empty() ? std::string("last-game.vxr") : userFolder + "/last-game.vxr";
}

}  // namespace vh

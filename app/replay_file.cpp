#include "app/replay_file.h"

#include <fstream>
#include <sstream>

namespace vh {

bool IsReplayFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A recording starts with two comment lines; a few more are allowed for hand-written notes.
  for (int lines = 0; in && lines < 16; ++lines) {
    std::string line;
    std::getline(in, line, '\n');
    if (line.size() > 4096) return false;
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

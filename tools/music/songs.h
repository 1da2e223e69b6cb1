// The game's five songs, composed in code: "Menu", "Main1", "Main2", "Main3", "GameOver".
#pragma once

#include <string>
#include <vector>

#include "tools/music/xm.h"

namespace music {

struct Song {
  std::string file;  // "Menu" for "Music/Menu.xm"
  xm::Module module;
};

std::vector<Song> MakeSongs();

}  // namespace music

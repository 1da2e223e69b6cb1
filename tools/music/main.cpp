// vexhollow-music: composes the game's songs and writes them as FastTracker 2 modules.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "tools/music/songs.h"

int main(int argc, char** argv) {
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      dir = argv[++i];
    } else {
      dir.clear();
      break;
    }
  }
  if (dir.empty()) {
    std::fprintf(
        stderr,
        "usage: vexhollow-music --out DIR\nWrites DIR/Menu.xm, Main1.xm, Main2.xm, Main3.xm and GameOver.xm.\n");
    return 2;
  }
  try {
    for (const music::Song& song : music::MakeSongs()) {
      const std::vector<uint8_t> bytes = xm::Write(song.module);
      const std::string path = dir + "/" + song.file + ".xm";
      // Written beside and renamed over, so a build that stops halfway leaves no broken song.
      const std::string part = path + ".part";
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      out.close();
      if (!out || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        throw std::runtime_error("cannot write " + path);
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexhollow-music: %s\n", error.what());
    return 1;
  }
  return 0;
}

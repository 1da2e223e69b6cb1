// Players that play nothing and remember what they were asked, and a host with plain fields.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/game_audio.h"

namespace vh::audiotest {

struct Host final : TAudioHost {
  bool sound = true, music = true;
  int32_t level = 0;
  MusicContext screen = MusicContext::Menu;
  std::string runDir = "run";
  bool SoundOn() const override { return sound; }
  bool MusicOn() const override { return music; }
  int32_t MusicLevel() const override { return level; }
  MusicContext ScreenMusic() const override { return screen; }
  std::string PathOf(const std::string& relative) const override { return runDir + "/" + relative; }
};

// Plays nothing; remembers what plays and what was stopped.
struct Waves final : TWaveOut {
  std::vector<std::string> names{"beep", "boom", "button_up"};
  std::map<std::string, int> playing;
  bool failLoad = false;
  int loads = 0;
  void Load(const std::string&) override {
    if (failLoad) throw std::runtime_error("bad archive");
    ++loads;
  }
  bool Play(const std::string& name) override {
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    ++playing[name];
    return true;
  }
  void Stop(const std::string& name) override { playing.erase(name); }
  std::vector<std::string> Names() const override { return names; }
};

// A song whose order the test sets by hand.
struct Songs final : TSongPlayer {
  std::vector<std::string> loads;
  std::set<std::string> missing;  // paths that fail to load
  bool loaded = false, playing = false;
  int frees = 0, order = 0;
  bool Load(const std::string& path) override {
    loads.push_back(path);
    loaded = !missing.count(path);
    playing = false;
    order = 0;
    return loaded;
  }
  void Play() override { playing = loaded; }
  void Free() override {
    ++frees;
    loaded = playing = false;
  }
  int Order() const override { return order; }
};

}  // namespace vh::audiotest

// The player's settings and the high-score table, and the two files that keep them: "Config.cfg"
// (the switches, the country, the name and the table) and "Settings.cfg" beside it (the sight
// speed). Read at start; written when a screen that changes them is left and when the player
// steps the sight speed. The main window owns one; the screens reach it through their context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/config_file.h"
#include "store/high_scores.h"
#include "store/settings_file.h"

namespace vh {

// A part of "Config.cfg" kept elsewhere than here: the country and the name being typed live
// with the screens that edit them.
class TConfigPart {
 public:
  virtual ~TConfigPart() = default;
  // Read from the file, and after every save (the save's copy of the texts, without the fill).
  virtual void ReadSettings(const TConfigData&) {}
  virtual void WriteSettings(TConfigData&) const {}
};

struct TGameSettingsFiles {
  std::string ConfigPath;    // "Config.cfg"
  std::string SettingsPath;  // "Settings.cfg"
  // False when the user folder cannot be written: settings are read but never saved.
  bool Save = true;
  // False: neither file is read (a replay carries what play needs of them).
  bool Read = true;
};

class TGameSettings {
 public:
  explicit TGameSettings(const TGameSettingsFiles& files);

  // The switches of the options screen.
  bool FullScreen = false;
  bool Sound = true;
  bool Music = true;
  // The sight's speed in play (1..20 on the pointer scale); play takes it when a game starts.
  int32_t SightSpeed = kSightSpeedDefault;
  THighScoreTable HighScores = DefaultHighScores();
  // A recorded game is being replayed: nothing it does may reach the table or the files.
  bool Replaying = false;

  // The parts of "Config.cfg" kept elsewhere; they outlive this service's use of them.
  void AddPart(TConfigPart* part) { parts_.push_back(part); }

  // "Config.cfg": read at start (a problem named on stderr); true when the file asks for full
  // screen (the window switches itself).
  bool ReadConfig();
  // Written on leaving several screens; skipped where saving is off and during a replay.
  void SaveConfig();
  // The settings and the table as "Config.cfg" would keep them now.
  TConfigData ConfigData() const;
  // "Settings.cfg": read at start (bad lines named on stderr), written when the player changes
  // a setting, skipped wherever "Config.cfg" saving is.
  void ReadSettings();
  void SaveSettings();
  // Removes the temporary files of saves of "Config.cfg" that were cut short (store/leftovers.h).
  void RemoveSaveLeftovers();

 private:
  TConfigFile config_;
  std::string settingsPath_;
  bool save_;
  bool read_;
  std::vector<TConfigPart*> parts_;
};

}  // namespace vh

#include "shell/settings.h"

#include <iostream>

#include "store/leftovers.h"

namespace vh {

TGameSettings::TGameSettings(const TGameSettingsFiles& files)
    : config_(files.ConfigPath), settingsPath_(files.SettingsPath), save_(files.Save), read_(files.Read) {}

TConfigData TGameSettings::ConfigData() const {
  TConfigData data;
  data.FullScreen = FullScreen;
  data.Music = Music;
  data.Sound = Sound;
  for (const TConfigPart* part : parts_) part->WriteSettings(data);
  data.HighScores = HighScores;
  return data;
}

bool TGameSettings::ReadConfig() {
  if (!read_) return false;
  TConfigData data = ConfigData();
  std::string error;
  TConfigReadResult result = config_.Read(data, &error);
  if (!error.empty()) std::cerr << "Vexhollow: " << error << '\n';
  if (result.Status != TConfigReadStatus::Read) return false;
  Music = data.Music;
  Sound = data.Sound;
  for (TConfigPart* part : parts_) part->ReadSettings(data);
  HighScores = data.HighScores;
  return result.FullScreenRequested;
}

void TGameSettings::RemoveSaveLeftovers() {
  // A folder the game may not write to is not the game's to tidy either.
  if (!save_) return;
  TLeftoverCleanup cleanup = vh::RemoveSaveLeftovers(config_.Path());
  for (const std::string& file : cleanup.Removed)
    std::cerr << "Vexhollow: removed \"" << file << "\", left by a save that was cut short\n";
  if (!cleanup.Error.empty()) std::cerr << "Vexhollow: " << cleanup.Error << '\n';
}

void TGameSettings::SaveConfig() {
  // The file pads the texts with '%'; the pad goes to the file only. The parts take the texts
  // back as saved, so a result entered right after a save cannot reach the table as "Zed%%".
  const TConfigData data = ConfigData();
  for (TConfigPart* part : parts_) part->ReadSettings(data);
  // Said once at start when the user folder cannot be written. A replay saves nothing.
  if (!save_ || Replaying) return;
  std::string error;
  if (!config_.Save(ConfigData(), &error) && !error.empty()) std::cerr << "Vexhollow: " << error << '\n';
}

void TGameSettings::ReadSettings() {
  if (!read_) return;
  TSettings settings;
  settings.SightSpeed = SightSpeed;
  std::vector<std::string> problems;
  ReadSettingsFile(settingsPath_, settings, problems);
  for (const std::string& problem : problems) std::cerr << "Vexhollow: " << problem << '\n';
  SightSpeed = settings.SightSpeed;
}

void TGameSettings::SaveSettings() {
  // A replay steps the sight speed as the player did, but keeps nothing.
  if (!save_ || Replaying) return;
  TSettings settings;
  settings.SightSpeed = SightSpeed;
  std::string error;
  if (!SaveSettingsFile(settingsPath_, settings, &error) && !error.empty())
    std::cerr << "Vexhollow: " << error << '\n';
}

}  // namespace vh

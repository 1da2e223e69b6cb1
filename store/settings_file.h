// "Settings.cfg": the game's own settings beside "Config.cfg", which keeps its fixed 25 lines.
//
// A text file of `key = value` lines; blank lines and lines starting with '#' are skipped.
// Known keys:
//   sight-speed = N    how fast the sight follows the mouse in play, 1..20 on the pointer-speed
//                      scale (platform/pointer_speed.h); 3, one eighth of the mouse, by default
// A line that is not one of these (an unknown key, a value out of range, no '=') is named in the
// problems and ignored; the rest of the file is still read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/atomic_file.h"

namespace vh {

inline constexpr std::string_view SettingsFileName = "Settings.cfg";
inline constexpr int kSightSpeedMin = 1, kSightSpeedMax = 20, kSightSpeedDefault = 3;
// Far more than the game writes; a larger file is not ours and is not read.
inline constexpr std::size_t SettingsFileSizeLimit = 64 * 1024;

struct TSettings {
  int SightSpeed = kSightSpeedDefault;
  bool operator==(const TSettings&) const = default;
};

// Applies the text's lines to `settings`; each line it cannot use is described in `problems`
// ("line 3: ...").
void ParseSettings(std::string_view text, TSettings& settings, std::vector<std::string>& problems);
std::string FormatSettings(const TSettings& settings);

// Reads the file into `settings`. A missing file changes nothing and reports nothing; one that
// cannot be read (a folder, not a regular file, too large, no permission) changes nothing and
// is described in `problems`, as is every bad line of one that can.
void ReadSettingsFile(const std::string& path, TSettings& settings, std::vector<std::string>& problems);

// Replaces the file whole through ReplaceFileContents; false with `*error` set on failure.
bool SaveSettingsFile(const std::string& path, const TSettings& settings, std::string* error,
                      TFileOps& ops = SystemFileOps());

}  // namespace vh

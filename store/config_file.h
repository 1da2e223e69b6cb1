// "Config.cfg": the settings and the high-score table kept between runs.
//
// The file has 25 lines, each ended by CR LF, each line the EncodeText of a
// value (an empty value is an empty line):
//   1-3        "true" / "false" for full screen, music, sound (not filled)
//   4, 5       the player's country and name, filled
//   6, 8 .. 24 the name of high-score row 1 .. 10, filled
//   7, 9 .. 25 the score of row 1 .. 10 as decimal text, filled
// "Filled" means '%' characters are added at the end until the length is a
// multiple of 5, so that DecodeText gives the value back exactly; the reader
// strips trailing '%' again. Typed names never contain '%', so no value of
// the player's loses anything to the fill; a value that itself ends in '%'
// (only possible from a hand-edited file) does lose those characters.
//
// Typical use by the main window:
//   at start, after ResetHighScores and with the flags at their defaults:
//     TConfigFile config("Config.cfg");
//     TConfigData data = <current flags, texts and table>;
//     std::string error;
//     TConfigReadResult r = config.Read(data, &error);
//     if (!error.empty()) <print error once on stderr>;
//     <copy Music, Sound, Country, Name, HighScores back from data>;
//     if (r.FullScreenRequested) GameFullScreenClick();
//   whenever the options, high-score or game-over screen is left:
//     if (!config.Save(<current data>, &error) && !error.empty()) <print error>;
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "store/atomic_file.h"
#include "store/high_scores.h"
#include "store/regular_file.h"

namespace vh {

// The name of the file, in the working directory.
inline constexpr std::string_view ConfigFileName = "Config.cfg";

// Files larger than this are not read (the game writes well under 1 KiB; a
// larger file is not one of ours, and the limit keeps memory bounded).
inline constexpr std::size_t ConfigFileSizeLimit = 1024 * 1024;

inline constexpr int ConfigLineCount = 25;

// How many damaged files are kept set aside ("Config.cfg.bad", ".bad1" ..).
inline constexpr int DamagedCopyLimit = 10;

// Everything the file keeps. The defaults are those of a first start.
struct TConfigData {
  bool FullScreen = false;
  bool Music = true;
  bool Sound = true;
  std::string Country;  // the text of the country field, without fill
  std::string Name;     // the text of the name field, without fill
  THighScoreTable HighScores = DefaultHighScores();

  bool operator==(const TConfigData&) const = default;
};

enum class TConfigReadStatus {
  Read,     // the file was there and has been read
  Missing,  // there is no such file; nothing was changed
  Failed,   // the file is there but could not be read; nothing was changed
};

struct TConfigReadResult {
  TConfigReadStatus Status = TConfigReadStatus::Missing;
  // Line 1 was not exactly "false" (this includes an empty or short file):
  // the caller turns full screen on (GameFullScreenClick). FullScreen in the
  // data is never changed by reading.
  bool FullScreenRequested = false;
  // The text held something the reader had to skip or drop, so a save would
  // not write it back: characters outside SymbolAlphabet in a line, a flag
  // line that is neither "true" nor "false", a score that is not a decimal
  // 32-bit number, or non-empty lines after the 25th. A short or empty text
  // is not damaged (its missing lines read as empty).
  bool Damaged = false;
};

// Applies the file's text to `data` the way the game reads it at start:
//  - line 1 sets only FullScreenRequested (see above);
//  - lines 2, 3 clear Music / Sound when exactly "false", else leave them;
//  - lines 4, 5 always set Country / Name (stripped; also when empty);
//  - each non-empty row name or score line replaces that field of the row;
//    an empty line, or a score that is not a decimal 32-bit integer, leaves
//    the field as it was (at start: the default row).
// Lines end at CR LF, LF or CR; lines the text does not have read as empty.
// Lines after the 25th are ignored. Any bytes are accepted. Everything that
// makes the result Damaged is described in `*warnings` (when given; several
// are joined with "; "), and the rest is still read.
TConfigReadResult ParseConfig(std::string_view text, TConfigData& data, std::string* warnings = nullptr);

// The whole file for `data`, exactly as SaveConfig writes it.
std::string FormatConfig(const TConfigData& data);

// Reads the file at `path` into `data` with ParseConfig. A missing file gives
// Missing and no error. A file that exists but cannot be read (no permission,
// a folder, not a regular file, a link to anything but a regular file of the
// player's, larger than ConfigFileSizeLimit, an I/O error) gives Failed,
// changes nothing and sets `*error`. Warnings of
// ParseConfig also go to `*error` with the status Read. `*error` is cleared
// first, so an empty error means there is nothing to tell.
TConfigReadResult ReadConfig(const std::string& path, TConfigData& data, std::string* error);

// Writes FormatConfig(data) to `path` through ReplaceFileContents: the old
// file is replaced whole or not at all. `data` is not changed (the fill is
// added to copies). Returns true on success; on failure sets `*error` and the
// old file, if any, is left as it was.
bool SaveConfig(const std::string& path, const TConfigData& data, std::string* error,
                TFileOps& ops = SystemFileOps());

// The file as the game uses it for one run: read once, then saved as often
// as needed. If the file was there but could not be read, it is never
// replaced during this run (it may hold the player's settings and table,
// which a save of the defaults would destroy); Save then refuses and says so
// on the first refusal only.
//
// If the file was read but Damaged (the game saves at every start, which
// would write back only what could be read), Read first sets the file aside
// by renaming it to "<name>.bad" beside it (its bytes are never copied, so
// nothing of it lands in a file of other permissions; a link is renamed as a
// link), and says so in `*error` ("...; kept the file as it was in
// "Config.cfg.bad""). An existing name is never replaced or followed: the
// next free one of "<name>.bad1" to "<name>.bad9" is used instead. When the
// file cannot be set aside (all ten exist, or the rename fails), Read says so
// and the file is treated as unreadable: never replaced this run.
//
// "Config.cfg" as a symbolic link is followed only to a regular file the
// player owns (see atomic_file.h); a link to anything else reads as Failed
// with the reason, and neither it nor its target is touched during the run.
class TConfigFile {
 public:
  explicit TConfigFile(std::string path = std::string(ConfigFileName), TFileOps& ops = SystemFileOps());

  TConfigReadResult Read(TConfigData& data, std::string* error);

  // Returns true when the file now holds `data`. `*error` is cleared first
  // and set when there is something new to report. A file that already holds
  // exactly these bytes, as read or last saved here and untouched since (same
  // file, size and change time), is left alone: the game saves on leaving
  // several screens, at start too, and each write costs two flushes to disk.
  bool Save(const TConfigData& data, std::string* error);

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  TFileOps& ops_;
  bool keep_as_it_is_ = false;  // never replace the file during this run
  std::string refusal_;         // why, for the first refused Save
  bool refusal_reported_ = false;
  // The bytes the file holds as far as this run knows, and its stamp then.
  std::optional<std::string> known_text_;
  std::optional<TFileStamp> known_stamp_;
};

}  // namespace vh

/*
 * Reads and writes the settings file's "key = value" text. ReadSettingsFile loads it through
 * ReadRegularFile, and ParseSettings splits it into lines. Each line that is not blank or a
 * comment goes to ApplyLine, which changes the settings only for a fully valid line. Problems
 * carry the line number and, from the file reader, the path. FormatSettings builds the text that
 * SaveSettingsFile writes whole; for a speed within range, that text parses back to the same
 * settings.
 */
#include "store/settings_file.h"

#include <charconv>

#include "store/regular_file.h"

namespace vh {

namespace {

// A trailing '\r' is dropped, so CR LF files read like LF ones.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The reason a line cannot be used, or "" once it has been applied.
std::string ApplyLine(std::string_view line, TSettings& settings) {
  // Splits at the first '=' only, so "a = b = c" has the value "b = c".
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return "expected \"key = value\"";
  const std::string_view key = Trimmed(line.substr(0, eq));
  const std::string_view value = Trimmed(line.substr(eq + 1));
  // Compared exactly: "Sight-Speed" is an unknown key.
  if (key != "sight-speed") return "unknown setting \"" + std::string(key) + "\"";
  int speed = 0;
  // from_chars takes a leading '-' but not '+' or spaces. The end check rejects trailing text
  // ("3x"), and a number too large for int sets ec. So "07" gives 7, while "+5" and "25" are
  // refused.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), speed);
  if (ec != std::errc() || end != value.data() + value.size() || speed < kSightSpeedMin ||
      speed > kSightSpeedMax) {
    return "sight-speed must be a whole number from " + std::to_string(kSightSpeedMin) + " to " +
           std::to_string(kSightSpeedMax) + ", not \"" + std::string(value) + "\"";
  }
  // Set only after every check passes, so a bad line keeps the earlier value, and a later valid
  // line wins over an earlier one.
  settings.SightSpeed = speed;
  return "";
}

}  // namespace

void ParseSettings(std::string_view text, TSettings& settings, std::vector<std::string>& problems) {
  int number = 0;
  while (!text.empty()) {
    // Lines are split at LF only; a CR before it is removed by Trimmed.
    const auto lf = text.find('\n');
    const std::string_view raw = text.substr(0, lf);
    // Without another LF the rest is taken whole. A final LF leaves the text empty, so no extra
    // empty line is counted.
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    // Blank and comment lines are counted too, so the number matches the line in the file.
    ++number;
    const std::string_view line = Trimmed(raw);
    // Only a leading '#' starts a comment; a '#' after a value belongs to the value and makes it
    // invalid.
    if (line.empty() || line.front() == '#') continue;
    if (std::string why = ApplyLine(line, settings); !why.empty())
      problems.push_back("line " + std::to_string(number) + ": " + why + "; ignored");
  }
}

std::string FormatSettings(const TSettings& settings) {
  return "# Vexhollow's settings (Config.cfg keeps the rest). sight-speed: 1 to 20, 3 by default;\n"
         "# the [ and ] keys change it in play.\n"
         "sight-speed = " +
         std::to_string(settings.SightSpeed) + "\n";
}

void ReadSettingsFile(const std::string& path, TSettings& settings, std::vector<std::string>& problems) {
  // The prefix is used only for bad lines; ReadRegularFile's own error already names the file.
  const std::string where = "\"" + path + "\"";
  // A FIFO or device under the name must not hang the start: read only as a regular file.
  std::string text, error;
  switch (ReadRegularFile(path, SettingsFileSizeLimit, text, error)) {
    case TRegularFileRead::Missing: return;
    // A file that cannot be read leaves every setting as it was.
    case TRegularFileRead::Failed: problems.push_back(error); return;
    case TRegularFileRead::Loaded: break;
  }
  // Parsed into a separate list so that only these messages get the path prefix, and entries
  // already in `problems` stay as they are.
  std::vector<std::string> lines;
  ParseSettings(text, settings, lines);
  for (const std::string& line : lines) problems.push_back(where + " " + line);
}

bool SaveSettingsFile(const std::string& path, const TSettings& settings, std::string* error, TFileOps& ops) {
  return ReplaceFileContents(path, FormatSettings(settings), error, ops);
}

}  // namespace vh

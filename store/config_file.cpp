/*
 * Reads and writes "Config.cfg" as a fixed run of lines: three switches, the country, the name,
 * then a name and a score for each high-score row. Every text is padded with '%' to a multiple of
 * five and encoded. ParseConfig fills the data it is handed, so some lines, when empty, keep the
 * values the caller put there, and it reports damage through warnings. TConfigFile adds memory
 * across calls. Read stamps the file and keeps its text when the read is clean; it sets a damaged
 * file aside, or marks an unreadable one as never to be written. Save then skips an unchanged
 * write, or refuses.
 */
#include "store/config_file.h"

#include <cerrno>
#include <charconv>
#include <optional>

#include "store/regular_file.h"
#include "store/system_error_text.h"
#include "store/text_encoding.h"

namespace vh {

using namespace std::string_literals;

namespace {

// Hands out the file's lines in order, and empty lines once the text ends.
class TLineReader {
 public:
  explicit TLineReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  // Ends a line at CR or LF, and a CR directly followed by LF is one break: "a\r\nb" gives "a"
  // then "b", while "a\n\nb" gives "a", "", "b".
  std::string_view Next() {
    if (pos_ >= text_.size()) return {};
    const std::size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) {
      std::string_view line = text_.substr(pos_);
      pos_ = text_.size();
      return line;
    }
    std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return line;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

void Strip(std::string& value) {
  while (!value.empty() && value.back() == '%') value.pop_back();
}

// Pads to a multiple of five: "Zed" becomes "Zed%%", while "" and "12345" stay as they are.
std::string Filled(std::string value) {
  while (value.size() % 5 != 0) value.push_back('%');
  return value;
}

// Accepts only a whole decimal 32-bit number with nothing after it: "120" passes, while "12x"
// fails and so does "99999999999", which is out of range. On failure `score` is left untouched.
bool ParseScore(const std::string& text, std::int32_t& score) {
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, value, 10);
  if (ec != std::errc() || end != last) return false;
  score = value;
  return true;
}

void AddWarning(std::string* warnings, const std::string& warning) {
  if (!warnings) return;
  if (!warnings->empty()) *warnings += "; ";
  *warnings += warning;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

TConfigReadResult ParseConfig(std::string_view text, TConfigData& data, std::string* warnings) {
  TConfigReadResult result;
  result.Status = TConfigReadStatus::Read;

  TLineReader lines(text);
  int line_number = 0;
  std::string foreign_lines;  // "1, 5, 7": lines with characters DecodeText skips
  auto read_line = [&] {
    ++line_number;
    const std::string_view line = lines.Next();
    // Notes the line's number before DecodeText drops the characters that are outside
    // SymbolAlphabet.
    if (line.find_first_not_of(SymbolAlphabet) != std::string_view::npos) {
      if (!foreign_lines.empty()) foreign_lines += ", ";
      foreign_lines += std::to_string(line_number);
    }
    return DecodeText(line);
  };
  // "true" is not filled, so it reads back with a code 0 in front.
  auto check_flag = [&](const std::string& value, const char* what) {
    // An empty line, such as a missing one past the end of a short file, is not reported.
    if (value.empty() || value == "false" || value == "true" || value == "\0true"s) return;
    result.Damaged = true;
    AddWarning(warnings, "line " + std::to_string(line_number) + ": the " + what +
                             " setting is neither true nor false; taken as true");
  };

  const std::string full_screen = read_line();
  check_flag(full_screen, "full-screen");
  // Anything but exactly "false" asks for full screen, including an empty or damaged line.
  result.FullScreenRequested = full_screen != "false";
  const std::string music = read_line();
  check_flag(music, "music");
  // Only ever switches music off, so an empty line keeps the caller's value.
  if (music == "false") data.Music = false;
  const std::string sound = read_line();
  check_flag(sound, "sound");
  if (sound == "false") data.Sound = false;
  // Country and name are always replaced, so a missing line leaves them empty.
  std::string country = read_line();
  Strip(country);
  data.Country = std::move(country);
  std::string name = read_line();
  Strip(name);
  data.Name = std::move(name);

  // Two lines per row; an empty line keeps that part of the row as the caller filled it.
  for (int row = 0; row < HighScoreRowCount; ++row) {
    TLocal_HighScores& entry = data.HighScores[row];
    std::string row_name = read_line();
    if (!row_name.empty()) {
      Strip(row_name);
      entry.Name = std::move(row_name);
    }
    std::string score = read_line();
    if (!score.empty()) {
      Strip(score);
      // On failure entry.Points keeps its earlier value, because ParseScore writes only on
      // success.
      if (!ParseScore(score, entry.Points)) {
        result.Damaged = true;
        AddWarning(warnings, "line " + std::to_string(line_number) + ": the score of row " +
                                 std::to_string(row + 1) +
                                 " is not a decimal 32-bit number; the row keeps its score");
      }
    }
  }

  if (!foreign_lines.empty()) {
    result.Damaged = true;
    AddWarning(warnings, std::string(foreign_lines.find(',') == std::string::npos ? "line " : "lines ") +
                             foreign_lines + ": characters other than the encoding's symbols skipped");
  }
  int extra_lines = 0;
  // Empty lines after the fixed ones are ignored silently; only non-empty ones count as damage.
  while (!lines.AtEnd())
    if (!lines.Next().empty()) ++extra_lines;
  if (extra_lines > 0) {
    result.Damaged = true;
    AddWarning(warnings, std::to_string(extra_lines) + " non-empty line" + (extra_lines > 1 ? "s" : "") +
                             " after line " + std::to_string(ConfigLineCount) + " ignored");
  }
  return result;
}

// Writes the lines in the order ParseConfig reads them, each encoded and ended by CRLF. The
// switches are not padded, while a score of 120 is written as "120%%".
std::string FormatConfig(const TConfigData& data) {
  std::string file;
  auto write_line = [&file](std::string_view value) {
    file += EncodeText(value);
    file += "\r\n";
  };
  auto flag = [](bool on) { return on ? "true" : "false"; };

  write_line(flag(data.FullScreen));
  write_line(flag(data.Music));
  write_line(flag(data.Sound));
  write_line(Filled(data.Country));
  write_line(Filled(data.Name));
  for (const TLocal_HighScores& row : data.HighScores) {
    write_line(Filled(row.Name));
    write_line(Filled(std::to_string(row.Points)));
  }
  return file;
}

namespace {

// ReadConfig, also handing out the file's bytes when it was read.
TConfigReadResult ReadConfigText(const std::string& path, TConfigData& data, std::string* error,
                                 std::string& text) {
  // Cleared first, so a missing file or a clean read leaves "".
  if (error) error->clear();
  // Checked before reading, so a link leading to another user's file or to nothing is never
  // opened.
  std::string load_error = LinkRefusal(path);
  if (!load_error.empty()) {
    if (error) *error = "cannot read " + Quoted(path) + ": " + load_error;
    return {TConfigReadStatus::Failed, false};
  }
  switch (ReadRegularFile(path, ConfigFileSizeLimit, text, load_error)) {
    // A missing file is no error: the data keeps what the caller gave it.
    case TRegularFileRead::Missing: return {TConfigReadStatus::Missing, false};
    case TRegularFileRead::Failed:
      if (error) *error = load_error;
      return {TConfigReadStatus::Failed, false};
    case TRegularFileRead::Loaded: break;
  }
  std::string warnings;
  TConfigReadResult result = ParseConfig(text, data, &warnings);
  if (error && !warnings.empty()) *error = Quoted(path) + " " + warnings;
  return result;
}

// Renames the damaged file to the first of "<path>.bad", "<path>.bad1", ... that
// does not exist yet: its bytes go nowhere else, and a link keeps pointing where it
// did. Returns the name used, or nothing with `error` set.
std::optional<std::string> SetDamagedFileAside(const std::string& path, TFileOps& ops, std::string& error) {
  // Tries "<path>.bad", "<path>.bad1" and so on up to DamagedCopyLimit names. RenameNoReplace
  // fails with EEXIST on a name already taken; any other error ends the search at once.
  for (int n = 0; n < DamagedCopyLimit; ++n) {
    const std::string aside = path + ".bad" + (n > 0 ? std::to_string(n) : "");
    if (ops.RenameNoReplace(path.c_str(), aside.c_str()) == 0) return aside;
    // An earlier one is never overwritten: on to the next name.
    if (errno == EEXIST) continue;
    error = "could not rename it to " + Quoted(aside) + ": " + SystemErrorText(errno);
    return std::nullopt;
  }
  error = "could not set it aside: " + Quoted(path + ".bad") + " to " +
          Quoted(path + ".bad" + std::to_string(DamagedCopyLimit - 1)) + " all exist";
  return std::nullopt;
}

}  // namespace

// Has no memory of the file: no stamp is kept and a damaged file is not set aside.
TConfigReadResult ReadConfig(const std::string& path, TConfigData& data, std::string* error) {
  std::string text;
  return ReadConfigText(path, data, error, text);
}

// Always writes, with no comparison against what was read.
bool SaveConfig(const std::string& path, const TConfigData& data, std::string* error, TFileOps& ops) {
  if (error) error->clear();
  return ReplaceFileContents(path, FormatConfig(data), error, ops);
}

TConfigFile::TConfigFile(std::string path, TFileOps& ops) : path_(std::move(path)), ops_(ops) {}

TConfigReadResult TConfigFile::Read(TConfigData& data, std::string* error) {
  std::string text;
  std::string message;
  // Stamped before reading: a change made while it is read then shows as a different stamp.
  const std::optional<TFileStamp> stamp = StampOf(path_);
  const TConfigReadResult result = ReadConfigText(path_, data, &message, text);
  // Forgotten before deciding, so a failed or damaged read leaves nothing that could let Save skip
  // a write.
  known_text_.reset();
  known_stamp_.reset();
  if (result.Status == TConfigReadStatus::Read && !result.Damaged && stamp) {
    known_text_ = std::move(text);
    known_stamp_ = stamp;
  }
  // A failed read blocks every save this run; a missing file does not, so the first save creates
  // it.
  keep_as_it_is_ = result.Status == TConfigReadStatus::Failed;
  // Reset, so a second Read starts the refusal afresh.
  refusal_reported_ = false;
  refusal_.clear();
  if (keep_as_it_is_) {
    message += "; it is kept as it is and not written during this run";
    refusal_ = Quoted(path_) + " not saved: it could not be read at start and is kept as it is";
  } else if (result.Damaged) {
    // The first save would write only what was read; keep the rest first.
    std::string copy_error;
    // The damaged file is moved, not copied: the next save writes a new file with what was parsed,
    // and the original bytes survive under the new name.
    if (const std::optional<std::string> aside = SetDamagedFileAside(path_, ops_, copy_error)) {
      message += "; kept the file as it was in " + Quoted(*aside);
    } else {
      // Writing now would drop what could not be parsed, so the file is left alone.
      keep_as_it_is_ = true;
      message += "; " + copy_error + "; it is kept as it is and not written during this run";
      refusal_ = Quoted(path_) +
                 " not saved: it could not be read fully at start, could not be set aside, and it is "
                 "kept as it is";
    }
  }
  if (error) *error = std::move(message);
  return result;
}

bool TConfigFile::Save(const TConfigData& data, std::string* error) {
  if (error) error->clear();
  if (keep_as_it_is_) {
    // The reason is given on the first refused save only; later refusals return false with an
    // empty error.
    if (error && !refusal_reported_) *error = refusal_;
    refusal_reported_ = true;
    return false;
  }
  std::string text = FormatConfig(data);
  // Returns true without writing when the formatted text matches the known text and the file's
  // stamp is unchanged. A file edited elsewhere meanwhile has a new stamp and is written over.
  if (known_text_ == text && known_stamp_ && StampOf(path_) == known_stamp_) return true;
  // Forgotten before writing, so a failed write leaves no claim about what the file holds.
  known_text_.reset();
  known_stamp_.reset();
  if (!ReplaceFileContents(path_, text, error, ops_)) return false;
  // Stamped after the write. If stamping fails, nothing is known, and the next save writes again.
  known_stamp_ = StampOf(path_);
  if (known_stamp_) known_text_ = std::move(text);
  return true;
}

}  // namespace vh

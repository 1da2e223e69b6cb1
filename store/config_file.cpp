#include "store/config_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/system_error_text.h"
#include "store/text_encoding.h"

namespace vh {

namespace {

// Hands out the file's lines in order, and empty lines once the text ends.
class TLineReader {
 public:
  explicit TLineReader(std::string_view text) : text_(text) {}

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

std::string Filled(std::string value) {
  while (value.size() % 5 != 0) value.push_back('%');
  return value;
}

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

enum class TLoad { Loaded, Missing, Failed };

// Reads the whole file, refusing anything but a regular file of at most
// ConfigFileSizeLimit bytes.
TLoad LoadFile(const std::string& path, std::string& text, std::string& error) {
  // O_NONBLOCK: a FIFO of that name must not hang the start; regular files
  // ignore it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return TLoad::Missing;
    error = "cannot read " + Quoted(path) + ": " + SystemErrorText(errno);
    return TLoad::Failed;
  }
  auto fail = [&](const std::string& reason) {
    ::close(fd);
    error = "cannot read " + Quoted(path) + ": " + reason;
    return TLoad::Failed;
  };
  struct stat st;
  if (::fstat(fd, &st) != 0) return fail(SystemErrorText(errno));
  if (S_ISDIR(st.st_mode)) return fail(SystemErrorText(EISDIR));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");

  // The size is only a hint (the file may change while it is read); the
  // limit is enforced on what is actually read.
  const std::size_t limit = ConfigFileSizeLimit;
  const std::size_t hint = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  std::string data;
  data.resize(std::min(hint, limit) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == data.size()) {
      if (data.size() > limit) break;
      data.resize(std::min(data.size() * 2, limit + 1));
    }
    const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(SystemErrorText(errno));
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (used > limit) {
    error = "cannot read " + Quoted(path) + ": larger than " + std::to_string(limit / 1024) +
            " KiB, not a file of this game";
    return TLoad::Failed;
  }
  data.resize(used);
  text = std::move(data);
  return TLoad::Loaded;
}

}  // namespace

TConfigReadResult ParseConfig(std::string_view text, TConfigData& data, std::string* warnings) {
  TLineReader lines(text);
  int line_number = 0;
  auto read_line = [&] {
    ++line_number;
    return DecodeText(lines.Next());
  };

  TConfigReadResult result;
  result.Status = TConfigReadStatus::Read;
  result.FullScreenRequested = read_line() != "false";
  if (read_line() == "false") data.Music = false;
  if (read_line() == "false") data.Sound = false;
  std::string country = read_line();
  Strip(country);
  data.Country = std::move(country);
  std::string name = read_line();
  Strip(name);
  data.Name = std::move(name);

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
      if (!ParseScore(score, entry.Points))
        AddWarning(warnings, "line " + std::to_string(line_number) + ": the score of row " +
                                 std::to_string(row + 1) +
                                 " is not a decimal 32-bit number; the row keeps its score");
    }
  }
  return result;
}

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

TConfigReadResult ReadConfig(const std::string& path, TConfigData& data, std::string* error) {
  if (error) error->clear();
  std::string text;
  std::string load_error;
  switch (LoadFile(path, text, load_error)) {
    case TLoad::Missing:
      return {TConfigReadStatus::Missing, false};
    case TLoad::Failed:
      if (error) *error = load_error;
      return {TConfigReadStatus::Failed, false};
    case TLoad::Loaded:
      break;
  }
  std::string warnings;
  TConfigReadResult result = ParseConfig(text, data, &warnings);
  if (error && !warnings.empty()) *error = Quoted(path) + " " + warnings;
  return result;
}

bool SaveConfig(const std::string& path, const TConfigData& data, std::string* error,
                TFileOps& ops) {
  if (error) error->clear();
  return ReplaceFileContents(path, FormatConfig(data), error, ops);
}

TConfigFile::TConfigFile(std::string path, TFileOps& ops) : path_(std::move(path)), ops_(ops) {}

TConfigReadResult TConfigFile::Read(TConfigData& data, std::string* error) {
  const TConfigReadResult result = ReadConfig(path_, data, error);
  unreadable_ = result.Status == TConfigReadStatus::Failed;
  refusal_reported_ = false;
  if (unreadable_ && error) *error += "; it is kept as it is and not written during this run";
  return result;
}

bool TConfigFile::Save(const TConfigData& data, std::string* error) {
  if (error) error->clear();
  if (unreadable_) {
    if (error && !refusal_reported_)
      *error = Quoted(path_) + " not saved: it could not be read at start and is kept as it is";
    refusal_reported_ = true;
    return false;
  }
  return SaveConfig(path_, data, error, ops_);
}

}  // namespace vh

/*
 * Splits script lines into words, parses bounded decimal numbers and key names, and reads lines of
 * bounded length straight from the stream buffer. Each parse failure throws std::invalid_argument
 * with a message naming the offending text.
 */
#include "app/script_words.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "platform/keys.h"

namespace vh {

namespace script {

// Runs of white space count as one separator, and leading or trailing space makes no empty word: "
// a\tbc " gives {"a", "bc"}, and a blank line gives none.
std::vector<std::string> Words(const std::string& line) {
  // The white space of the C locale, which reading words from a stream splits at; a replay
  // splits every line (several times, with the look-ahead), and a stream per line cost more
  // than the tick it runs.
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  };
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && space(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !space(line[i])) ++i;
    if (i > start) words.emplace_back(line, start, i - start);
  }
  return words;
}

int64_t ParseNumber(const std::string& text, const char* what, int64_t low, int64_t high) {
  auto range = [&] { return std::to_string(low) + " to " + std::to_string(high); };
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  // Text that is no number at all gets the first message: empty text, a leading plus, spaces, or
  // trailing characters ("12x" stops at x). A number too big for int64_t passes here because
  // from_chars still consumes all its digits.
  if (text.empty() || stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
    throw std::invalid_argument(std::string(what) + " must be a whole number from " + range() + ", not '" +
                                text + "'");
  }
  // With low 1 and high 100, "0", "250" and an overflowing "99999999999999999999" all get the
  // range message.
  if (error == std::errc::result_out_of_range || value < low || value > high) {
    throw std::invalid_argument(std::string(what) + " " + text + " is out of range (" + range() + ")");
  }
  return value;
}

int ParseKey(const std::string& name) {
  int key = VirtualKeyFromName(name);
  if (key < 0) throw std::invalid_argument("unknown key: " + name);
  return key;
}

bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return false;
  using Traits = std::char_traits<char>;
  Traits::int_type c = buffer->sbumpc();
  // End of input before any character returns false and sets eofbit on the stream; an empty line
  // returns true with an empty string.
  if (Traits::eq_int_type(c, Traits::eof())) {
    in.setstate(std::ios::eofbit);
    return false;
  }
  for (; !Traits::eq_int_type(c, Traits::eof()); c = buffer->sbumpc()) {
    const char ch = Traits::to_char_type(c);
    if (ch == '\n') return true;
    if (ch == '\r') {
      // CRLF consumes its LF so it ends one line, not two; a lone CR leaves the next character for
      // the next call.
      if (Traits::eq_int_type(buffer->sgetc(), Traits::to_int_type('\n'))) buffer->sbumpc();
      return true;
    }
    // The check comes before the push, so the line keeps exactly kMostLineBytes bytes; the
    // character that overflowed is consumed and dropped, and the rest stays in the stream.
    if (line.size() == kMostLineBytes) {
      tooLong = true;
      return true;
    }
    line.push_back(ch);
  }
  // A last line without a line end still counts; the next call then finds the end and sets eofbit.
  return true;
}

}  // namespace script

}  // namespace vh

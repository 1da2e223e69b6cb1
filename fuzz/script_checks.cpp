#include "fuzz/script_checks.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "app/replay_text.h"
#include "app/script_words.h"

namespace vh::fuzz {

namespace {

// Every word as each of the reader's parsers takes it: a number in range or a clear refusal,
// a key or a refusal, and free text that survives being written as a word and read back.
const char* BrokenWordRule(const std::string& word) {
  try {
    const int64_t n = script::ParseNumber(word, "n", -32768, 1000000000);
    if (n < -32768 || n > 1000000000) return "a number outside its range was accepted";
  } catch (const std::invalid_argument&) {
  }
  try {
    if (script::ParseKey(word) < 0) return "a key with a negative code was accepted";
  } catch (const std::invalid_argument&) {
  }
  const std::string encoded = EncodeWord(word);
  const std::vector<std::string> words = script::Words(encoded);
  if (words.size() != 1 || words[0] != encoded || encoded.find('#') != std::string::npos) {
    return "an encoded name is not one word of a line";
  }
  const std::optional<std::string> back = DecodeWord(encoded);
  if (!back || *back != word) return "an encoded name does not decode to itself";
  if (const std::optional<std::string> decoded = DecodeWord(word)) {
    if (DecodeWord(EncodeWord(*decoded)) != decoded) return "a decoded name does not survive encoding";
  }
  return nullptr;
}

}  // namespace

const char* BrokenScriptRule(std::string_view input) {
  std::istringstream in{std::string(input)};
  std::string line;
  bool tooLong = false;
  size_t consumed = 0;
  while (script::ReadLine(in, line, tooLong)) {
    if (line.size() > script::kMostLineBytes) return "a line grew past the limit";
    if (line.find_first_of("\r\n") != std::string::npos) return "a line holds a line end";
    consumed += line.size();
    if (consumed > input.size()) return "more was read than given";
    if (tooLong) {
      if (line.size() != script::kMostLineBytes) return "a long line was cut at the wrong length";
      return nullptr;  // the reader stops at a line too long
    }
    for (const std::string& word : script::Words(line.substr(0, line.find('#')))) {
      if (const char* broken = BrokenWordRule(word)) return broken;
    }
    // The whole line as free text (a name with spaces and '#').
    if (const char* broken = BrokenWordRule(line)) return broken;
  }
  return nullptr;
}

}  // namespace vh::fuzz

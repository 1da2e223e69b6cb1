// The rules checked for every input:
//  - decoding keeps five bits per alphabet symbol and skips everything else,
//    and agrees with the step-by-step functions;
//  - encoding gives only alphabet symbols, ceil(8n/5) of them, and decodes
//    back to the input (with one code 0 in front unless n is a multiple of 5);
//  - whatever the reader makes of the bytes is written as a proper 25-line
//    file which reads back to the same values, cleanly (no warning, nothing
//    skipped).
#include "fuzz/store_checks.h"

#include <cstddef>
#include <string>

#include "store/config_file.h"
#include "store/text_encoding.h"

namespace vh::fuzz {

namespace {

// The step functions hold one byte per bit; keep them to moderate inputs.
constexpr std::size_t kStepFunctionLimit = 1 << 14;

const char* CheckDecoding(std::string_view input) {
  std::size_t symbols = 0;
  for (char c : input)
    if (SymbolAlphabet.find(c) != std::string_view::npos) ++symbols;
  const std::string text = DecodeText(input);
  if (text.size() != (symbols * 5 + 7) / 8) return "decoded length";
  if (input.size() <= kStepFunctionLimit && text != BitsToText(SymbolsToBits(input)))
    return "DecodeText matches its steps";
  return nullptr;
}

const char* CheckEncoding(std::string_view input) {
  const std::string symbols = EncodeText(input);
  if (symbols.size() != (input.size() * 8 + 4) / 5) return "encoded length";
  if (symbols.find_first_not_of(SymbolAlphabet) != std::string::npos) return "only symbols";
  std::string expected;
  if (input.size() % 5 != 0) expected.push_back('\0');
  expected.append(input);
  if (DecodeText(symbols) != expected) return "decode(encode(x))";
  if (input.size() <= kStepFunctionLimit && symbols != BitsToSymbols(TextToBits(input)))
    return "EncodeText matches its steps";
  return nullptr;
}

const char* CheckConfig(std::string_view input) {
  TConfigData first;
  std::string warnings;
  const TConfigReadResult read = ParseConfig(input, first, &warnings);
  if (read.Status != TConfigReadStatus::Read) return "parsing always reads";
  first.FullScreen = read.FullScreenRequested;

  const std::string file = FormatConfig(first);
  std::size_t line_ends = 0;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\r') {
      if (i + 1 >= file.size() || file[i + 1] != '\n') return "CR LF";
      ++line_ends;
      ++i;
    } else if (SymbolAlphabet.find(file[i]) == std::string_view::npos) {
      return "lines hold only symbols";
    }
  }
  if (line_ends != ConfigLineCount) return "25 lines";

  TConfigData second;
  std::string rewarnings;
  const TConfigReadResult reread = ParseConfig(file, second, &rewarnings);
  if (reread.Damaged || !rewarnings.empty()) return "a saved file reads cleanly";
  if (reread.FullScreenRequested != first.FullScreen) return "full screen survives";
  // An empty row name is written as an empty line, which keeps the default.
  for (int i = 0; i < HighScoreRowCount; ++i)
    if (first.HighScores[i].Name.empty()) {
      if (second.HighScores[i].Name != DefaultHighScores()[i].Name) return "empty name line";
      second.HighScores[i].Name.clear();
    }
  second.FullScreen = reread.FullScreenRequested;
  if (second != first) return "what was read survives a save";
  return nullptr;
}

}  // namespace

const char* BrokenStoreRule(std::string_view input) {
  if (const char* broken = CheckDecoding(input)) return broken;
  if (const char* broken = CheckEncoding(input)) return broken;
  return CheckConfig(input);
}

}  // namespace vh::fuzz

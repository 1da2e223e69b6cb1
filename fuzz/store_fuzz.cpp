// Fuzzes the text decoder and encoder and the "Config.cfg" reader with
// arbitrary bytes. Besides crashes and sanitizer reports it checks what must
// hold for every input:
//  - decoding keeps five bits per alphabet symbol and skips everything else,
//    and agrees with the step-by-step functions;
//  - encoding gives only alphabet symbols, ceil(8n/5) of them, and decodes
//    back to the input (with one code 0 in front unless n is a multiple of 5);
//  - whatever the reader makes of the bytes is written as a proper 25-line
//    file which reads back to the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/config_file.h"
#include "store/text_encoding.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "store_fuzz: broken: %s\n", what);
  std::abort();
}

// The step functions hold one byte per bit; keep them to moderate inputs.
constexpr std::size_t kStepFunctionLimit = 1 << 14;

void CheckDecoding(std::string_view input) {
  std::size_t symbols = 0;
  for (char c : input)
    if (vh::SymbolAlphabet.find(c) != std::string_view::npos) ++symbols;
  const std::string text = vh::DecodeText(input);
  Check(text.size() == (symbols * 5 + 7) / 8, "decoded length");
  if (input.size() <= kStepFunctionLimit)
    Check(text == vh::BitsToText(vh::SymbolsToBits(input)), "DecodeText matches its steps");
}

void CheckEncoding(std::string_view input) {
  const std::string symbols = vh::EncodeText(input);
  Check(symbols.size() == (input.size() * 8 + 4) / 5, "encoded length");
  Check(symbols.find_first_not_of(vh::SymbolAlphabet) == std::string::npos, "only symbols");
  std::string expected;
  if (input.size() % 5 != 0) expected.push_back('\0');
  expected.append(input);
  Check(vh::DecodeText(symbols) == expected, "decode(encode(x))");
  if (input.size() <= kStepFunctionLimit)
    Check(symbols == vh::BitsToSymbols(vh::TextToBits(input)), "EncodeText matches its steps");
}

void CheckConfig(std::string_view input) {
  vh::TConfigData first;
  std::string warnings;
  const vh::TConfigReadResult read = vh::ParseConfig(input, first, &warnings);
  Check(read.Status == vh::TConfigReadStatus::Read, "parsing always reads");
  first.FullScreen = read.FullScreenRequested;

  const std::string file = vh::FormatConfig(first);
  std::size_t line_ends = 0;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\r') {
      Check(i + 1 < file.size() && file[i + 1] == '\n', "CR LF");
      ++line_ends;
      ++i;
    } else {
      Check(vh::SymbolAlphabet.find(file[i]) != std::string_view::npos, "lines hold only symbols");
    }
  }
  Check(line_ends == vh::ConfigLineCount, "25 lines");

  vh::TConfigData second;
  const vh::TConfigReadResult reread = vh::ParseConfig(file, second, nullptr);
  Check(reread.FullScreenRequested == first.FullScreen, "full screen survives");
  // An empty row name is written as an empty line, which keeps the default.
  for (int i = 0; i < vh::HighScoreRowCount; ++i)
    if (first.HighScores[i].Name.empty()) {
      Check(second.HighScores[i].Name == vh::DefaultHighScores()[i].Name, "empty name line");
      second.HighScores[i].Name.clear();
    }
  second.FullScreen = reread.FullScreenRequested;
  Check(second == first, "what was read survives a save");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckDecoding(input);
  CheckEncoding(input);
  CheckConfig(input);
  return 0;
}

#include "store/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace vh {
namespace {

using namespace std::string_literals;

// Known encodings. Texts whose length is a multiple of 5 need no fill bits,
// so their symbols are those of the standard base32 alphabet and can be
// checked with any base32 tool (`printf false | base32`). The others were
// worked out by hand from the bit strings. If one of these changes, files
// already written by the game can no longer be read.
struct TKnownEncoding {
  std::string text;
  std::string symbols;
  std::string decoded;  // DecodeText(symbols)
};

const TKnownEncoding kKnown[] = {
    {"", "", ""},
    // 0x61 0x62 0x63 with one fill bit: values 6, 2, 24, 19, 3.
    {"abc", "GCYTD", "\0abc"s},
    // 32 bits with three fill bits: values 1, 26, 7, 4, 29, 11, 5.
    {"true", "B2HE5LF", "\0true"s},
    {"false", "MZQWY43F", "false"},
    {"ANONYMOUS%", "IFHE6TSZJVHVKUZF", "ANONYMOUS%"},
    {"3000%", "GMYDAMBF", "3000%"},
    {"100%%", "GEYDAJJF", "100%%"},
    // One character: 8 bits, two fill bits, two symbols; decoding 10 bits
    // puts six more in front, giving code 0 and the character.
    {"\xFF"s, "H7", "\0\xFF"s},
    {"\0"s, "AA", "\0\0"s},
};

TEST(TextEncoding, KnownEncodingsBothWays) {
  for (const TKnownEncoding& k : kKnown) {
    SCOPED_TRACE("text of " + std::to_string(k.text.size()) + " characters: " + k.symbols);
    EXPECT_EQ(EncodeText(k.text), k.symbols);
    EXPECT_EQ(DecodeText(k.symbols), k.decoded);
    // The step functions give the same as the direct paths.
    EXPECT_EQ(BitsToSymbols(TextToBits(k.text)), k.symbols);
    EXPECT_EQ(BitsToText(SymbolsToBits(k.symbols)), k.decoded);
  }
}

TEST(TextEncoding, StepFunctionsFollowTheBitOrder) {
  EXPECT_EQ(TextToBits("a"), (TBits{0, 1, 1, 0, 0, 0, 0, 1}));
  // Fill goes in front: 3 bits become 00101.
  EXPECT_EQ(BitsToSymbols(TBits{1, 0, 1}), "F");
  EXPECT_EQ(BitsToSymbols(TBits{}), "");
  // 'B' is 1, '7' is 31.
  EXPECT_EQ(SymbolsToBits("B7"), (TBits{0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
  // 10 bits get six zero bits in front: 000000 00 | 01111111.
  EXPECT_EQ(BitsToText(TBits{0, 0, 0, 0, 1, 1, 1, 1, 1, 1}), "\x00\x3F"s);
  EXPECT_EQ(BitsToText(TBits{}), "");
}

TEST(TextEncoding, LengthRuleAndLeadingCodeZero) {
  std::string text;
  for (int n = 0; n <= 23; ++n) {
    SCOPED_TRACE(n);
    const std::string symbols = EncodeText(text);
    EXPECT_EQ(symbols.size(), static_cast<std::size_t>((8 * n + 4) / 5));
    EXPECT_EQ(symbols, BitsToSymbols(TextToBits(text)));
    const std::string decoded = DecodeText(symbols);
    EXPECT_EQ(decoded, BitsToText(SymbolsToBits(symbols)));
    EXPECT_EQ(decoded, n % 5 == 0 ? text : "\0"s + text);
    text.push_back(static_cast<char>(n * 37 + 11));
  }
}

TEST(TextEncoding, CharactersOutsideTheAlphabetAreSkipped) {
  const std::string cases[] = {
      "MZ-QW Y4\r\n3F",  // separators and line ends
      "MZQWY43F?x=1",    // '?', '=' and the lower-case 'x' are no symbols
      "mzMZQWY43Fqwy",   // lower case is not upper case
      "\x80MZQW\0Y43F\xFF"s,
  };
  for (const std::string& dirty : cases) EXPECT_EQ(DecodeText(dirty), "false") << dirty;
  EXPECT_EQ(DecodeText("-- ??"), "");
  EXPECT_EQ(SymbolsToBits("!#~ 01"), TBits{});  // '0' and '1' are not symbols either
}

TEST(TextEncoding, EveryCodeSurvivesInGroupsOfFive) {
  std::string all;
  for (int code = 0; code < 260; ++code) all.push_back(static_cast<char>(code % 256));
  for (std::size_t start = 0; start < all.size(); start += 5) {
    const std::string group = all.substr(start, 5);
    const std::string symbols = EncodeText(group);
    ASSERT_EQ(symbols.size(), 8u);
    EXPECT_EQ(DecodeText(symbols), group) << "codes from " << start;
  }
  const std::string symbols = EncodeText(all);
  EXPECT_EQ(symbols.size(), 416u);
  EXPECT_EQ(symbols.find_first_not_of(SymbolAlphabet), std::string::npos);
  EXPECT_EQ(DecodeText(symbols), all);
}

TEST(TextEncoding, AlphabetIsSafeInFilesAndQueries) {
  ASSERT_EQ(SymbolAlphabet.size(), 32u);
  for (char c : SymbolAlphabet) {
    const bool letter_or_digit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    EXPECT_TRUE(letter_or_digit) << c;
    EXPECT_EQ(SymbolAlphabet.find(c), SymbolAlphabet.rfind(c)) << "repeated " << c;
  }
}

}  // namespace
}  // namespace vh

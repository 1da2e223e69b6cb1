// The game's own 8-bit to 5-bit text encoding.
//
// A text (any bytes, codes 0-255) is read as a stream of bits, eight per
// character, most significant bit first; the stream is cut into 5-bit groups
// and each group is written as one symbol of a 32-symbol alphabet. Every line
// of "Config.cfg" and the result sent to the score service are written this
// way, so both are a single word of letters and digits.
//
// Length rule: a text of n characters encodes into ceil(8n / 5) symbols. When
// n is a multiple of 5 no fill bits are needed and DecodeText gives back
// exactly the text. Otherwise BitsToSymbols puts zero bits in front to reach a
// multiple of 5, BitsToText puts more in front to reach a multiple of 8, and
// the decoded text is the original preceded by one character of code 0.
// Callers that need their text back exactly lengthen it to a multiple of 5
// characters first ("Config.cfg" fills with '%', the score service with '0').
//
// All functions are pure, keep no state and cannot fail: characters that are
// not symbols of the alphabet are skipped by the decoding direction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// The 32 symbols, value v (0-31) written as SymbolAlphabet[v]. Letters and
// digits only, so an encoded text is safe unescaped in a file line and in a
// URL query. Stored files and the score service depend on this exact order:
// it must never change.
inline constexpr std::string_view SymbolAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// A bit string, one element per bit (each 0 or 1), first element first.
using TBits = std::vector<std::uint8_t>;

// Eight bits per character, most significant first.
TBits TextToBits(std::string_view text);

// Zero bits in front up to a multiple of 5, then one symbol per 5-bit group.
std::string BitsToSymbols(const TBits& bits);

// BitsToSymbols(TextToBits(text)), computed without the intermediate bits.
std::string EncodeText(std::string_view text);

// Five bits per alphabet symbol; any other character adds no bits.
TBits SymbolsToBits(std::string_view symbols);

// Zero bits in front up to a multiple of 8, then one character per 8-bit group.
// Every element of `bits` that is not 0 counts as a 1 bit.
std::string BitsToText(const TBits& bits);

// BitsToText(SymbolsToBits(symbols)), computed without the intermediate bits.
std::string DecodeText(std::string_view symbols);

}  // namespace vh

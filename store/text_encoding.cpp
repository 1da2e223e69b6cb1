/*
 * Converts byte text to and from the 32-symbol alphabet, eight bits per character and five bits
 * per symbol, in one of two ways. The first way builds an explicit bit vector and regroups it. The
 * second way, in EncodeText and DecodeText, streams the bits through a small accumulator and gives
 * the same result. Both ways put their zero fill at the front of the bit stream, so only the first
 * group is short. A byte-indexed table, built at compile time from SymbolAlphabet, turns each
 * character back into its 5-bit value or marks it as not a symbol, and decoding skips such
 * characters.
 */
#include "store/text_encoding.h"

#include <array>

namespace vh {

namespace {

// Negative, so it can never be mistaken for a symbol value, which is always 0-31.
constexpr int kNotASymbol = -1;

// Value of every byte as a symbol, or kNotASymbol.
constexpr std::array<int, 256> MakeSymbolValues() {
  // Every byte starts as not a symbol, then each alphabet character gets its index; for example
  // 'A' maps to 0 and '7' maps to 31. The cast to unsigned char makes bytes above 127 use entries
  // 128-255 instead of a negative index.
  std::array<int, 256> values{};
  for (int& v : values) v = kNotASymbol;
  for (std::size_t i = 0; i < SymbolAlphabet.size(); ++i)
    values[static_cast<unsigned char>(SymbolAlphabet[i])] = static_cast<int>(i);
  return values;
}

constexpr std::array<int, 256> kSymbolValues = MakeSymbolValues();

static_assert(SymbolAlphabet.size() == 32, "one symbol per 5-bit value");

// If a symbol were repeated, its later index would overwrite the earlier one in the table. Looking
// up the earlier position would then give the wrong index, and this check would return false.
constexpr bool SymbolsAreDistinct() {
  for (std::size_t i = 0; i < SymbolAlphabet.size(); ++i)
    if (kSymbolValues[static_cast<unsigned char>(SymbolAlphabet[i])] != static_cast<int>(i)) return false;
  return true;
}
static_assert(SymbolsAreDistinct(), "a repeated symbol could not be decoded");

int SymbolValue(char c) { return kSymbolValues[static_cast<unsigned char>(c)]; }

}  // namespace

TBits TextToBits(std::string_view text) {
  TBits bits;
  bits.reserve(text.size() * 8);
  for (char c : text) {
    const unsigned code = static_cast<unsigned char>(c);
    // Most significant bit first; for example 'A' (65) gives the bits 0,1,0,0,0,0,0,1.
    for (int shift = 7; shift >= 0; --shift) bits.push_back((code >> shift) & 1u);
  }
  return bits;
}

std::string BitsToSymbols(const TBits& bits) {
  // The zero fill goes in front, so the first group is the short one.
  const std::size_t fill = (5 - bits.size() % 5) % 5;
  std::string symbols;
  symbols.reserve((bits.size() + fill) / 5);
  unsigned group = 0;
  // Starting the count at `fill` closes the first group after only 5 - fill real bits, and group's
  // starting zeros supply the fill. For 8 bits, fill is 2, so the first symbol takes 3 real bits
  // and the second takes 5.
  std::size_t in_group = fill;
  for (std::uint8_t bit : bits) {
    group = (group << 1) | (bit ? 1u : 0u);
    if (++in_group == 5) {
      symbols.push_back(SymbolAlphabet[group]);
      group = 0;
      in_group = 0;
    }
  }
  return symbols;
}

std::string EncodeText(std::string_view text) {
  const std::size_t bit_count = text.size() * 8;
  std::string symbols;
  symbols.reserve((bit_count + 4) / 5);
  // `pending` holds the `pending_bits` low bits not yet written; the front
  // fill is simply that many zero bits already pending.
  unsigned pending = 0;
  // For one character, bit_count is 8, so two fill bits are pending at the start. After the byte
  // arrives, 10 bits are pending, and these yield two symbols.
  unsigned pending_bits = static_cast<unsigned>((5 - bit_count % 5) % 5);
  for (char c : text) {
    pending = (pending << 8) | static_cast<unsigned char>(c);
    pending_bits += 8;
    // A loop rather than an if, because one new byte plus up to 4 leftover bits can complete two
    // symbols.
    while (pending_bits >= 5) {
      pending_bits -= 5;
      symbols.push_back(SymbolAlphabet[(pending >> pending_bits) & 31u]);
    }
    // Drops the bits already written, so pending holds at most 4 bits before the next byte is
    // shifted in.
    pending &= (1u << pending_bits) - 1u;
  }
  return symbols;
}

TBits SymbolsToBits(std::string_view symbols) {
  TBits bits;
  bits.reserve(symbols.size() * 5);
  for (char c : symbols) {
    const int value = SymbolValue(c);
    if (value == kNotASymbol) continue;
    for (int shift = 4; shift >= 0; --shift) bits.push_back((value >> shift) & 1);
  }
  return bits;
}

std::string BitsToText(const TBits& bits) {
  // For 10 bits (two symbols), fill is 6, so the first character is built from 6 zeros and 2 real
  // bits.
  const std::size_t fill = (8 - bits.size() % 8) % 8;
  std::string text;
  text.reserve((bits.size() + fill) / 8);
  unsigned code = 0;
  std::size_t in_code = fill;
  for (std::uint8_t bit : bits) {
    code = (code << 1) | (bit ? 1u : 0u);
    if (++in_code == 8) {
      text.push_back(static_cast<char>(code));
      code = 0;
      in_code = 0;
    }
  }
  return text;
}

std::string DecodeText(std::string_view symbols) {
  // A first pass is needed because the front fill depends on the total bit count, and that count
  // is known only after the non-symbols are left out.
  std::size_t symbol_count = 0;
  for (char c : symbols)
    if (SymbolValue(c) != kNotASymbol) ++symbol_count;
  const std::size_t bit_count = symbol_count * 5;
  std::string text;
  text.reserve((bit_count + 7) / 8);
  unsigned pending = 0;
  unsigned pending_bits = static_cast<unsigned>((8 - bit_count % 8) % 8);
  for (char c : symbols) {
    const int value = SymbolValue(c);
    if (value == kNotASymbol) continue;
    pending = (pending << 5) | static_cast<unsigned>(value);
    pending_bits += 5;
    // An if is enough here: fewer than 8 bits are pending before a symbol adds 5, so one symbol
    // completes at most one byte.
    if (pending_bits >= 8) {
      pending_bits -= 8;
      text.push_back(static_cast<char>((pending >> pending_bits) & 0xFFu));
    }
    pending &= (1u << pending_bits) - 1u;
  }
  return text;
}

}  // namespace vh

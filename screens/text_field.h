// Typing into the country and name fields: a key adds its character when it is one of the 62
// letters and digits; everything else adds nothing.
#pragma once

#include <string>

namespace vh {

// The key's code taken as a character is a capital letter or a digit of the main keyboard.
// Codes 0x61..0x7A (the numeric keypad and F1..F11 in the key numbering) would read as small
// letters; they add nothing.
inline bool IsTypedCharacter(int key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

// Appends the key's character when it is permitted; otherwise the text stays as it was.
inline void AppendKey(std::string& text, int key) {
  if (IsTypedCharacter(key)) text.push_back(static_cast<char>(key));
}

inline void DeleteLastCharacter(std::string& text) {
  if (!text.empty()) text.pop_back();
}

}  // namespace vh

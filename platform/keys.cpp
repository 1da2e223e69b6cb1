/*
 * Converts between virtual-key codes and names for scripts and dumps. VirtualKeyName tries digits
 * and letters, then numpad and F-keys, then the kNames table, and falls back to hex.
 * VirtualKeyFromName accepts those same names in any case, plus kAliases, and finally a plain
 * number.
 */
#include "platform/keys.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace vh {
namespace {

struct Named {
  int vk;
  const char* name;
};

constexpr Named kNames[] = {
    {0x08, "Backspace"}, {0x09, "Tab"},      {0x0D, "Return"},   {0x10, "Shift"},   {0x11, "Control"},
    {0x12, "Alt"},       {0x13, "Pause"},    {0x14, "CapsLock"}, {0x1B, "Escape"},  {0x20, "Space"},
    {0x21, "PageUp"},    {0x22, "PageDown"}, {0x23, "End"},      {0x24, "Home"},    {0x25, "Left"},
    {0x26, "Up"},        {0x27, "Right"},    {0x28, "Down"},     {0x2D, "Insert"},  {0x2E, "Delete"},
    {0x6A, "Multiply"},  {0x6B, "Add"},      {0x6D, "Subtract"}, {0x6E, "Decimal"}, {0x6F, "Divide"},
};

// Other names scripts may use for the same keys.
constexpr Named kAliases[] = {{0x0D, "Enter"}, {0x1B, "Esc"}, {0x12, "Menu"}, {0x11, "Ctrl"}};

// Case-insensitive whole-string match: both strings must end together, so "F1" matches neither
// "F10" nor "F".
bool SameText(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && !b[i];
}

}  // namespace

std::string VirtualKeyName(int vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, char(vk));
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return "Numpad" + std::to_string(vk - VK_NUMPAD0);
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return "F" + std::to_string(vk - VK_F1 + 1);
  for (const Named& n : kNames) {
    if (n.vk == vk) return n.name;
  }
  // Hex, so an unnamed code never reads as a digit key ("7" is the key 7, 0x37).
  char hex[16];
  // Only the low 16 bits are printed, so 0x5B gives "0x5B" and -1 gives "0xFFFF".
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(vk) & 0xFFFFu);
  return hex;
}

int VirtualKeyFromName(const std::string& name) {
  if (name.empty()) return -1;
  // A single character is a digit or letter key in either case, so "a" gives 0x41.
  if (name.size() == 1) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return c;
  }
  for (const Named& n : kNames) {
    if (SameText(name, n.name)) return n.vk;
  }
  for (const Named& n : kAliases) {
    if (SameText(name, n.name)) return n.vk;
  }
  for (int i = 0; i <= 9; ++i) {
    if (SameText(name, ("Numpad" + std::to_string(i)).c_str())) return VK_NUMPAD0 + i;
  }
  for (int i = 1; i <= 24; ++i) {
    if (SameText(name, ("F" + std::to_string(i)).c_str())) return VK_F1 + i - 1;
  }
  // A number: decimal or 0x-hex, the whole text, within the 16-bit key range.
  char* end = nullptr;
  // Base 0 lets strtol read decimal, 0x-hex or leading-zero octal ("010" is 8). The digit-first
  // check rejects signs and spaces such as "-1" or " 5". The end check rejects trailing text.
  long v = std::strtol(name.c_str(), &end, 0);
  if (end && *end == '\0' && end != name.c_str() && v >= 0 && v <= 0xFFFF &&
      std::isdigit(static_cast<unsigned char>(name[0]))) {
    return static_cast<int>(v);
  }
  return -1;
}

}  // namespace vh

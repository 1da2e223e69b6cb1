/*
 * Script words and lines for replays: EncodeWord and DecodeWord are inverses over the %XX escape,
 * and EventLine turns each event kind into its script command, giving an empty line for kinds that
 * change nothing of play.
 */
#include "app/replay_text.h"

#include <cstdio>

#include "platform/keys.h"

namespace vh {

const char* GameVersion() { return VEXHOLLOW_VERSION; }

std::string EncodeWord(const std::string& text) {
  if (text.empty()) return "%";
  std::string out;
  for (unsigned char c : text) {
    // Printable ASCII other than space, '%' and '#' stays as it is: "Ann Lee" becomes "Ann%20Lee",
    // since a space would split the word and '#' would start a comment.
    if (c > ' ' && c <= '~' && c != '%' && c != '#') {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::optional<std::string> DecodeWord(const std::string& word) {
  // The lone "%" is the empty text; any other '%' must begin a full escape.
  if (word == "%") return std::string();
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out.push_back(word[i]);
      continue;
    }
    // A '%' needs two characters after it: in "A%4" i is 1 and the size is 3, so 1 + 2 >= 3
    // rejects the word.
    if (i + 2 >= word.size()) return std::nullopt;
    const int high = digit(word[i + 1]), low = digit(word[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

std::string EventLine(const InputEvent& event, int pointerX, int pointerY, bool maximized) {
  auto button = [&] {
    switch (event.button) {
      case MouseButton::Left: return "left";
      case MouseButton::Middle: return "middle";
      case MouseButton::Right: break;
    }
    return "right";
  };
  switch (event.kind) {
    case EventKind::KeyDown: return "key down " + VirtualKeyName(event.key);
    case EventKind::KeyUp: return "key up " + VirtualKeyName(event.key);
    case EventKind::MouseMove:
      return "mouse move " + std::to_string(pointerX) + " " + std::to_string(pointerY);
    // A click acts where the last move left the pointer, so the line needs no position.
    case EventKind::MouseDown: return std::string("mouse down ") + button();
    case EventKind::MouseUp: return std::string("mouse up ") + button();
    case EventKind::Activate: return "focus gained";
    case EventKind::Deactivate: return "focus lost";
    case EventKind::CloseRequest: return "close";
    case EventKind::Resized: return maximized ? "maximize" : "restore";
    case EventKind::Exposed:
    case EventKind::Quit: break;
  }
  return {};
}

}  // namespace vh

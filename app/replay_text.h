// The pieces of a replay's text that the recorder writes and the scenario runner reads back:
// the version, the size limit, free text as one word, events as script lines.
#pragma once

#include <optional>
#include <string>

#include "platform/events.h"

namespace vh {

// The game's version: a replay is played only by the version that recorded it.
const char* GameVersion();

// A replay longer than this is refused (an hour of play is a few megabytes); the recorder stops
// keeping a game that grows past it.
inline constexpr size_t kMostReplayBytes = 64u * 1024 * 1024;

// How often a recording carries the state hash, in ticks.
inline constexpr int kReplayCheckEvery = 100;

// Free text (a name from the high-score table) as one word: bytes outside '!'..'~' and '%' and
// '#' become %XX. The empty text is "%".
std::string EncodeWord(const std::string& text);
// The inverse; nullopt for a malformed word.
std::optional<std::string> DecodeWord(const std::string& word);

// The script line that delivers an event as the window took it ("key down W",
// "mouse move 400 300", "focus lost", ...); mouse positions are the window's pointer after the
// event (pointerX, pointerY). Empty for events that change nothing of play (a repaint, the
// session ending). The Alt key is not part of the line: the caller keeps "alt down|up".
std::string EventLine(const InputEvent& event, int pointerX, int pointerY, bool maximized);

}  // namespace vh

// The service's rules for what it hands out and what it accepts, without I/O: the version
// reply, the reading of a submission's "inf=" and the checks of every field but the one-time
// value's state (the store decides issued, unused and unexpired).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/score_protocol.h"

namespace vh {

// An encoded message longer than this is refused before it is decoded (a real one is under
// 200 symbols).
inline constexpr std::size_t MaxEncodedSubmission = 1024;

// "OK|Vexhollow|<service version>|<seconds a value stays good>|<value>|": the value in the
// fifth field, where the game takes P from.
std::string VersionReply(std::string_view oneTimeValue, int64_t lifetimeSeconds);

// A name the game can type: 1 to 10 ASCII letters and digits.
bool PermittedName(std::string_view name);
// A country: up to 20 ASCII letters, digits, spaces, "-" and "."; may be empty.
bool PermittedCountry(std::string_view country);
// A one-time value of the form this service issues: 8 to 64 characters "0"-"9", "a"-"f".
bool PermittedOneTimeValue(std::string_view value);

// Decodes `encoded` (symbols of the game's alphabet only, a whole number of 5-character groups)
// and checks the layout (ParseScoreMessage), the name, the form of P and the country. nullopt
// with the reason in *why for anything else. The key is left to the caller: a well-formed
// message with the wrong key still spends its one-time value, so keys cannot be tried one
// after another on one value.
std::optional<TScoreMessage> ReadSubmission(std::string_view encoded, std::string* why);

}  // namespace vh

// What must hold for every input to the online side's parsers: the lines of "Online.cfg", the
// score service's version-check reply as the game reads it, and a submission as the service
// reads it. Shared by the fuzzers and by a unit test that replays their corpora. Each returns
// the first rule `input` breaks, or nullptr.
#pragma once

#include <string_view>

namespace vh::fuzz {

const char* BrokenOnlineSettingsRule(std::string_view input);
const char* BrokenScoreProtocolRule(std::string_view input);

}  // namespace vh::fuzz

// The rules the scenario script and replay reader must keep for any bytes, checked by the
// libFuzzer target script_fuzz and by a test that replays its corpus in every build.
#pragma once

#include <string_view>

namespace vh::fuzz {

// nullptr when every rule held; else a description of the broken one.
const char* BrokenScriptRule(std::string_view input);

}  // namespace vh::fuzz

// What must hold for every input to the text decoder and encoder and the
// "Config.cfg" reader. Shared by the fuzzer, which aborts on a broken rule,
// and by a unit test that replays the fuzzer's corpus on every build.
#pragma once

#include <string_view>

namespace vh::fuzz {

// The first rule `input` breaks, as a short description, or nullptr when
// every rule holds.
const char* BrokenStoreRule(std::string_view input);

}  // namespace vh::fuzz

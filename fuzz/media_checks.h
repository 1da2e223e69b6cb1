// What must hold for every input to the game's media loaders: the picture archive (its
// manifest and each PNG member's header), the sound archive, a WAV member, and a song through
// the module player. Shared by the fuzzers, which abort on a broken rule, and by a unit test
// that replays their corpora on every build. Each returns the first rule `input` breaks, or
// nullptr. Refusing an input with a message is never a broken rule; crashing, hanging,
// accepting what the limits forbid or growing without bound is.
#pragma once

#include <string_view>

namespace vh::fuzz {

const char* BrokenPictureArchiveRule(std::string_view input);
const char* BrokenSoundArchiveRule(std::string_view input);
const char* BrokenWavRule(std::string_view input);
const char* BrokenModuleRule(std::string_view input);

}  // namespace vh::fuzz

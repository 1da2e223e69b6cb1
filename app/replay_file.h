// Telling a replay from a plain script before the game starts.
#pragma once

#include <string>

namespace vh {

// The file's first command (after comments and blank lines, within its first lines) is
// `version`, as a recording's is. False for a file that cannot be read.
bool IsReplayFile(const std::string& path);

// The name of the last game's recording in the user folder ("" is the working folder).
std::string LastGamePath(const std::string& userFolder);

}  // namespace vh

// Temporary files an interrupted save left behind.
//
// A save killed between creating its temporary file and renaming it over the target (see
// atomic_file.h) leaves "<name>.tmp" plus six letters or digits beside the file it was
// replacing, and nothing ever reuses it. The next start removes such files of the game's own:
// exactly that name pattern, a plain file (never a link or a folder), owned by the user, and
// not written to for a while, so a save running at this moment in another copy of the game
// keeps its file.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vh {

// A save writes, flushes and renames within moments; a temporary file untouched this long is
// no longer being written.
inline constexpr std::chrono::seconds LeftoverMinimumAge{2};

// True when `name` (a bare file name) is what ReplaceFileContents names a temporary file of
// the target named `targetName`.
bool IsSaveLeftoverName(const std::string& name, const std::string& targetName);

struct TLeftoverCleanup {
  std::vector<std::string> Removed;  // full paths
  std::string Error;                 // the first failure, "" when none
};

// Removes the leftovers of saves of the file at `path` (links at `path` followed, as the save
// follows them). Files changed less than `minimumAge` ago are kept.
TLeftoverCleanup RemoveSaveLeftovers(const std::string& path,
                                     std::chrono::seconds minimumAge = LeftoverMinimumAge);

}  // namespace vh

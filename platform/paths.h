// The system's answers the game's path lookup needs (app/paths.h), and making the user folder.
#pragma once

#include <optional>
#include <string>

namespace vh {

// The working folder, absolute; "" when the system cannot say (it was removed).
std::string WorkingFolder();
// The folder of the running executable, with symbolic links resolved; "" when unknown.
std::string ExecutableFolder();
// An environment variable; nullopt when unset (set but empty gives "").
std::optional<std::string> EnvironmentVariable(const char* name);
// The current account's home folder from the user database; "" when there is none.
std::string AccountHomeFolder();
// True when path names a folder (links followed).
bool IsFolder(const std::string& path);

// Makes the folder (and missing parents, readable by the owner alone as the base directory
// rules ask) and checks that files can be created in it. False with the reason in *error
// ("cannot create \"...\": Permission denied") when it cannot be used for writing.
bool PrepareWritableFolder(const std::string& path, std::string* error);

}  // namespace vh

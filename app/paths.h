// Where the game finds its data and keeps the player's files.
//
// What kind of copy runs is decided by where its executable is, never by what the working
// folder holds. An installed copy (its executable has <prefix>/share/vexhollow/Data beside it:
// <prefix>/bin/vexhollow) reads its data from that share folder only, so a folder it is started
// in that happens to have a Data/ of its own changes nothing, and keeps Config.cfg and
// screenshots in the player's own folder under the XDG base directories, never in the working
// folder and never in the install prefix. Any other copy (a build, an unpacked copy) is run
// from the folder that holds its Data/ and keeps everything there, Config.cfg included.
// `--data DIR` names the folder holding Data/ and Music/ explicitly for either kind.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vh {

// What the lookup is given: the system's answers, gathered by the platform (platform/paths.h).
struct TPathEnvironment {
  std::string WorkingDir;                    // absolute
  std::string ExecutableDir;                 // folder of the running program; "" unknown
  std::optional<std::string> XdgConfigHome;  // $XDG_CONFIG_HOME; nullopt when unset
  std::optional<std::string> Home;           // $HOME; nullopt when unset
  std::string AccountHome;                   // the account's home in the user database; "" unknown
  std::optional<std::string> DataOverride;   // --data DIR; nullopt when not given
};

struct TGamePaths {
  // The folder holding Data/ and Music/; "" is the working folder.
  std::string DataDir;
  // The folder for Config.cfg and screenshots; "" is the working folder; nullopt when no folder
  // could be named (an installed copy without any home folder): settings are not saved.
  std::optional<std::string> UserDir;
  bool Installed = false;  // data from the share folder beside the executable
  bool DataFound = false;  // false: neither place has Data/ (the start will fail naming it)
};

// The system's answers for this run (platform/paths.h), with --data's folder when given.
TPathEnvironment SystemPathEnvironment(const std::optional<std::string>& dataDir);

// ResolveGamePaths for this run, asking the file system whether a folder holds Data/.
TGamePaths ResolveSystemGamePaths(const TPathEnvironment& env);

// The share folder of an installed copy, relative to the executable's folder.
inline constexpr const char* InstalledShareDir = "../share/vexhollow";
// The game's folder under the user's configuration folder.
inline constexpr const char* UserFolderName = "vexhollow";

// hasDataFolder(dir) tells whether dir/Data is a folder. Pure apart from that question.
TGamePaths ResolveGamePaths(const TPathEnvironment& env,
                            const std::function<bool(const std::string& dir)>& hasDataFolder);

// The user folder for an installed copy: $XDG_CONFIG_HOME/vexhollow when that is set to an
// absolute path (the base directory rules ignore relative ones), else ~/.config/vexhollow from
// $HOME, else from the account's home; nullopt when there is none of them.
std::optional<std::string> UserConfigFolder(const TPathEnvironment& env);

// The places the game looked for Data/, for the message when neither has it.
std::string DataSearchText(const TPathEnvironment& env);

}  // namespace vh

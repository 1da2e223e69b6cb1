#include "app/paths.h"

#include "platform/paths.h"

#include <filesystem>

namespace vh {

namespace {

namespace fs = std::filesystem;

bool UsableBase(const std::optional<std::string>& value) {
  return value && !value->empty() && fs::path(*value).is_absolute();
}

std::string InstalledDataDir(const TPathEnvironment& env) {
  if (env.ExecutableDir.empty()) return {};
  return (fs::path(env.ExecutableDir) / InstalledShareDir).lexically_normal().string();
}

}  // namespace

std::optional<std::string> UserConfigFolder(const TPathEnvironment& env) {
  if (UsableBase(env.XdgConfigHome)) {
    return (fs::path(*env.XdgConfigHome) / UserFolderName).lexically_normal().string();
  }
  std::optional<std::string> home = env.Home;
  if (!UsableBase(home)) home = env.AccountHome;
  if (!UsableBase(home)) return std::nullopt;
  return (fs::path(*home) / ".config" / UserFolderName).lexically_normal().string();
}

TGamePaths ResolveGamePaths(const TPathEnvironment& env,
                            const std::function<bool(const std::string& dir)>& hasDataFolder) {
  TGamePaths paths;
  const std::string share = InstalledDataDir(env);
  const bool installed = !share.empty() && hasDataFolder(share);
  if (env.DataOverride) {
    // Named on the command line: that folder and no other; the player's files go where this
    // kind of copy keeps them.
    paths.DataDir = *env.DataOverride;
    paths.DataFound = hasDataFolder(paths.DataDir);
    paths.Installed = installed;
    paths.UserDir = installed && paths.DataFound ? UserConfigFolder(env) : std::optional<std::string>("");
    return paths;
  }
  if (installed) {
    paths.DataDir = share;
    paths.UserDir = UserConfigFolder(env);
    paths.Installed = true;
    paths.DataFound = true;
    return paths;
  }
  // A build or an unpacked copy runs from the folder that holds its data, as it always has.
  if (hasDataFolder(env.WorkingDir)) {
    paths.DataFound = true;
    paths.UserDir = "";
    return paths;
  }
  // Nothing found: the start fails naming Data/ in the working folder, as a copy without its
  // data always did; no user folder is made for a game that cannot run.
  paths.UserDir = "";
  return paths;
}

std::string DataSearchText(const TPathEnvironment& env) {
  if (env.DataOverride) return "no Data folder in \"" + *env.DataOverride + "\" (named by --data)";
  std::string text = "no Data folder in \"" + env.WorkingDir + "\"";
  const std::string share = InstalledDataDir(env);
  if (!share.empty()) text += " or in \"" + share + "\"";
  return text;
}

TPathEnvironment SystemPathEnvironment(const std::optional<std::string>& dataDir) {
  TPathEnvironment env;
  env.DataOverride = dataDir;
  env.WorkingDir = WorkingFolder();
  // A working folder removed under the game still answers to "." (and has no Data/).
  if (env.WorkingDir.empty()) env.WorkingDir = ".";
  env.ExecutableDir = ExecutableFolder();
  env.XdgConfigHome = EnvironmentVariable("XDG_CONFIG_HOME");
  env.Home = EnvironmentVariable("HOME");
  env.AccountHome = AccountHomeFolder();
  return env;
}

TGamePaths ResolveSystemGamePaths(const TPathEnvironment& env) {
  return ResolveGamePaths(env, [](const std::string& dir) { return IsFolder(dir + "/Data"); });
}

}  // namespace vh

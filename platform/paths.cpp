#include "platform/paths.h"

#include "platform/shared_library.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace vh {

namespace fs = std::filesystem;

std::string WorkingFolder() {
  std::error_code error;
  fs::path path = fs::current_path(error);
  return error ? std::string() : path.string();
}

// The front program finds the game's library with the same lookup, before SDL is loaded.
std::string ExecutableFolder() { return RunningProgramFolder(); }

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::string AccountHomeFolder() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (!found || !found->pw_dir) return {};
  return found->pw_dir;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool PrepareWritableFolder(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what, int code) {
    if (error) *error = what + " \"" + path + "\": " + std::strerror(code);
    return false;
  };
  // Created one level at a time so each new folder gets 0700 regardless of the umask's
  // group and other bits; folders already there are left as the user made them.
  fs::path built;
  for (const fs::path& part : fs::path(path)) {
    built /= part;
    if (IsFolder(built.string())) continue;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return fail("cannot create", errno);
  }
  if (!IsFolder(path)) return fail("cannot create", ENOTDIR);
  if (::access(path.c_str(), W_OK | X_OK) != 0) return fail("cannot write into", errno);
  return true;
}

}  // namespace vh

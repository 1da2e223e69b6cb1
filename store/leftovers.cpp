/*
 * Finds and deletes the temporary files that interrupted saves of one file left beside it.
 * RemoveSaveLeftovers follows the links at the path to the file a save really replaces, lists that
 * file's folder, and deletes an entry only if it passes three tests in turn: IsSaveLeftoverName,
 * an lstat check (a plain file owned by the effective user) and an age check. A removal that fails
 * does not stop the scan.
 */
#include "store/leftovers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "store/atomic_file.h"
#include "store/system_error_text.h"

namespace vh {

namespace {

namespace fs = std::filesystem;

// The random part after the mark: exactly six characters, each checked by Alnum.
constexpr size_t kSuffixLength = 6;

// ASCII only and independent of the locale, unlike std::isalnum.
bool Alnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The save replaces the file a link points to, and makes its temporary file beside that file.
fs::path FollowLinks(fs::path path) {
  // At most 40 hops, so a loop of links still ends; whatever path is reached then is returned as
  // it stands.
  for (int step = 0; step < 40; ++step) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)) || error) break;
    fs::path next = fs::read_symlink(path, error);
    if (error || next.empty()) break;
    // A relative target is taken from the link's own folder: "saves/Config.cfg" pointing to
    // "real.cfg" gives "saves/real.cfg".
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

}  // namespace

bool IsSaveLeftoverName(const std::string& name, const std::string& targetName) {
  const std::string prefix = targetName + std::string(TemporaryFileMark);
  // An empty target name is refused, since any six-character name after the bare mark would then
  // match.
  if (targetName.empty() || name.size() != prefix.size() + kSuffixLength) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (!Alnum(name[i])) return false;
  }
  return true;
}

TLeftoverCleanup RemoveSaveLeftovers(const std::string& path, std::chrono::seconds minimumAge) {
  TLeftoverCleanup result;
  const fs::path target = FollowLinks(path);
  const std::string targetName = target.filename().string();
  fs::path folder = target.parent_path();
  // A bare file name has no parent; "." lists the working directory.
  if (folder.empty()) folder = ".";

  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return result;  // no folder, nothing left in it
  const time_t now = std::time(nullptr);
  for (; it != fs::directory_iterator(); it.increment(error)) {
    const fs::path& candidate = it->path();
    if (!IsSaveLeftoverName(candidate.filename().string(), targetName)) continue;
    struct stat st;
    // lstat, not stat: a link that has a matching name is neither followed nor removed.
    if (::lstat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // Compared in whole seconds of mtime; with the default of 2, a file written a second ago is
    // kept as a save that may still be running.
    if (now - st.st_mtime < minimumAge.count()) continue;
    if (::unlink(candidate.c_str()) == 0) {
      result.Removed.push_back(candidate.string());
    } else if (result.Error.empty()) {
      result.Error = "cannot remove \"" + candidate.string() + "\": " + SystemErrorText(errno);
    }
  }
  return result;
}

}  // namespace vh

#include "store/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "store/system_error_text.h"

namespace vh {

namespace {

// The file a link at `path` leads to, with every link on the way resolved;
// "" when it leads nowhere.
std::string LinkTarget(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

}  // namespace

std::string LinkRefusal(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
  const std::string target = LinkTarget(path);
  if (target.empty()) return "a link that leads to no file; not followed";
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
    return "a link to \"" + target + "\", which is not a regular file of yours; not followed";
  return {};
}

bool ReplaceFileContents(const std::string& path, std::string_view contents, std::string* error,
                         TFileOps& ops) {
  auto fail = [&](const std::string& what, int err) {
    if (error) *error = "\"" + path + "\" not saved: " + what + ": " + SystemErrorText(err);
    return false;
  };

  struct stat here;
  const bool exists = ::lstat(path.c_str(), &here) == 0;
  if (exists && S_ISLNK(here.st_mode)) {
    const std::string refusal = LinkRefusal(path);
    if (!refusal.empty()) {
      if (error) *error = "\"" + path + "\" not saved: it is " + refusal;
      return false;
    }
  } else if (exists && !S_ISREG(here.st_mode)) {
    // A FIFO, device or folder under the name is someone's; the rename would replace it.
    if (error) *error = "\"" + path + "\" not saved: it is not a regular file";
    return false;
  }
  const std::string target = exists && S_ISLNK(here.st_mode) ? LinkTarget(path) : path;

  // The rename would replace a file the user made read-only; refuse, as
  // writing into it would.
  struct stat old_file;
  const bool has_old_file = ::stat(target.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode);
  if (has_old_file && ::access(target.c_str(), W_OK) != 0)
    return fail("cannot write \"" + target + "\"", errno);

  // A new file is the player's alone (0600); one written over keeps its owner's bits.
  TWriteFailure failure;
  if (WriteWholeFileAtomically(target, contents,
                               has_old_file ? std::optional<mode_t>(old_file.st_mode) : std::nullopt,
                               &failure, ops))
    return true;
  return fail(failure.step, failure.error);
}

}  // namespace vh

#include "store/atomic_file.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/system_error_text.h"

namespace vh {

int TFileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t TFileOps::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int TFileOps::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int TFileOps::Fsync(int fd) { return ::fsync(fd); }
int TFileOps::Close(int fd) { return ::close(fd); }
int TFileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }
int TFileOps::Unlink(const char* path) { return ::unlink(path); }

TFileOps& SystemFileOps() {
  static TFileOps ops;
  return ops;
}

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Follows symbolic links at `path` (also dangling ones, whose target the
// write will create), so the link itself is kept. Gives up after as many
// steps as the system would and then uses the last name reached.
std::string FollowLinks(std::string path) {
  for (int step = 0; step < 40; ++step) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) break;
    std::string next(target, static_cast<std::size_t>(n));
    if (next.front() != '/') {
      const std::size_t slash = path.rfind('/');
      if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    }
    path = std::move(next);
  }
  return path;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view contents, std::string* error,
                         TFileOps& ops) {
  const std::string target = FollowLinks(path);
  const std::string temp = target + ".tmp";

  auto fail = [&](const std::string& what, int err) {
    if (error) *error = "\"" + path + "\" not saved: " + what + ": " + SystemErrorText(err);
    return false;
  };

  // The rename would replace a file the user made read-only; refuse, as
  // writing into it would.
  struct stat old_file;
  const bool has_old_file = ::stat(target.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode);
  if (has_old_file && ::access(target.c_str(), W_OK) != 0)
    return fail("cannot write \"" + target + "\"", errno);

  int fd = ops.Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return fail("cannot create \"" + temp + "\"", errno);

  auto fail_and_clean = [&](const std::string& what, int err) {
    if (fd >= 0) ops.Close(fd);
    ops.Unlink(temp.c_str());
    return fail(what, err);
  };

  // Best effort: a file system without permission bits still gets the file.
  if (has_old_file) ops.Fchmod(fd, old_file.st_mode & 07777);

  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    const ssize_t n = ops.Write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail_and_clean("cannot write \"" + temp + "\"", n < 0 ? errno : EIO);
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ops.Fsync(fd) != 0) return fail_and_clean("cannot flush \"" + temp + "\"", errno);
  const int closed = ops.Close(fd);
  fd = -1;  // closed even when close reports an error
  if (closed != 0) return fail_and_clean("cannot close \"" + temp + "\"", errno);
  if (ops.Rename(temp.c_str(), target.c_str()) != 0)
    return fail_and_clean("cannot rename \"" + temp + "\" to \"" + target + "\"", errno);

  // Make the rename itself durable. The new file is already in place, so a
  // folder that cannot be flushed (some file systems refuse) is no failure.
  const int dir = ops.Open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir >= 0) {
    ops.Fsync(dir);
    ops.Close(dir);
  }
  return true;
}

}  // namespace vh

#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <random>

namespace vh {

int TFileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t TFileOps::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int TFileOps::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int TFileOps::Fsync(int fd) { return ::fsync(fd); }
int TFileOps::Close(int fd) { return ::close(fd); }
int TFileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }
int TFileOps::RenameNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link cannot replace either.
  if (::link(from, to) != 0) return -1;
  return ::unlink(from);
}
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

// Six letters or digits that differ from call to call and between processes, for the
// temporary file's name.
std::string UniqueSuffix() {
  static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random([] {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid()), static_cast<unsigned>(now),
                       static_cast<unsigned>(now >> 32)};
    return std::mt19937_64(seed);
  }());
  std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kChars[pick(random)];
  return suffix;
}

}  // namespace

bool WriteWholeFileAtomically(const std::string& target, std::string_view contents,
                              std::optional<mode_t> mode, TWriteFailure* failure, TFileOps& ops) {
  std::string temp;
  auto fail = [&](std::string step, int err) {
    if (failure) *failure = {std::move(step), err};
    return false;
  };

  // The temporary file is new and ours alone: another writer at the same time, or a file,
  // link or hard link left under some name, is never written into.
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = target + std::string(TemporaryFileMark) + UniqueSuffix();
    fd = ops.Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno != EEXIST || attempt + 1 == TemporaryNameAttempts))
      return fail("cannot create \"" + temp + "\"", errno);
  }

  auto fail_and_clean = [&](std::string step, int err) {
    if (fd >= 0) ops.Close(fd);
    ops.Unlink(temp.c_str());
    return fail(std::move(step), err);
  };

  // Best effort: a file system without permission bits still gets the file.
  if (mode) ops.Fchmod(fd, *mode & 07777);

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

  // Make the rename itself durable. The new file is already in place, so a folder that cannot
  // be flushed (some file systems refuse) is no failure.
  const int dir = ops.Open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir >= 0) {
    ops.Fsync(dir);
    ops.Close(dir);
  }
  return true;
}

}  // namespace vh

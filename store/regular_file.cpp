/*
 * Reads a small file whole, but only when it is a regular file, and stamps files so a later look
 * can tell whether they changed. ReadRegularFile opens without blocking, checks the type on the
 * opened descriptor, then reads into a buffer that grows at most to one byte past the limit. That
 * extra byte is what reveals a file that is too large. StampOf gives the identity, size and change
 * time that TConfigFile compares between saves.
 */
#include "store/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "store/system_error_text.h"

namespace vh {

TRegularFileRead ReadRegularFile(const std::string& path, std::size_t limit, std::string& text,
                                 std::string& error) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, deaf to the
  // game's stop signals; regular files ignore the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means a part of the path is a plain file; like ENOENT, this counts as no file at
    // all.
    if (errno == ENOENT || errno == ENOTDIR) return TRegularFileRead::Missing;
    error = "cannot read \"" + path + "\": " + SystemErrorText(errno);
    return TRegularFileRead::Failed;
  }
  // Each failure after the open goes through here, so the descriptor is closed before returning.
  auto fail = [&](const std::string& reason) {
    ::close(fd);
    error = "cannot read \"" + path + "\": " + reason;
    return TRegularFileRead::Failed;
  };
  struct stat st;
  // fstat on the descriptor, not stat on the path, so the type checked is that of the file
  // actually being read.
  if (::fstat(fd, &st) != 0) return fail(SystemErrorText(errno));
  if (S_ISDIR(st.st_mode)) return fail("it is a folder");
  if (S_ISFIFO(st.st_mode)) return fail("it is a FIFO, not a regular file; skipped");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return fail("it is a device, not a regular file; skipped");
  if (!S_ISREG(st.st_mode)) return fail("not a regular file; skipped");

  // The size is only a hint (the file may change while it is read, and /proc reports 0); the
  // limit is enforced on what is actually read.
  const std::size_t hint = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  std::string data;
  // One spare byte past the hint lets the final zero-byte read happen without growing the buffer.
  // When the hint exceeds the limit, the buffer is limit + 1 (1025 for a limit of 1024).
  data.resize(std::min(hint, limit) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == data.size()) {
      // The buffer is already limit + 1 and full: the file is too large, and the rest is not read.
      if (data.size() > limit) break;
      // Doubles, with at least 4096 and at most limit + 1: a /proc file with size 0 starts at 1
      // byte, then grows to 4096.
      data.resize(std::min(std::max<std::size_t>(data.size() * 2, 4096), limit + 1));
    }
    const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
    // Interrupted by a signal: the read is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(SystemErrorText(errno));
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (used > limit) {
    const std::string size =
        limit % 1024 == 0 ? std::to_string(limit / 1024) + " KiB" : std::to_string(limit) + " bytes";
    error = "cannot read \"" + path + "\": larger than " + size + ", not a file of this game";
    return TRegularFileRead::Failed;
  }
  data.resize(used);
  text = std::move(data);
  return TRegularFileRead::Loaded;
}

std::optional<TFileStamp> StampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  TFileStamp stamp;
  stamp.Device = static_cast<std::uint64_t>(st.st_dev);
  stamp.Inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.Size = static_cast<std::int64_t>(st.st_size);
  // Seconds and nanoseconds are joined into one number, so stamps compare with a plain ==.
  stamp.ChangedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace vh

// Fuzz inputs as files: the loaders under test open a path, as the game calls them.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace vh::fuzz {

// The bytes in an anonymous in-memory file, reachable by a path for as long as this lives.
class TMemoryFile {
 public:
  explicit TMemoryFile(std::string_view bytes) : fd_(::memfd_create("vexhollow-fuzz", MFD_CLOEXEC)) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  ~TMemoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  bool Ok() const { return fd_ >= 0; }
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

}  // namespace vh::fuzz

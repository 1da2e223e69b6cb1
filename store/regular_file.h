// Reading a small file of the player's as what it is: a regular file, read whole, without ever
// waiting on a FIFO or a device that happens to carry its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vh {

enum class TRegularFileRead {
  Loaded,   // `text` holds the whole file
  Missing,  // there is no such file (or a folder on the way is missing)
  Failed,   // something is there but is not read; `error` says what and why
};

// Reads the file at `path` (links followed) into `text` when it is a regular file of at most
// `limit` bytes. A folder, a FIFO, a device or a socket is refused without blocking; so is a
// larger file ("larger than 64 KiB, not a file of this game"). `error` names the file.
TRegularFileRead ReadRegularFile(const std::string& path, std::size_t limit, std::string& text,
                                 std::string& error);

// What tells one state of a file from another without reading it: its identity and its size
// and time of last change. Equal stamps mean, as far as the file system can say, that the
// file was neither replaced nor written between the two looks.
struct TFileStamp {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ChangedNs = 0;  // ctime: also moves when a write restores the old mtime

  bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file at `path` (links followed); nothing when there is no such file or it
// cannot be looked at.
std::optional<TFileStamp> StampOf(const std::string& path);

}  // namespace vh

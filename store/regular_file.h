// Reading a small file of the player's as what it is: a regular file, read whole, without ever
// waiting on a FIFO or a device that happens to carry its name.
#pragma once

#include <cstddef>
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

}  // namespace vh

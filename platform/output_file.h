// Files a tool writes for the user (screenshots and state dumps of the scenario runner): each
// is written whole or not at all, and a failure names the file and the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vh {

class Display;

// Writes size bytes to path. A regular file (or a new one) is written to a fresh file beside it,
// flushed to disk and renamed over it, so a full disk or a size limit leaves the old file (or
// none) and never a truncated one. A device or a pipe (/dev/stdout) is written in place; a
// folder is refused. Throws PlatformError.
void WriteWholeFile(const std::string& path, const void* data, size_t size);

// The picture last presented on display, as an opaque PNG written with WriteWholeFile. Call
// between frames. Throws PlatformError when nothing was presented yet or the file cannot be
// written.
void SaveShownPicture(Display& display, const std::string& path);

// Reads a PNG file back as width x height pixels 0xAARRGGBB row by row, to check what was
// written. False (with why) when it cannot be read.
bool ReadPngFile(const std::string& path, std::vector<uint32_t>& argb, int& width, int& height,
                 std::string* why = nullptr);

}  // namespace vh

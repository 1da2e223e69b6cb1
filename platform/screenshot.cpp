/*
 * Saves the presented picture as a PNG under the first free numbered name. The display's ARGB
 * pixels are repacked as RGB, and the file is created exclusively, encoded by libpng's simplified
 * writer, then flushed and synced. Any failure after the file is created removes it and throws
 * PlatformError with the path and the reason.
 */
#include "platform/screenshot.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/display.h"
#include "platform/errors.h"

namespace vh {

namespace {

// Screenshots past this many in one folder are refused rather than searched for forever.
constexpr int kLastNumber = 99999;

std::string Describe(int error) { return std::strerror(error); }

// Creates the next free numbered file exclusively; its descriptor and path.
int CreateNumbered(const std::string& folder, std::string& path) {
  // Names are tried from 1 upward. O_EXCL makes creation fail with EEXIST on a taken name, so an
  // existing file is never opened, and any other error ends the search at once.
  for (int n = 1; n <= kLastNumber; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d.png", ScreenshotPrefix, n);
    path = folder.empty() ? std::string(name) : (std::filesystem::path(folder) / name).string();
    // The player's alone, as every file the game makes in the user folder.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      throw PlatformError("cannot save a screenshot in \"" + (folder.empty() ? "." : folder) +
                          "\": " + Describe(errno));
    }
  }
  throw PlatformError("cannot save a screenshot in \"" + folder + "\": all " + std::to_string(kLastNumber) +
                      " names are taken");
}

}  // namespace

std::string SaveScreenshot(Display& display, const std::string& folder) {
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  if (!display.ReadShownPicture(argb, width, height)) {
    throw PlatformError("cannot save a screenshot: the picture on screen cannot be read");
  }
  // The picture is opaque: plain RGB, whatever the renderer left in the alpha bytes.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  // Each 0xAARRGGBB word gives R from bits 16..23, G from bits 8..15 and B from bits 0..7, and its
  // alpha byte is dropped.
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
  }

  std::string path;
  const int fd = CreateNumbered(folder, path);
  FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    // fdopen failed, so the descriptor is still the caller's to close, and the empty file it
    // created is removed.
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    throw PlatformError("cannot save \"" + path + "\": " + Describe(error));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const bool encoded = png_image_write_to_stdio(&image, file, 0, rgb.data(), width * 3, nullptr) != 0;
  const std::string encodeError = encoded ? "" : image.message;
  png_image_free(&image);
  const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  // errno is saved at once, before fclose can change it. When flushing succeeded, a failed close
  // is reported as EIO.
  const int flushError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !flushed || !closed) {
    ::unlink(path.c_str());
    throw PlatformError("cannot save \"" + path +
                        "\": " + (!encoded ? encodeError : Describe(flushed ? EIO : flushError)));
  }
  return path;
}

}  // namespace vh

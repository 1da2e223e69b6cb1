/*
 * Writes files for the user whole. WriteWholeFile sends devices and pipes straight through
 * WriteAll, refuses folders, and hands regular or new files to WriteWholeFileAtomically, keeping
 * an existing file's mode. SaveShownPicture reads the display's last shown picture, repacks it as
 * RGB bytes, encodes it as PNG and writes it through WriteWholeFile. ReadPngFile reads a PNG back
 * into the same 0xAARRGGBB layout. Failures surface as PlatformError naming the path and the
 * system's reason.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/png_codec.h"
#include "platform/whole_file.h"

namespace vh {

namespace {

std::string Failure(const std::string& path, int error) {
  return "cannot write \"" + path + "\": " + std::strerror(error);
}

// Writes everything to fd; the errno of the failure, or 0.
int WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    // A write may take fewer bytes than asked, so the loop advances p and shrinks size until all
    // are written; EINTR retries, and a zero return counts as EIO so the loop cannot spin.
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

void WriteWholeFile(const std::string& path, const void* data, size_t size) {
  if (path.empty()) throw PlatformError("cannot write a file with no name");
  struct stat st {};
  // When stat fails, as for a file not yet there, st stays zeroed: this branch is skipped and
  // replacing below is false.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) throw PlatformError("cannot write \"" + path + "\": it is a folder");
    // A device or a pipe cannot be replaced (and must not be): written as it is.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) throw PlatformError(Failure(path, errno));
    int error = WriteAll(fd, data, size);
    // A close error is reported only when every write succeeded, so the first failure's errno
    // wins.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) throw PlatformError(Failure(path, error));
    return;
  }

  // A new file is the user's alone; one written over keeps the bits its owner gave it.
  const bool replacing = S_ISREG(st.st_mode);
  TWriteFailure failure;
  if (!WriteWholeFileAtomically(path, std::string_view(static_cast<const char*>(data), size),
                                replacing ? std::optional<mode_t>(st.st_mode) : std::nullopt, &failure)) {
    throw PlatformError(Failure(path, failure.error));
  }
}

void SaveShownPicture(Display& display, const std::string& path) {
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  if (!display.ReadShownPicture(argb, width, height)) {
    throw PlatformError("cannot write \"" + path + "\": no picture has been shown yet");
  }
  // Alpha is dropped and the low byte of each shift kept: 0x80FF4020 becomes the bytes FF, 40, 20.
  std::vector<uint8_t> rgb(argb.size() * 3);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
  }
  std::string why;
  const std::vector<uint8_t> png =
      EncodePngPixels(rgb.data(), width, height, width * 3, TPngPixels::Rgb, &why);
  if (png.empty()) throw PlatformError("cannot encode \"" + path + "\": " + why);
  WriteWholeFile(path, png.data(), png.size());
}

bool ReadPngFile(const std::string& path, std::vector<uint32_t>& argb, int& width, int& height,
                 std::string* why) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (why) *why = image.message;
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  // One word per pixel; stride 0 in finish_read asks libpng for rows packed at the image's width.
  argb.assign(static_cast<size_t>(image.width) * image.height, 0);
  const bool read = png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr) != 0;
  if (!read && why) *why = image.message;
  png_image_free(&image);
  // Width and height come from the header even when the pixel read failed.
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return read;
}

}  // namespace vh

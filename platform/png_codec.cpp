/*
 * Converts between raw pixel buffers and PNG bytes through libpng's simplified png_image API, with
 * both directions sharing one layout-to-format mapping and one png_image wrapper. Encoding writes
 * twice, first to measure and then into a buffer of that size. Decoding reads the header, refuses
 * oversized images, then reads into a packed buffer.
 */
#include "platform/png_codec.h"

#include <png.h>

namespace vh {

namespace {

// An unlisted layout value falls through to RGBA.
png_uint_32 Format(TPngPixels layout) {
  switch (layout) {
    case TPngPixels::Rgb: return PNG_FORMAT_RGB;
    case TPngPixels::Rgba: return PNG_FORMAT_RGBA;
    case TPngPixels::Bgra: return PNG_FORMAT_BGRA;
  }
  return PNG_FORMAT_RGBA;
}

// png_image frees what libpng took for it on every way out.
struct TImage : png_image {
  TImage() : png_image{} { version = PNG_IMAGE_VERSION; }
  ~TImage() { png_image_free(this); }
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;
};

}  // namespace

std::vector<uint8_t> EncodePngPixels(const void* pixels, int width, int height, int pitch, TPngPixels layout,
                                     std::string* why) {
  TImage image;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = Format(layout);
  // libpng counts a row's stride in components, which are bytes here.
  const png_int_32 stride = pitch;
  png_alloc_size_t size = 0;
  std::vector<uint8_t> png;
  // The first call measures, the second writes.
  bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr) != 0;
  if (encoded) {
    png.resize(size);
    encoded = png_image_write_to_memory(&image, png.data(), &size, 0, pixels, stride, nullptr) != 0;
    // The second call leaves size at the bytes actually written, so the vector is trimmed to that.
    png.resize(size);
  }
  if (!encoded) {
    if (why) *why = image.message;
    return {};
  }
  return png;
}

bool DecodePngPixels(std::span<const uint8_t> png, TPngPixels layout, std::size_t maxPixels,
                     std::vector<uint8_t>& pixels, int& width, int& height, std::string* why) {
  TImage image;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    if (why) *why = image.message;
    return false;
  }
  // The product is taken in size_t before any buffer exists, so a PNG of 5000 x 5000 (25,000,000
  // pixels) against a limit of 16,777,216 fails without allocating.
  if (static_cast<std::size_t>(image.width) * image.height > maxPixels) {
    if (why)
      *why = "the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
             " pixels, too large";
    return false;
  }
  image.format = Format(layout);
  pixels.assign(PNG_IMAGE_SIZE(image), 0);
  // A row stride of 0 makes libpng use packed rows, matching the PNG_IMAGE_SIZE buffer above.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    if (why) *why = image.message;
    return false;
  }
  // Width and height are written only on success; on failure the caller's values are untouched.
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

}  // namespace vh

/*
 * Builds the recording upload address and compresses and expands recordings with zlib.
 * CompressRecording throws when zlib fails. InflateRecording reports failure through its return
 * value and *why, and then leaves *text empty.
 */
#include "net/recording_upload.h"

#include <zlib.h>

#include <stdexcept>

#include "net/score_protocol.h"

namespace vh {

std::string RecordingUploadAddress(std::string_view service, std::string_view p) {
  std::string address(service);
  address += RecordingPath;
  address += "?p=";
  // P is hexadecimal when it comes from our service; anything else is escaped, so the address
  // stays one query parameter whatever the version check answered.
  static constexpr char hex[] = "0123456789ABCDEF";
  // Only ASCII letters and digits pass through; every other byte becomes %XX in upper-case hex, so
  // "a/b" becomes "a%2Fb" and a space becomes "%20".
  for (char c : p) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) {
      address += c;
    } else {
      address += '%';
      address += hex[u >> 4];
      address += hex[u & 15];
    }
  }
  return address;
}

std::string CompressRecording(std::string_view text) {
  // compressBound is the largest output this input can need, so compress2 has room; `size` then
  // shrinks to the real length.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("the recording could not be compressed");
  out.resize(size);
  return out;
}

bool InflateRecording(std::string_view compressed, std::size_t limit, std::string* text, std::string* why) {
  text->clear();
  z_stream stream{};
  // 15 + 32: a zlib or a gzip header, whichever the stream has.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) {
    *why = "the recording cannot be expanded now";
    return false;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  char buffer[64 * 1024];
  int code = Z_OK;
  // Each round inflates into a fresh 64 KiB buffer. Z_OK continues, Z_STREAM_END marks the end,
  // and Z_BUF_ERROR means the input ran out mid-stream.
  while (code == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    code = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof buffer - stream.avail_out;
    // Checked before appending, so *text never passes `limit`. The round that would cross it fails
    // whole, even if the stream ends in that round.
    if (text->size() + produced > limit) {
      inflateEnd(&stream);
      text->clear();
      *why = "the recording expands to more than " + std::to_string(limit) + " bytes";
      return false;
    }
    text->append(buffer, produced);
  }
  // Ending while input remains means trailing bytes; any code but Z_STREAM_END and Z_BUF_ERROR
  // means damaged data.
  const bool whole = code == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) {
    text->clear();
    *why = code == Z_STREAM_END  ? "the recording has bytes after its end"
           : code == Z_BUF_ERROR ? "the recording is cut short"
                                 : "the recording is not a zlib or gzip stream";
    return false;
  }
  return true;
}

}  // namespace vh

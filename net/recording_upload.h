// A game's recording on its way to the score service, which replays it to check the result the
// game submitted: the address it is posted to, and its compression in both directions. Plain
// functions without I/O, shared by the game (net/online.h) and the service (net/scored/).
//
//   POST <service>/cgi/replay?p=<P>     body: the recording (a .vxr text), zlib-compressed
//   GET  <service>/cgi/replay?id=<row>  the recording of a verified row, as a .vxr text
//
// P is the one-time value of the submission the recording belongs to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vh {

inline constexpr std::string_view RecordingPath = "/cgi/replay";
inline constexpr std::string_view RecordingContentType = "application/zlib";

// What a recording may be, compressed as it is sent and expanded as it is replayed. An hour of
// play is about 3 MiB of text and 200 KiB compressed.
inline constexpr std::size_t MaxRecordingCompressed = 1024 * 1024;
inline constexpr std::size_t MaxRecordingExpanded = 8 * 1024 * 1024;

// `service` as TScoreSettings keeps it (no trailing "/"); `p` as the version check gave it.
std::string RecordingUploadAddress(std::string_view service, std::string_view p);

// The zlib stream of `text` (RFC 1950).
std::string CompressRecording(std::string_view text);

// Expands a zlib or gzip stream into *text. It stops as soon as the output would pass `limit`
// bytes, so a small stream that expands without end (a decompression bomb) costs no more than
// the limit. False, with the reason in *why, for a stream that is damaged, cut short, followed
// by anything, or larger than the limit.
bool InflateRecording(std::string_view compressed, std::size_t limit, std::string* text, std::string* why);

}  // namespace vh

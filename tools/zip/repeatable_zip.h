// Writes a ZIP archive whose bytes depend only on its members: fixed dates, attributes and
// compression, so the generated archives are the same on every build. The game reads them with
// the same library (platform/zip_archive.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ziptool {

using ZipMembers = std::vector<std::pair<std::string, std::vector<unsigned char>>>;

// Writes `members` in their order to `path`. Throws std::runtime_error naming the path and the
// reason; a failed write leaves the file at `path` as it was (none when there was none).
void WriteRepeatableZip(const std::string& path, const ZipMembers& members);

}  // namespace ziptool

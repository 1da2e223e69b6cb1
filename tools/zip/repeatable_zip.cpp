#include "tools/zip/repeatable_zip.h"

#include "platform/zip_archive.h"

namespace ziptool {

// The game's own writer already makes every archive the same way each time.
void WriteRepeatableZip(const std::string& path, const ZipMembers& members) {
  vh::WriteZipArchive(path, members);
}

}  // namespace ziptool

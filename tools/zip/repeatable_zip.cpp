#include "tools/zip/repeatable_zip.h"

#include <zip.h>

#include <cstdio>
#include <stdexcept>

namespace ziptool {

namespace {

// 1980-01-01 00:00 in MS-DOS date/time form: the earliest a ZIP entry can carry, and the
// same on every build.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint32_t kDeflateLevel = 9;

}  // namespace

void WriteRepeatableZip(const std::string& path, const ZipMembers& members) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    const std::string message = "cannot create " + path + ": " + zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw std::runtime_error(message);
  }
  auto fail = [&](const std::string& message) {
    const std::string text = "writing " + path + ": " + message + ": " + zip_strerror(zip);
    zip_discard(zip);
    std::remove(path.c_str());
    throw std::runtime_error(text);
  };
  for (const auto& [name, bytes] : members) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!source) fail("cannot add " + name);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      fail("cannot add " + name);
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(zip, i, ZIP_CM_DEFLATE, kDeflateLevel) < 0 ||
        zip_file_set_dostime(zip, i, kDosTime, kDosDate, 0) < 0 ||
        zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) < 0) {
      fail("cannot set the attributes of " + name);
    }
  }
  // The members' buffers must stay alive until here: libzip reads them while closing.
  if (zip_close(zip) < 0) fail("cannot finish the archive");
}

}  // namespace ziptool

// Fuzzes the text decoder and encoder and the "Config.cfg" reader with
// arbitrary bytes: besides crashes and sanitizer reports, any broken rule of
// store_checks.h stops the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/store_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const char* broken = vh::fuzz::BrokenStoreRule(input)) {
    std::fprintf(stderr, "store_fuzz: broken: %s\n", broken);
    std::abort();
  }
  return 0;
}

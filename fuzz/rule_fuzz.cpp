// libFuzzer entry of the loader fuzzers: arbitrary bytes through one rule of
// fuzz/media_checks.h or fuzz/net_checks.h, named at build time by VH_FUZZ_RULE (and the
// program by VH_FUZZ_NAME). Any broken rule stops the run, as do crashes and sanitizer
// reports.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/media_checks.h"
#include "fuzz/net_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const char* broken = vh::fuzz::VH_FUZZ_RULE(input)) {
    std::fprintf(stderr, "%s: broken: %s\n", VH_FUZZ_NAME, broken);
    std::abort();
  }
  return 0;
}

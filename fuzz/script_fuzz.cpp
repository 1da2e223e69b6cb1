// Fuzzes the scenario script and replay reader (line splitting and its length limit, words,
// numbers, key names, names written as words) with arbitrary bytes: besides crashes and
// sanitizer reports, any broken rule of script_checks.h stops the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/script_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const char* broken = vh::fuzz::BrokenScriptRule(input)) {
    std::fprintf(stderr, "script_fuzz: broken: %s\n", broken);
    std::abort();
  }
  return 0;
}

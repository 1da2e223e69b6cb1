// Replays the fuzzer's corpus through the fuzzer's own rules, so that they
// are checked on every build and not only where clang and libFuzzer run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/store_checks.h"

namespace vh {
namespace {

TEST(StoreFuzzCorpus, EveryInputKeepsTheRules) {
  const std::filesystem::path corpus = VH_STORE_FUZZ_CORPUS;
  int inputs = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ASSERT_TRUE(in.good()) << entry.path();
    const char* broken = fuzz::BrokenStoreRule(bytes.str());
    EXPECT_EQ(broken, nullptr) << entry.path() << ": " << (broken ? broken : "");
    ++inputs;
  }
  // An empty or moved corpus folder would make this pass without checking anything.
  EXPECT_GE(inputs, 2) << corpus;
}

}  // namespace
}  // namespace vh

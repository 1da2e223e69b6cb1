// Replays the script fuzzer's corpus through its rules in every build, not only where clang and
// libFuzzer run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/script_checks.h"

namespace vh {
namespace {

TEST(ScriptFuzzCorpus, EveryInputKeepsTheRules) {
  const std::filesystem::path corpus = VH_SCRIPT_FUZZ_CORPUS;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const char* broken = fuzz::BrokenScriptRule(bytes.str());
    EXPECT_EQ(broken, nullptr) << entry.path() << ": " << (broken ? broken : "");
    ++inputs;
  }
  EXPECT_GE(inputs, 3) << corpus;
}

// The line limit itself: a line one byte too long stops the reading there.
TEST(ScriptFuzzCorpus, ALineOverTheLimitIsCutAndReadingStops) {
  EXPECT_EQ(fuzz::BrokenScriptRule(std::string(70000, 'x') + "\ntick\n"), nullptr);
  EXPECT_EQ(fuzz::BrokenScriptRule(std::string(65536, 'x')), nullptr);
}

}  // namespace
}  // namespace vh

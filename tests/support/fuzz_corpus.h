// A fuzzer's corpus read back for replay in the normal build.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vh::test {

// Checks every file of `folder` with rule (nullptr: kept; else what broke) and that the folder
// held at least two inputs: an empty or moved corpus would pass without checking anything.
template <typename Rule>
void ReplayCorpus(const std::filesystem::path& folder, Rule rule) {
  int inputs = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ASSERT_TRUE(in.good() || in.eof()) << entry.path();
    const char* broken = rule(bytes.str());
    EXPECT_EQ(broken, nullptr) << entry.path() << ": " << (broken ? broken : "");
    ++inputs;
  }
  EXPECT_GE(inputs, 2) << folder;
}

}  // namespace vh::test

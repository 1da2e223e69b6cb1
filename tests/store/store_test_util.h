// A scratch folder per test, and whole-file helpers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "store/atomic_file.h"
#include "store/high_scores.h"
#include "tests/support/temp_dir.h"

namespace vh {

// Readable rows in failure messages.
inline void PrintTo(const TLocal_HighScores& row, std::ostream* out) {
  *out << "{\"" << row.Name << "\", " << row.Points << "}";
}

}  // namespace vh

namespace vh::test {

class TScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace();
    folder_ = scratch_->Path();
  }
  void TearDown() override { scratch_.reset(); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
  }

  // The bytes of the file, or nothing when there is no regular file.
  static std::optional<std::string> ReadFile(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The names of the temporary files of saves of `path` (and of anything
  // else whose name starts the same way), sorted.
  static std::vector<std::string> TemporaryFilesOf(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + std::string(TemporaryFileMark);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::optional<TempDir> scratch_;
  std::filesystem::path folder_;
};

}  // namespace vh::test

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "net/scored/sqlite_store.h"
#include "tests/net/store_backend.h"

namespace vh::test {

namespace {

class TSqliteBackend final : public TStoreBackend {
 public:
  ~TSqliteBackend() override { Remove(); }
  void Reset() override {
    Remove();
    std::string pattern = ::testing::TempDir() + "vh_scored_XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
  }
  std::unique_ptr<ScoreStore> Open() override {
    return std::make_unique<SqliteScoreStore>((folder_ / "scores.sqlite").string());
  }

 private:
  void Remove() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path folder_;
};

}  // namespace

TStoreBackend& StoreBackend() {
  static TSqliteBackend backend;
  return backend;
}

}  // namespace vh::test

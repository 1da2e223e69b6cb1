/*
 * Supplies the SQLite backend for the store tests. Each Reset removes the previous temporary
 * folder and makes a fresh one. Every store opened until the next Reset shares the scores.sqlite
 * file inside it, so reopening sees the same data.
 */
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "net/scored/sqlite_store.h"
#include "tests/net/store_backend.h"

namespace vh::test {

namespace {

class TSqliteBackend final : public TStoreBackend {
 public:
  // The backend is a function-local static, so this removes the last folder at program exit.
  ~TSqliteBackend() override { Remove(); }
  void Reset() override {
    Remove();
    std::string pattern = ::testing::TempDir() + "vh_scored_XXXXXX";
    // mkdtemp replaces the trailing XXXXXX inside pattern's own buffer, so the edited pattern
    // becomes the folder name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
  }
  std::unique_ptr<ScoreStore> Open() override {
    return std::make_unique<SqliteScoreStore>((folder_ / "scores.sqlite").string());
  }
  // Writes the first version's layout by hand, with the version held as SQLite's user_version = 1
  // and one result row (Ann, 500, Peru, 7).
  void MakeFirstVersion() override {
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open((folder_ / "scores.sqlite").c_str(), &db) == SQLITE_OK;
    // A failed open is folded into SQLITE_CANTOPEN, so the single check below covers both the open
    // and the SQL.
    const int code =
        opened ? sqlite3_exec(db,
                              "CREATE TABLE one_time_values(value TEXT PRIMARY KEY, expires_at INTEGER "
                              "NOT NULL, used INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
                              "CREATE INDEX one_time_values_by_expiry ON one_time_values(expires_at);"
                              "CREATE TABLE results(id INTEGER PRIMARY KEY, type INTEGER NOT NULL, name "
                              "TEXT NOT NULL, score INTEGER NOT NULL, country TEXT NOT NULL, stored_at "
                              "INTEGER NOT NULL);"
                              "CREATE INDEX results_by_rank ON results(type, score DESC, id);"
                              "INSERT INTO results(type, name, score, country, stored_at) "
                              "VALUES(0, 'Ann', 500, 'Peru', 7);"
                              "PRAGMA user_version=1;",
                              nullptr, nullptr, nullptr)
               : SQLITE_CANTOPEN;
    // Closes even when the open failed, since sqlite3_open can hand back a handle that still needs
    // releasing.
    sqlite3_close(db);
    if (code != SQLITE_OK) throw std::runtime_error("cannot make a score database of the first version");
  }

 private:
  void Remove() {
    std::error_code ignored;
    // An empty path means no Reset has made a folder yet. Errors are swallowed so the destructor
    // cannot throw.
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

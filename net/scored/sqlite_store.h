// The SQLite ScoreStore: one database file, written in transactions (WAL journal), shared by
// the service's threads through one connection under a lock.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "net/scored/score_store.h"

struct sqlite3;

namespace vh {

class SqliteScoreStore final : public ScoreStore {
 public:
  // Opens or creates the database at `path` (":memory:" for a private in-memory one) and
  // creates its tables when missing. Throws TStoreError when the file cannot be opened or is
  // not a database of ours.
  explicit SqliteScoreStore(const std::string& path);
  ~SqliteScoreStore() override;
  SqliteScoreStore(const SqliteScoreStore&) = delete;
  SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

  void IssueOneTimeValue(const std::string& value, int64_t now, int64_t expiresAt) override;
  TSpendResult SpendAndStore(const std::string& value, int64_t now, const TScoreRow& row) override;
  std::vector<TScoreRow> ListTable(int type, int limit) override;

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace vh

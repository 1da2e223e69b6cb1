// The SQLite ScoreStore: one database file, written in transactions (WAL journal), shared by
// the service's threads through one connection under a lock. A file of the first version
// (results without their checks) is brought up to this one when it is opened.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "net/scored/score_store.h"

struct sqlite3;

namespace vh {

class SqliteScoreStore final : public ScoreStore {
 public:
  // Opens or creates the database at `path` (":memory:" for a private in-memory one), checks
  // it (PRAGMA quick_check) and creates its tables when missing. Throws TStoreError, leaving
  // the file as it was, when it cannot be opened, is damaged or is not a database of ours.
  // Writes fail with TStoreError once the file has been removed or replaced.
  explicit SqliteScoreStore(const std::string& path);
  ~SqliteScoreStore() override;
  SqliteScoreStore(const SqliteScoreStore&) = delete;
  SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

  void IssueOneTimeValue(const std::string& value, int64_t now, int64_t expiresAt) override;
  TSpendResult SpendAndStore(const std::string& value, int64_t now, const TScoreRow& row) override;
  TSpendResult Spend(const std::string& value, int64_t now) override;
  std::vector<TListedRow> ListRows(int type, int limit, bool verifiedOnly) override;
  TRecordingClaim TakeRecording(const std::string& value, const std::string& compressed) override;
  void SetVerification(int64_t id, const std::string& verification) override;
  std::optional<std::string> VerifiedRecording(int64_t id) override;
  int AbandonChecks(const std::string& verification) override;

 private:
  // Spends `value` and, when `row` is given, stores it, in one transaction; under mutex_.
  TSpendResult SpendLocked(const std::string& value, int64_t now, const TScoreRow* row);
  using TIdentity = std::optional<std::pair<uint64_t, uint64_t>>;  // device and inode
  static TIdentity FileIdentity(const std::string& path);
  void CheckFileLocked();

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string path_;  // empty for an in-memory database
  TIdentity identity_;
  std::string lost_;  // why writes fail, once the file is gone
};

}  // namespace vh

// The PostgreSQL ScoreStore, for a deployment of several service processes on one database:
// a value issued by one process can be spent by any other, and the row lock taken by the spend
// makes racing submissions store one row, whichever processes they reach.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/scored/score_store.h"

struct pg_conn;

namespace vh {

class PostgresScoreStore final : public ScoreStore {
 public:
  // `address`: a libpq connection string or URI ("postgresql://user@host:port/database");
  // libpq's environment (PGPASSWORD, PGPASSFILE, PGSSLMODE...) applies as usual. Connects,
  // refuses a database whose tables of these names are not ours, reads every table through
  // once, and creates the tables when missing (or adds what this version keeps to the tables
  // of the first version). Throws TStoreError when any of this fails.
  explicit PostgresScoreStore(std::string address);
  ~PostgresScoreStore() override;
  PostgresScoreStore(const PostgresScoreStore&) = delete;
  PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

  void IssueOneTimeValue(const std::string& value, int64_t now, int64_t expiresAt) override;
  TSpendResult SpendAndStore(const std::string& value, int64_t now, const TScoreRow& row) override;
  TSpendResult Spend(const std::string& value, int64_t now) override;
  std::vector<TListedRow> ListRows(int type, int limit, bool verifiedOnly) override;
  TRecordingClaim TakeRecording(const std::string& value, const std::string& compressed) override;
  void SetVerification(int64_t id, const std::string& verification) override;
  std::optional<std::string> VerifiedRecording(int64_t id) override;
  int AbandonChecks(const std::string& verification) override;

 private:
  class TLease;
  // The constructor's checks and tables.
  void Prepare();
  TSpendResult SpendWith(const std::string& value, int64_t now, const TScoreRow* row);
  // A connection of the pool (a new one when all are busy); given back by TLease.
  pg_conn* Take();
  void Give(pg_conn* connection);

  std::string address_;
  std::mutex mutex_;
  std::vector<pg_conn*> idle_;
};

}  // namespace vh

// What the score service keeps: one-time values handed out by the version check, and results.
// The HTTP side talks only to this interface, so a larger deployment can put another database
// behind the same service; SQLite (sqlite_store.h) is the embedded default.
//
// Every method is safe to call from several threads at once. Failures of the storage itself
// throw TStoreError; the service answers them with a server error and stores nothing.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vh {

class TStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TScoreRow {
  int Type = 0;  // the table the result belongs to (the game sends 0)
  std::string Name;
  int32_t Score = 0;
  std::string Country;
  int64_t When = 0;  // seconds since the epoch, when it was stored

  bool operator==(const TScoreRow&) const = default;
};

enum class TSpendResult {
  Stored,   // the value was spent and the row stored
  Unknown,  // never issued here, or forgotten after it expired
  Used,     // spent before: a replay
  Expired,  // issued but too late
};

const char* SpendResultName(TSpendResult result);

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  // Records a freshly issued one-time value, good until `expiresAt` (seconds since the epoch).
  // Values that expired before `now` may be forgotten here, so the store does not grow with
  // version checks that were never followed by a submission.
  virtual void IssueOneTimeValue(const std::string& value, int64_t now, int64_t expiresAt) = 0;

  // In one transaction: spends `value` when it was issued, is unused and has not expired at
  // `now`, and stores `row`. Nothing changes unless the result is Stored, so two submissions
  // racing with one value store one row.
  virtual TSpendResult SpendAndStore(const std::string& value, int64_t now, const TScoreRow& row) = 0;

  // Spends `value` as SpendAndStore does, without storing anything: a submission that is well
  // formed but refused (the wrong key) uses up its value all the same.
  virtual TSpendResult Spend(const std::string& value, int64_t now) = 0;

  // The rows of one table, best first (higher score; of equal scores the earlier), at most
  // `limit` of them.
  virtual std::vector<TScoreRow> ListTable(int type, int limit) = 0;
};

}  // namespace vh

// What the score service keeps: one-time values handed out by the version check, and results.
// The HTTP side talks only to this interface, so a larger deployment can put another database
// behind the same service; SQLite (sqlite_store.h) is the embedded default.
//
// Every method is safe to call from several threads at once. Failures of the storage itself
// throw TStoreError; the service answers them with a server error and stores nothing.
#pragma once

#include <cstdint>
#include <optional>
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

// How the check of a result's recording went, as the table shows it: "unverified" (no recording,
// or it could not be checked: "unverified (why)"), "checking" (queued or being replayed),
// "verified", or "failed (why)".
inline constexpr const char* UnverifiedText = "unverified";
inline constexpr const char* CheckingText = "checking";
inline constexpr const char* VerifiedText = "verified";

// A stored result with its row id and how its check went.
struct TListedRow {
  int64_t Id = 0;
  TScoreRow Row;
  std::string Verification = UnverifiedText;

  bool operator==(const TListedRow&) const = default;
};

// The answer to a recording for a one-time value.
struct TRecordingClaim {
  enum class TResult {
    Taken,        // the recording is stored with the row, which is now "checking"
    NoRow,        // no result was stored with this value
    AlreadySent,  // a recording came for this value before
  };
  TResult Result = TResult::NoRow;
  int64_t Id = 0;  // the row, when Taken
  TScoreRow Row;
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
  // `now`, and stores `row` (with `value`, so a recording sent with it finds the row). Nothing changes unless
  // the result is Stored, so two submissions racing with one value store one row.
  virtual TSpendResult SpendAndStore(const std::string& value, int64_t now, const TScoreRow& row) = 0;

  // Spends `value` as SpendAndStore does, without storing anything: a submission that is well
  // formed but refused (the wrong key) uses up its value all the same.
  virtual TSpendResult Spend(const std::string& value, int64_t now) = 0;

  // The rows of one table, best first (higher score; of equal scores the earlier), at most
  // `limit` of them; with `verifiedOnly`, the verified ones only.
  virtual std::vector<TListedRow> ListRows(int type, int limit, bool verifiedOnly) = 0;
  // ListRows of all rows, without their ids and checks.
  std::vector<TScoreRow> ListTable(int type, int limit);

  // In one transaction: the row stored with `value` takes `compressed`, its recording, unless it
  // had one already (one recording per value), and becomes "checking".
  virtual TRecordingClaim TakeRecording(const std::string& value, const std::string& compressed) = 0;
  // How the check of row `id` ended. The recording is kept for a verified row only, which
  // anyone may watch; of others only the reason stays.
  virtual void SetVerification(int64_t id, const std::string& verification) = 0;
  // The recording of a verified row, as it was sent; nullopt for any other row.
  virtual std::optional<std::string> VerifiedRecording(int64_t id) = 0;
  // Rows left "checking" by a service that ended without checking them (killed, crashed) are
  // marked `verification` instead; returns how many. Their recordings stay, so a check still
  // running in another process on the same database can yet mark its row verified.
  virtual int AbandonChecks(const std::string& verification) = 0;
};

}  // namespace vh

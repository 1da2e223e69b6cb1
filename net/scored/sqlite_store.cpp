#include "net/scored/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace vh {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw TStoreError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw TStoreError(std::string("score database: ") + text);
  }
}

// One prepared statement, finalized when it goes out of scope. Every value reaches SQL through
// a bound parameter, never through the statement's text.
class TStatement {
 public:
  TStatement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail(db, "score database");
  }
  ~TStatement() { sqlite3_finalize(stmt_); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  TStatement& Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  TStatement& Bind(int index, const std::string& value) {
    Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
  }
  TStatement& BindBlob(int index, const std::string& value) {
    Check(sqlite3_bind_blob(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // True while a row is there.
  bool Step() {
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    Fail(db_, "score database");
  }
  void Run() {
    while (Step()) {
    }
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  bool Null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  std::string Blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }

 private:
  void Check(int code) {
    if (code != SQLITE_OK) Fail(db_, "score database");
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE takes the write lock at once, so a check and the write that depends on it
// see the same database, also against another process on the same file. Rolled back unless
// committed.
class TTransaction {
 public:
  explicit TTransaction(sqlite3* db) : db_(db) { Exec(db_, "BEGIN IMMEDIATE"); }
  ~TTransaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  TTransaction(const TTransaction&) = delete;
  TTransaction& operator=(const TTransaction&) = delete;
  void Commit() {
    Exec(db_, "COMMIT");
    done_ = true;
  }

 private:
  sqlite3* db_;
  bool done_ = false;
};

// 1: results and one-time values; 2: each result also keeps its one-time value and the check
// of its recording.
constexpr int SchemaVersion = 2;

// What version 2 adds to the results of version 1 (a file of version 1 is brought up to it
// when it is opened).
constexpr const char* ResultChecks =
    "ALTER TABLE results ADD COLUMN one_time_value TEXT;"
    "ALTER TABLE results ADD COLUMN recording_sent INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE results ADD COLUMN recording BLOB;"
    "ALTER TABLE results ADD COLUMN verification TEXT NOT NULL DEFAULT 'unverified';"
    "CREATE INDEX results_by_value ON results(one_time_value);";

}  // namespace

std::optional<std::pair<uint64_t, uint64_t>> SqliteScoreStore::FileIdentity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::pair<uint64_t, uint64_t>(info.st_dev, info.st_ino);
}

SqliteScoreStore::SqliteScoreStore(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string text = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw TStoreError("cannot open the score database \"" + path + "\": " + text);
  }
  try {
    sqlite3_extended_result_codes(db_, 1);
    // Another process on the same file (a second service, a backup) waits instead of failing.
    sqlite3_busy_timeout(db_, 5000);
    int64_t found = 0;
    {
      TStatement version(db_, "PRAGMA user_version");
      if (version.Step()) found = version.Int(0);
    }
    if (found != 0 && found != 1 && found != SchemaVersion)
      throw TStoreError("\"" + path + "\" is a score database of another version (" + std::to_string(found) +
                        ")");
    // A database of someone else's (tables, but not ours) is refused before anything is
    // written to it, so it stays exactly as it was.
    {
      TStatement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
      int ours = 0, others = 0;
      while (tables.Step()) {
        const std::string name = tables.Text(0);
        (name == "one_time_values" || name == "results" ? ours : others)++;
      }
      if (others > 0 || (found == 0 && ours > 0) || (found != 0 && ours != 2))
        throw TStoreError("\"" + path + "\" is a database, but not a score database of this service");
    }
    // A damaged file is found now rather than by a submission that cannot be stored.
    {
      TStatement check(db_, "PRAGMA quick_check");
      const std::string verdict = check.Step() ? check.Text(0) : std::string("no answer");
      if (verdict != "ok") throw TStoreError("the score database \"" + path + "\" is damaged: " + verdict);
    }
    // WAL: readers do not wait for the writer, and a commit is one append. synchronous=NORMAL
    // keeps every committed row through a crash of the service; only a power cut may lose the
    // last commits, never the file.
    Exec(db_, "PRAGMA journal_mode=WAL");
    Exec(db_, "PRAGMA synchronous=NORMAL");
    // A new file gets the tables of version 1 and, like a file of version 1, what version 2
    // adds, in one transaction: another process opening the file meanwhile sees either.
    TTransaction transaction(db_);
    int64_t now = 0;
    {
      TStatement version(db_, "PRAGMA user_version");
      if (version.Step()) now = version.Int(0);
    }
    if (now == 0)
      Exec(db_,
           "CREATE TABLE one_time_values("
           "  value TEXT PRIMARY KEY,"
           "  expires_at INTEGER NOT NULL,"
           "  used INTEGER NOT NULL DEFAULT 0"
           ") WITHOUT ROWID;"
           "CREATE INDEX one_time_values_by_expiry ON one_time_values(expires_at);"
           "CREATE TABLE results("
           "  id INTEGER PRIMARY KEY,"
           "  type INTEGER NOT NULL,"
           "  name TEXT NOT NULL,"
           "  score INTEGER NOT NULL,"
           "  country TEXT NOT NULL,"
           "  stored_at INTEGER NOT NULL"
           ");"
           "CREATE INDEX results_by_rank ON results(type, score DESC, id);");
    if (now < SchemaVersion) {
      Exec(db_, ResultChecks);
      Exec(db_, "PRAGMA user_version=2");
    }
    transaction.Commit();
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
  if (path != ":memory:" && !path.empty()) {
    path_ = path;
    identity_ = FileIdentity(path);
  }
}

// Writes go to the file the connection opened. When that file has been deleted or another
// put in its place, commits would land in a file nobody will open again and be lost on the
// next start: from then on every write fails, naming the file.
void SqliteScoreStore::CheckFileLocked() {
  if (path_.empty()) return;
  if (!lost_.empty()) throw TStoreError(lost_);
  const auto now = FileIdentity(path_);
  if (now == identity_) return;
  lost_ = "the score database \"" + path_ + "\" was " + (now ? "replaced" : "removed") +
          " while the service ran; results are not stored until it is restarted";
  throw TStoreError(lost_);
}

SqliteScoreStore::~SqliteScoreStore() { sqlite3_close(db_); }

void SqliteScoreStore::IssueOneTimeValue(const std::string& value, int64_t now, int64_t expiresAt) {
  std::lock_guard lock(mutex_);
  CheckFileLocked();
  TTransaction transaction(db_);
  TStatement(db_, "DELETE FROM one_time_values WHERE expires_at < ?1").Bind(1, now).Run();
  TStatement(db_, "INSERT INTO one_time_values(value, expires_at) VALUES(?1, ?2)")
      .Bind(1, value)
      .Bind(2, expiresAt)
      .Run();
  transaction.Commit();
}

TSpendResult SqliteScoreStore::SpendAndStore(const std::string& value, int64_t now, const TScoreRow& row) {
  std::lock_guard lock(mutex_);
  return SpendLocked(value, now, &row);
}

TSpendResult SqliteScoreStore::Spend(const std::string& value, int64_t now) {
  std::lock_guard lock(mutex_);
  return SpendLocked(value, now, nullptr);
}

TSpendResult SqliteScoreStore::SpendLocked(const std::string& value, int64_t now, const TScoreRow* row) {
  CheckFileLocked();
  TTransaction transaction(db_);
  TStatement find(db_, "SELECT expires_at, used FROM one_time_values WHERE value = ?1");
  find.Bind(1, value);
  if (!find.Step()) return TSpendResult::Unknown;
  if (find.Int(1) != 0) return TSpendResult::Used;
  if (find.Int(0) < now) return TSpendResult::Expired;
  TStatement(db_, "UPDATE one_time_values SET used = 1 WHERE value = ?1").Bind(1, value).Run();
  if (row)
    TStatement(db_,
               "INSERT INTO results(type, name, score, country, stored_at, one_time_value) "
               "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, row->Type)
        .Bind(2, row->Name)
        .Bind(3, row->Score)
        .Bind(4, row->Country)
        .Bind(5, now)
        .Bind(6, value)
        .Run();
  transaction.Commit();
  return TSpendResult::Stored;
}

std::vector<TListedRow> SqliteScoreStore::ListRows(int type, int limit, bool verifiedOnly) {
  std::lock_guard lock(mutex_);
  TStatement list(db_,
                  "SELECT id, type, name, score, country, stored_at, verification FROM results "
                  "WHERE type = ?1 AND (?3 = 0 OR verification = 'verified') "
                  "ORDER BY score DESC, id ASC LIMIT ?2");
  list.Bind(1, type).Bind(2, limit).Bind(3, verifiedOnly ? 1 : 0);
  std::vector<TListedRow> rows;
  while (list.Step()) {
    TListedRow listed;
    listed.Id = list.Int(0);
    listed.Row.Type = static_cast<int>(list.Int(1));
    listed.Row.Name = list.Text(2);
    listed.Row.Score = static_cast<int32_t>(list.Int(3));
    listed.Row.Country = list.Text(4);
    listed.Row.When = list.Int(5);
    listed.Verification = list.Text(6);
    rows.push_back(std::move(listed));
  }
  return rows;
}

TRecordingClaim SqliteScoreStore::TakeRecording(const std::string& value, const std::string& compressed) {
  std::lock_guard lock(mutex_);
  CheckFileLocked();
  TTransaction transaction(db_);
  TStatement find(db_,
                  "SELECT id, type, name, score, country, stored_at, recording_sent FROM results "
                  "WHERE one_time_value = ?1");
  find.Bind(1, value);
  TRecordingClaim claim;
  if (!find.Step()) return claim;
  if (find.Int(6) != 0) {
    claim.Result = TRecordingClaim::TResult::AlreadySent;
    return claim;
  }
  claim.Result = TRecordingClaim::TResult::Taken;
  claim.Id = find.Int(0);
  claim.Row = {static_cast<int>(find.Int(1)), find.Text(2), static_cast<int32_t>(find.Int(3)), find.Text(4),
               find.Int(5)};
  TStatement(db_,
             "UPDATE results SET recording_sent = 1, recording = ?2, verification = 'checking' WHERE id = ?1")
      .Bind(1, claim.Id)
      .BindBlob(2, compressed)
      .Run();
  transaction.Commit();
  return claim;
}

void SqliteScoreStore::SetVerification(int64_t id, const std::string& verification) {
  std::lock_guard lock(mutex_);
  CheckFileLocked();
  TTransaction transaction(db_);
  TStatement(db_,
             "UPDATE results SET verification = ?2, "
             "recording = CASE WHEN ?2 = 'verified' THEN recording END WHERE id = ?1")
      .Bind(1, id)
      .Bind(2, verification)
      .Run();
  transaction.Commit();
}

std::optional<std::string> SqliteScoreStore::VerifiedRecording(int64_t id) {
  std::lock_guard lock(mutex_);
  TStatement find(db_, "SELECT recording FROM results WHERE id = ?1 AND verification = 'verified'");
  find.Bind(1, id);
  if (!find.Step() || find.Null(0)) return std::nullopt;
  return find.Blob(0);
}

int SqliteScoreStore::AbandonChecks(const std::string& verification) {
  std::lock_guard lock(mutex_);
  CheckFileLocked();
  TTransaction transaction(db_);
  TStatement(db_, "UPDATE results SET verification = ?1 WHERE verification = 'checking'")
      .Bind(1, verification)
      .Run();
  const int changed = sqlite3_changes(db_);
  transaction.Commit();
  return changed;
}

}  // namespace vh

#include "net/scored/postgres_store.h"

#include <libpq-fe.h>

#include <array>

namespace vh {

namespace {

// 1: results and one-time values; 2: each result also keeps its one-time value and the check
// of its recording.
constexpr int SchemaVersion = 2;

// What version 2 adds to the results of version 1 (a database of version 1 is brought up to it
// at start, under the schema lock).
constexpr const char* ResultChecks =
    "ALTER TABLE results ADD COLUMN one_time_value TEXT;"
    "ALTER TABLE results ADD COLUMN recording_sent BOOLEAN NOT NULL DEFAULT false;"
    "ALTER TABLE results ADD COLUMN recording BYTEA;"
    "ALTER TABLE results ADD COLUMN verification TEXT NOT NULL DEFAULT 'unverified';"
    "CREATE INDEX results_by_value ON results(one_time_value);"
    "UPDATE vexhollow_schema SET version = 2";
// Taken while the tables are checked and made, so that services starting together do not race
// on CREATE TABLE (PostgreSQL's IF NOT EXISTS is not safe against a concurrent creation).
constexpr const char* SchemaLock = "SELECT pg_advisory_xact_lock(7368470)";

// One result, cleared when it goes out of scope.
class TResult {
 public:
  explicit TResult(PGresult* result) : result_(result) {}
  ~TResult() { PQclear(result_); }
  TResult(const TResult&) = delete;
  TResult& operator=(const TResult&) = delete;
  int Rows() const { return PQntuples(result_); }
  std::string Text(int row, int column) const { return PQgetvalue(result_, row, column); }
  int64_t Int(int row, int column) const { return std::stoll(Text(row, column)); }
  bool Null(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
  // A bytea column, from its text form.
  std::string Bytes(int row, int column) const {
    size_t length = 0;
    unsigned char* bytes =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column)), &length);
    if (!bytes) throw TStoreError("score database: out of memory");
    std::string out(reinterpret_cast<const char*>(bytes), length);
    PQfreemem(bytes);
    return out;
  }

 private:
  PGresult* result_;
};

// Runs `sql` with text parameters (never spliced into the statement's text); throws TStoreError
// unless it succeeded. Statements without parameters are constant text of this file.
// `binary`: which parameters are bytes (a recording) rather than text; results are text, bytea
// in its hex form.
template <std::size_t N = 0>
TResult Run(PGconn* connection, const char* sql, const std::array<std::string, N>& params = {},
            const std::array<bool, N>& binary = {}) {
  std::array<const char*, N + 1> values{};
  std::array<int, N + 1> lengths{};
  std::array<int, N + 1> formats{};
  for (std::size_t i = 0; i < N; ++i) {
    values[i] = params[i].c_str();
    lengths[i] = static_cast<int>(params[i].size());
    formats[i] = binary[i] ? 1 : 0;
  }
  // Without parameters, PQexec: it also runs several statements (the schema) in one go.
  PGresult* result = N == 0 ? PQexec(connection, sql)
                            : PQexecParams(connection, sql, static_cast<int>(N), nullptr, values.data(),
                                           lengths.data(), formats.data(), 0);
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    PQclear(result);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw TStoreError("score database: " + message);
  }
  return TResult(result);
}

// BEGIN ... COMMIT, rolled back unless committed.
class TTransaction {
 public:
  explicit TTransaction(PGconn* connection) : connection_(connection) { Run(connection_, "BEGIN"); }
  ~TTransaction() {
    if (!done_) PQclear(PQexec(connection_, "ROLLBACK"));
  }
  TTransaction(const TTransaction&) = delete;
  TTransaction& operator=(const TTransaction&) = delete;
  void Commit() {
    done_ = true;
    Run(connection_, "COMMIT");
  }

 private:
  PGconn* connection_;
  bool done_ = false;
};

}  // namespace

// A connection of the pool for one call; a broken one is closed instead of given back, so the
// next call connects afresh (after a restart of the database, say).
class PostgresScoreStore::TLease {
 public:
  explicit TLease(PostgresScoreStore& store) : store_(store), connection_(store.Take()) {}
  ~TLease() { store_.Give(connection_); }
  TLease(const TLease&) = delete;
  TLease& operator=(const TLease&) = delete;
  operator PGconn*() const { return connection_; }

 private:
  PostgresScoreStore& store_;
  PGconn* connection_;
};

PostgresScoreStore::PostgresScoreStore(std::string address) : address_(std::move(address)) {
  try {
    Prepare();
  } catch (...) {
    // No destructor runs for a store that was never made: its connection goes here.
    for (PGconn* connection : idle_) PQfinish(connection);
    throw;
  }
}

void PostgresScoreStore::Prepare() {
  TLease connection(*this);
  TTransaction transaction(connection);
  Run(connection, SchemaLock);
  const TResult tables =
      Run(connection,
          "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
          "AND table_name IN ('vexhollow_schema', 'one_time_values', 'results')");
  int ours = 0;
  bool marked = false;
  for (int i = 0; i < tables.Rows(); ++i) {
    if (tables.Text(i, 0) == "vexhollow_schema")
      marked = true;
    else
      ++ours;
  }
  if (marked) {
    const TResult version = Run(connection, "SELECT max(version) FROM vexhollow_schema");
    const std::string found = version.Rows() == 1 ? version.Text(0, 0) : "";
    if ((found != "1" && found != std::to_string(SchemaVersion)) || ours != 2)
      throw TStoreError("the PostgreSQL database is a score database of another version (" + found + ")");
    if (found == "1") Run(connection, ResultChecks);
  } else if (ours > 0) {
    throw TStoreError("the PostgreSQL database has tables \"one_time_values\" or \"results\" of its own");
  } else {
    Run(connection,
        "CREATE TABLE one_time_values("
        "  value TEXT PRIMARY KEY,"
        "  expires_at BIGINT NOT NULL,"
        "  used BOOLEAN NOT NULL DEFAULT false);"
        "CREATE INDEX one_time_values_by_expiry ON one_time_values(expires_at);"
        "CREATE TABLE results("
        "  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
        "  type INTEGER NOT NULL,"
        "  name TEXT NOT NULL,"
        "  score INTEGER NOT NULL,"
        "  country TEXT NOT NULL,"
        "  stored_at BIGINT NOT NULL);"
        "CREATE INDEX results_by_rank ON results(type, score DESC, id);"
        "CREATE TABLE vexhollow_schema(version INTEGER NOT NULL);"
        "INSERT INTO vexhollow_schema VALUES(1)");
    Run(connection, ResultChecks);
  }
  // PostgreSQL has no quick_check: reading every row of both tables at least finds pages it
  // cannot read (and with data checksums on, pages that were damaged).
  Run(connection, "SELECT count(*), sum(length(name) + length(country)) FROM results");
  Run(connection, "SELECT count(*), sum(length(value)) FROM one_time_values");
  transaction.Commit();
}

PostgresScoreStore::~PostgresScoreStore() {
  for (PGconn* connection : idle_) PQfinish(connection);
}

PGconn* PostgresScoreStore::Take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      PGconn* connection = idle_.back();
      idle_.pop_back();
      return connection;
    }
  }
  PGconn* connection = PQconnectdb(address_.c_str());
  if (!connection || PQstatus(connection) != CONNECTION_OK) {
    std::string message = connection ? PQerrorMessage(connection) : "out of memory";
    PQfinish(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw TStoreError("cannot connect to the PostgreSQL score database: " + message);
  }
  try {
    // A row lock held elsewhere, or a stuck server, fails the request instead of holding it.
    Run(connection, "SET statement_timeout = 5000");
    Run(connection, "SET lock_timeout = 5000");
  } catch (...) {
    PQfinish(connection);
    throw;
  }
  return connection;
}

void PostgresScoreStore::Give(PGconn* connection) {
  if (PQstatus(connection) != CONNECTION_OK || PQtransactionStatus(connection) != PQTRANS_IDLE) {
    PQfinish(connection);
    return;
  }
  std::lock_guard lock(mutex_);
  idle_.push_back(connection);
}

void PostgresScoreStore::IssueOneTimeValue(const std::string& value, int64_t now, int64_t expiresAt) {
  TLease connection(*this);
  TTransaction transaction(connection);
  Run<1>(connection, "DELETE FROM one_time_values WHERE expires_at < $1", {std::to_string(now)});
  Run<2>(connection, "INSERT INTO one_time_values(value, expires_at) VALUES($1, $2)",
         {value, std::to_string(expiresAt)});
  transaction.Commit();
}

TSpendResult PostgresScoreStore::SpendAndStore(const std::string& value, int64_t now, const TScoreRow& row) {
  return SpendWith(value, now, &row);
}

TSpendResult PostgresScoreStore::Spend(const std::string& value, int64_t now) {
  return SpendWith(value, now, nullptr);
}

TSpendResult PostgresScoreStore::SpendWith(const std::string& value, int64_t now, const TScoreRow* row) {
  TLease connection(*this);
  TTransaction transaction(connection);
  // FOR UPDATE: a second spend of the same value, from any process, waits here for the first
  // to commit and then reads the value as used.
  const TResult found =
      Run<1>(connection, "SELECT expires_at, used FROM one_time_values WHERE value = $1 FOR UPDATE", {value});
  if (found.Rows() == 0) return TSpendResult::Unknown;
  if (found.Text(0, 1) == "t") return TSpendResult::Used;
  if (found.Int(0, 0) < now) return TSpendResult::Expired;
  Run<1>(connection, "UPDATE one_time_values SET used = true WHERE value = $1", {value});
  if (row)
    Run<6>(
        connection,
        "INSERT INTO results(type, name, score, country, stored_at, one_time_value) VALUES($1, $2, $3, $4, $5, $6)",
        {std::to_string(row->Type), row->Name, std::to_string(row->Score), row->Country, std::to_string(now),
         value});
  transaction.Commit();
  return TSpendResult::Stored;
}

std::vector<TListedRow> PostgresScoreStore::ListRows(int type, int limit, bool verifiedOnly) {
  TLease connection(*this);
  const TResult list = Run<3>(connection,
                              "SELECT id, type, name, score, country, stored_at, verification FROM results "
                              "WHERE type = $1 AND (NOT $3::boolean OR verification = 'verified') "
                              "ORDER BY score DESC, id ASC LIMIT $2",
                              {std::to_string(type), std::to_string(limit), verifiedOnly ? "true" : "false"});
  std::vector<TListedRow> rows;
  rows.reserve(static_cast<size_t>(list.Rows()));
  for (int i = 0; i < list.Rows(); ++i)
    rows.push_back({list.Int(i, 0),
                    {static_cast<int>(list.Int(i, 1)), list.Text(i, 2), static_cast<int32_t>(list.Int(i, 3)),
                     list.Text(i, 4), list.Int(i, 5)},
                    list.Text(i, 6)});
  return rows;
}

TRecordingClaim PostgresScoreStore::TakeRecording(const std::string& value, const std::string& compressed) {
  TLease connection(*this);
  TTransaction transaction(connection);
  // FOR UPDATE: two recordings for one value, in any processes, take the row one after the other.
  const TResult found =
      Run<1>(connection,
             "SELECT id, type, name, score, country, stored_at, recording_sent FROM results "
             "WHERE one_time_value = $1 FOR UPDATE",
             {value});
  TRecordingClaim claim;
  if (found.Rows() == 0) return claim;
  if (found.Text(0, 6) == "t") {
    claim.Result = TRecordingClaim::TResult::AlreadySent;
    return claim;
  }
  claim.Result = TRecordingClaim::TResult::Taken;
  claim.Id = found.Int(0, 0);
  claim.Row = {static_cast<int>(found.Int(0, 1)), found.Text(0, 2), static_cast<int32_t>(found.Int(0, 3)),
               found.Text(0, 4), found.Int(0, 5)};
  Run<2>(connection,
         "UPDATE results SET recording_sent = true, recording = $2, verification = 'checking' WHERE id = $1",
         {std::to_string(claim.Id), compressed}, {false, true});
  transaction.Commit();
  return claim;
}

void PostgresScoreStore::SetVerification(int64_t id, const std::string& verification) {
  TLease connection(*this);
  Run<2>(connection,
         "UPDATE results SET verification = $2, "
         "recording = CASE WHEN $2 = 'verified' THEN recording END WHERE id = $1",
         {std::to_string(id), verification});
}

std::optional<std::string> PostgresScoreStore::VerifiedRecording(int64_t id) {
  TLease connection(*this);
  const TResult found =
      Run<1>(connection, "SELECT recording FROM results WHERE id = $1 AND verification = 'verified'",
             {std::to_string(id)});
  if (found.Rows() == 0 || found.Null(0, 0)) return std::nullopt;
  return found.Bytes(0, 0);
}

int PostgresScoreStore::AbandonChecks(const std::string& verification) {
  TLease connection(*this);
  const TResult changed = Run<1>(
      connection,
      "WITH changed AS (UPDATE results SET verification = $1 WHERE verification = 'checking' RETURNING 1) "
      "SELECT count(*) FROM changed",
      {verification});
  return static_cast<int>(changed.Int(0, 0));
}

}  // namespace vh

#include "net/scored/postgres_store.h"

#include <libpq-fe.h>

#include <array>

namespace vh {

namespace {

constexpr int SchemaVersion = 1;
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

 private:
  PGresult* result_;
};

// Runs `sql` with text parameters (never spliced into the statement's text); throws TStoreError
// unless it succeeded. Statements without parameters are constant text of this file.
template <std::size_t N = 0>
TResult Run(PGconn* connection, const char* sql, const std::array<std::string, N>& params = {}) {
  std::array<const char*, N + 1> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = params[i].c_str();
  // Without parameters, PQexec: it also runs several statements (the schema) in one go.
  PGresult* result = N == 0 ? PQexec(connection, sql)
                            : PQexecParams(connection, sql, static_cast<int>(N), nullptr, values.data(), nullptr,
                                           nullptr, 0);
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
  const TResult tables = Run(connection,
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
    if (found != std::to_string(SchemaVersion) || ours != 2)
      throw TStoreError("the PostgreSQL database is a score database of another version (" + found + ")");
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

TSpendResult PostgresScoreStore::Spend(const std::string& value, int64_t now) { return SpendWith(value, now, nullptr); }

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
    Run<5>(connection, "INSERT INTO results(type, name, score, country, stored_at) VALUES($1, $2, $3, $4, $5)",
           {std::to_string(row->Type), row->Name, std::to_string(row->Score), row->Country, std::to_string(now)});
  transaction.Commit();
  return TSpendResult::Stored;
}

std::vector<TScoreRow> PostgresScoreStore::ListTable(int type, int limit) {
  TLease connection(*this);
  const TResult list = Run<2>(connection,
                              "SELECT type, name, score, country, stored_at FROM results WHERE type = $1 "
                              "ORDER BY score DESC, id ASC LIMIT $2",
                              {std::to_string(type), std::to_string(limit)});
  std::vector<TScoreRow> rows;
  for (int i = 0; i < list.Rows(); ++i)
    rows.push_back({static_cast<int>(list.Int(i, 0)), list.Text(i, 1), static_cast<int32_t>(list.Int(i, 2)),
                    list.Text(i, 3), list.Int(i, 4)});
  return rows;
}

}  // namespace vh

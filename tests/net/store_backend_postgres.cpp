/*
 * Supplies the PostgreSQL backend for the store tests. Every call goes to the one shared temporary
 * server, so Reset empties that server by dropping tables instead of starting a new one.
 */
#include "net/scored/postgres_store.h"
#include "tests/net/store_backend.h"
#include "tests/net/temp_postgres.h"

namespace vh::test {

namespace {

class TPostgresBackend final : public TStoreBackend {
 public:
  void Reset() override {
    // One statement drops all three tables, so the next Open finds no schema at all. IF EXISTS
    // keeps a Reset on an already empty server from failing.
    SharedTempPostgres().Execute("DROP TABLE IF EXISTS results, one_time_values, vexhollow_schema");
  }
  std::unique_ptr<ScoreStore> Open() override {
    return std::make_unique<PostgresScoreStore>(SharedTempPostgres().Address());
  }
  // Builds the first version's layout by hand: version 1 is recorded in vexhollow_schema and there
  // is one result (Ann, 500, Peru, 7). An Open afterwards then has an old database to bring up.
  void MakeFirstVersion() override {
    SharedTempPostgres().Execute(
        "CREATE TABLE one_time_values(value TEXT PRIMARY KEY, expires_at BIGINT NOT NULL, used BOOLEAN NOT NULL "
        "DEFAULT false);"
        "CREATE INDEX one_time_values_by_expiry ON one_time_values(expires_at);"
        "CREATE TABLE results(id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, type INTEGER NOT NULL, name TEXT "
        "NOT NULL, score INTEGER NOT NULL, country TEXT NOT NULL, stored_at BIGINT NOT NULL);"
        "CREATE INDEX results_by_rank ON results(type, score DESC, id);"
        "CREATE TABLE vexhollow_schema(version INTEGER NOT NULL);"
        "INSERT INTO vexhollow_schema VALUES(1);"
        "INSERT INTO results(type, name, score, country, stored_at) VALUES(0, 'Ann', 500, 'Peru', 7)");
  }
};

}  // namespace

TStoreBackend& StoreBackend() {
  static TPostgresBackend backend;
  return backend;
}

}  // namespace vh::test

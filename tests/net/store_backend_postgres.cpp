#include "net/scored/postgres_store.h"
#include "tests/net/store_backend.h"
#include "tests/net/temp_postgres.h"

namespace vh::test {

namespace {

class TPostgresBackend final : public TStoreBackend {
 public:
  void Reset() override {
    SharedTempPostgres().Execute("DROP TABLE IF EXISTS results, one_time_values, vexhollow_schema");
  }
  std::unique_ptr<ScoreStore> Open() override {
    return std::make_unique<PostgresScoreStore>(SharedTempPostgres().Address());
  }
};

}  // namespace

TStoreBackend& StoreBackend() {
  static TPostgresBackend backend;
  return backend;
}

}  // namespace vh::test

// The storage the store contract tests run against: the test binary links one backend (an
// SQLite file in a temporary folder, or a database on a PostgreSQL server of the test's own),
// so the same tests hold both stores to the same contract.
#pragma once

#include <memory>
#include <string>

#include "net/scored/score_store.h"

namespace vh::test {

class TStoreBackend {
 public:
  virtual ~TStoreBackend() = default;
  // Empties the storage: the next Open starts without any table.
  virtual void Reset() = 0;
  // A store on the storage as it is now (again after a Reset or a previous Open).
  virtual std::unique_ptr<ScoreStore> Open() = 0;
  // Makes, on emptied storage, the tables of the store's first version (results without their
  // one-time values and checks) holding one result: Ann, 500 points, from Peru, stored at 7.
  virtual void MakeFirstVersion() = 0;
};

// The backend of this test binary, made on first use and kept for the run.
TStoreBackend& StoreBackend();

}  // namespace vh::test

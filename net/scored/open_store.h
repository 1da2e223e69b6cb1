// The store a `--db` argument names: a PostgreSQL connection URI ("postgresql://..." or
// "postgres://...") or else an SQLite file.
#pragma once

#include <memory>
#include <string>

#include "net/scored/score_store.h"

namespace vh {

bool IsPostgresAddress(const std::string& database);

// Opens it; throws TStoreError as the stores do.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database);

// The argument as it may be printed: a password in a connection URI is shown as "***".
std::string StoreDisplayName(const std::string& database);

}  // namespace vh

#include "net/scored/open_store.h"

#include "net/scored/postgres_store.h"
#include "net/scored/sqlite_store.h"

namespace vh {

bool IsPostgresAddress(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database) {
  if (IsPostgresAddress(database)) return std::make_unique<PostgresScoreStore>(database);
  return std::make_unique<SqliteScoreStore>(database);
}

std::string StoreDisplayName(const std::string& database) {
  if (!IsPostgresAddress(database)) return database;
  std::string shown = database;
  // postgresql://user:password@host/...: the part between the user's ":" and the "@".
  const auto authority = shown.find("://") + 3;
  const auto at = shown.find('@', authority);
  const auto slash = shown.find('/', authority);
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
    const auto colon = shown.find(':', authority);
    if (colon != std::string::npos && colon < at) shown.replace(colon + 1, at - colon - 1, "***");
  }
  // ...?password=secret&...
  for (auto found = shown.find("password="); found != std::string::npos;
       found = shown.find("password=", found + 1)) {
    const auto start = found + 9;
    const auto end = shown.find('&', start);
    shown.replace(start, (end == std::string::npos ? shown.size() : end) - start, "***");
  }
  return shown;
}

}  // namespace vh

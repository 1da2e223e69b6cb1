// A PostgreSQL server of the test's own (net/scored/scripts/temp-postgres): started in a
// temporary folder, reached through a unix socket there, stopped and removed with the object.
#pragma once

#include <string>

namespace vh::test {

class TTempPostgres {
 public:
  // Throws std::runtime_error when the server cannot be started.
  TTempPostgres();
  ~TTempPostgres();
  TTempPostgres(const TTempPostgres&) = delete;
  TTempPostgres& operator=(const TTempPostgres&) = delete;

  // The connection URI of its database "vexhollow".
  const std::string& Address() const { return address_; }
  // Runs SQL statements on it (through libpq); throws std::runtime_error on failure.
  void Execute(const std::string& sql) const;

 private:
  std::string folder_;
  std::string address_;
};

// One server for the whole test binary (starting one takes seconds), made on first use.
TTempPostgres& SharedTempPostgres();

}  // namespace vh::test

/*
 * Runs a throwaway PostgreSQL server through the script named by VH_TEMP_POSTGRES, whose start
 * command prints the connection address. SharedTempPostgres holds one server in a function-local
 * static, so it starts on first use and stops when statics are destroyed at exit. Execute opens a
 * new libpq connection for each call and closes it before returning or throwing.
 */
#include "tests/net/temp_postgres.h"

#include <libpq-fe.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace vh::test {

namespace {

// Runs a command line, returning its standard output; throws when it fails.
std::string Output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  // pclose yields the command's exit status, so a script that prints an address and then fails
  // still throws.
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

TTempPostgres::TTempPostgres() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/vh_pg_XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  folder_ = pattern;
  try {
    // Single quotes keep a script path or folder containing spaces as one shell argument.
    address_ = Output(std::string("'") + VH_TEMP_POSTGRES + "' start '" + folder_ + "'");
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    throw;
  }
}

TTempPostgres::~TTempPostgres() {
  // The stop command's result is ignored so the destructor never throws.
  std::system((std::string("'") + VH_TEMP_POSTGRES + "' stop '" + folder_ + "'").c_str());
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void TTempPostgres::Execute(const std::string& sql) const {
  PGconn* connection = PQconnectdb(address_.c_str());
  std::string error;
  if (PQstatus(connection) != CONNECTION_OK) {
    error = PQerrorMessage(connection);
  } else {
    PGresult* result = PQexec(connection, sql.c_str());
    const auto status = PQresultStatus(result);
    // Both statuses count as success, so SQL whose last statement returns rows is not a failure.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) error = PQresultErrorMessage(result);
    PQclear(result);
  }
  // The connection is finished on every path, including a failed connect, before any throw.
  PQfinish(connection);
  if (!error.empty()) throw std::runtime_error(sql + ": " + error);
}

TTempPostgres& SharedTempPostgres() {
  static TTempPostgres server;
  return server;
}

}  // namespace vh::test

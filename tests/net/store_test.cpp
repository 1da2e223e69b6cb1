/*
 * Tests behaviour particular to the SQLite store. It must refuse files that are not its database
 * or are damaged, and leave them untouched. It must also fail every write once its file is removed
 * or replaced underneath it. A second block checks how addresses are shown and recognised when a
 * store is opened. Each SqliteStoreTest gets a fresh temporary folder in SetUp, removed in
 * TearDown, and the database path inside it does not exist until a test creates it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <stdlib.h>

#include <sqlite3.h>

#include "net/scored/open_store.h"
#include "net/scored/sqlite_store.h"

namespace vh {
namespace {

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vh_scored_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "scores.sqlite").string();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(SqliteStoreTest, AFileThatIsNotOurDatabaseIsRefusedAndLeftAsItIs) {
  // Reads the file as raw bytes, so contents can be compared exactly before and after a refused
  // open.
  auto contents = [this] {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream kept;
    kept << in.rdbuf();
    return kept.str();
  };
  const std::string text = "these are my notes, not a database\n";
  std::ofstream(path_, std::ios::binary) << text;
  EXPECT_THROW(SqliteScoreStore store(path_), TStoreError);
  EXPECT_EQ(contents(), text);

  // Someone else's SQLite database, also one with a table named like ours.
  for (const char* sql : {"CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine');",
                          "CREATE TABLE results(x INTEGER);"}) {
    // Each case starts from no file, so the SQL builds a database holding only that table.
    std::filesystem::remove(path_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // The bytes before the open are the baseline: a refused open must change nothing and must
    // leave no -wal file beside it.
    const std::string before = contents();
    try {
      SqliteScoreStore store(path_);
      ADD_FAILURE() << "opened a foreign database made with " << sql;
    } catch (const TStoreError& error) {
      EXPECT_NE(std::string(error.what()).find("not a score database"), std::string::npos) << error.what();
    }
    EXPECT_EQ(contents(), before) << sql;
    EXPECT_FALSE(std::filesystem::exists(path_ + "-wal")) << sql;
  }

  // A path inside a folder that does not exist is refused with TStoreError too.
  EXPECT_THROW(SqliteScoreStore((folder_ / "no such folder" / "x.sqlite").string()), TStoreError);
}

TEST_F(SqliteStoreTest, ADamagedFileIsRefusedAtStart) {
  {
    // Enough values to grow the file well past its header, so the middle overwrite hits data
    // rather than the header.
    SqliteScoreStore store(path_);
    for (int i = 0; i < 300; ++i) store.IssueOneTimeValue("value" + std::to_string(100000 + i), 1, 100);
  }
  // Scribble over a page in the middle of the file, past the header.
  {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path_) / 2));
    file << std::string(3000, '\x5a');
  }
  try {
    SqliteScoreStore store(path_);
    ADD_FAILURE() << "opened a damaged database";
  } catch (const TStoreError& error) {
    // Only the path is required in the message, whatever SQLite reports.
    EXPECT_NE(std::string(error.what()).find(path_), std::string::npos) << error.what();
  }
}

// Writes to a file that is no longer the one at the path would vanish with the next start:
// they fail instead, naming the file, and keep failing.
TEST_F(SqliteStoreTest, AFileRemovedOrReplacedWhileOpenFailsEveryWriteNamingIt) {
  // Runs once with the file simply removed, and once with a new database created at the same path
  // by another store.
  for (const bool replace : {false, true}) {
    std::filesystem::remove(path_);
    SqliteScoreStore store(path_);
    store.IssueOneTimeValue("aaaaaaaa", 1, 100);
    std::filesystem::remove(path_);
    // The -wal and -shm files go too, so nothing of the old database stays at the path.
    std::filesystem::remove(path_ + "-wal");
    std::filesystem::remove(path_ + "-shm");
    // This store creates a fresh database at the path and is destroyed at the end of the if
    // statement, so the open store's file counts as replaced rather than removed.
    if (replace) SqliteScoreStore fresh(path_);
    // Two attempts show the failure persists instead of clearing after the first error.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        store.SpendAndStore("aaaaaaaa", 2, {0, "Ann", 1, "", 0});
        ADD_FAILURE() << "a write was taken with the file " << (replace ? "replaced" : "removed");
      } catch (const TStoreError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find(path_), std::string::npos) << what;
        EXPECT_NE(what.find(replace ? "replaced" : "removed"), std::string::npos) << what;
      }
      // Issuing must fail as well, so writes other than spending are refused too.
      EXPECT_THROW(store.IssueOneTimeValue("bbbbbbbb", 1, 100), TStoreError);
    }
  }
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// Only the password is masked, whether it sits in the user part or in a password= query parameter;
// addresses without one come back unchanged.
TEST(OpenStoreTest, APasswordInAConnectionAddressIsNeverPrinted) {
  const std::pair<std::string, std::string> cases[] = {
      {"scores.sqlite", "scores.sqlite"},
      {"postgresql://scores@db/scores", "postgresql://scores@db/scores"},
      {"postgresql://scores:s3cret@db:5432/scores", "postgresql://scores:***@db:5432/scores"},
      {"postgres://u:p%40ss@db/x?sslmode=require", "postgres://u:***@db/x?sslmode=require"},
      {"postgresql:///scores?host=/run/pg&password=s3cret&user=u",
       "postgresql:///scores?host=/run/pg&password=***&user=u"},
  };
  for (const auto& [given, shown] : cases) EXPECT_EQ(StoreDisplayName(given), shown);
  EXPECT_TRUE(IsPostgresAddress("postgres://db/x"));
  // A file name that merely begins with postgresql is not taken for an address.
  EXPECT_FALSE(IsPostgresAddress("postgresql.sqlite"));
}

}  // namespace
}  // namespace vh

// What every ScoreStore promises, run against the store of this test binary's backend
// (store_backend.h): SQLite in vh_net_tests, PostgreSQL in vh_net_postgres_tests.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "tests/net/store_backend.h"

namespace vh {
namespace {

class StoreContractTest : public ::testing::Test {
 protected:
  void SetUp() override { test::StoreBackend().Reset(); }
  static std::unique_ptr<ScoreStore> Open() { return test::StoreBackend().Open(); }
  static TScoreRow Row(std::string name, int32_t score, std::string country = "") {
    TScoreRow row;
    row.Name = std::move(name);
    row.Score = score;
    row.Country = std::move(country);
    return row;
  }
};

TEST_F(StoreContractTest, AValueIsSpentOnceWhileItIsGood) {
  const auto store = Open();
  store->IssueOneTimeValue("aaaaaaaa", 1000, 1600);
  store->IssueOneTimeValue("bbbbbbbb", 1000, 1600);
  store->IssueOneTimeValue("dddddddd", 1000, 1600);

  struct Case {
    const char* value;
    int64_t now;
    TSpendResult expected;
  };
  const Case cases[] = {
      {"aaaaaaaa", 1600, TSpendResult::Stored},  // the last good second
      {"aaaaaaaa", 1601, TSpendResult::Used},    // a replay, even later
      {"aaaaaaaa", 1100, TSpendResult::Used},
      {"bbbbbbbb", 1601, TSpendResult::Expired},  // too late: not spent by trying
      {"bbbbbbbb", 1601, TSpendResult::Expired},
      {"cccccccc", 1100, TSpendResult::Unknown},  // never issued
  };
  for (const auto& c : cases)
    EXPECT_EQ(store->SpendAndStore(c.value, c.now, Row("Ann", 10)), c.expected) << c.value << " at " << c.now;
  // Spending without a row (a wrong key) uses the value up and stores nothing.
  EXPECT_EQ(store->Spend("dddddddd", 1100), TSpendResult::Stored);
  EXPECT_EQ(store->SpendAndStore("dddddddd", 1100, Row("Bob", 1)), TSpendResult::Used);
  EXPECT_EQ(store->Spend("cccccccc", 1100), TSpendResult::Unknown);
  const auto rows = store->ListTable(0, 100);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (TScoreRow{0, "Ann", 10, "", 1600}));
}

TEST_F(StoreContractTest, ExpiredValuesAreForgottenWhenNewOnesAreIssued) {
  const auto store = Open();
  store->IssueOneTimeValue("aaaaaaaa", 1000, 1010);
  store->IssueOneTimeValue("bbbbbbbb", 2000, 2600);
  // "aaaaaaaa" expired before the second issue and is gone: still refused, now as unknown.
  EXPECT_EQ(store->SpendAndStore("aaaaaaaa", 2000, Row("Ann", 1)), TSpendResult::Unknown);
  EXPECT_EQ(store->SpendAndStore("bbbbbbbb", 2000, Row("Ann", 1)), TSpendResult::Stored);
}

TEST_F(StoreContractTest, TheTableIsBestFirstEarlierFirstAmongEqualsPerTypeAndLimited) {
  const auto store = Open();
  const std::pair<const char*, int32_t> results[] = {{"Low", -5},         {"Mid", 300},
                                                     {"Top", 2147483647}, {"MidToo", 300},
                                                     {"Zero", 0},         {"Bottom", -2147483647 - 1}};
  int n = 0;
  for (const auto& [name, score] : results) {
    const std::string value = "0000000" + std::to_string(n++);
    store->IssueOneTimeValue(value, 1, 100);
    ASSERT_EQ(store->SpendAndStore(value, 2, Row(name, score, "C")), TSpendResult::Stored);
  }
  std::vector<std::string> names;
  for (const auto& row : store->ListTable(0, 4)) names.push_back(row.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Top", "Mid", "MidToo", "Zero"}));
  EXPECT_EQ(store->ListTable(0, 10).back().Score, -2147483647 - 1);
  EXPECT_TRUE(store->ListTable(1, 10).empty());
}

TEST_F(StoreContractTest, ResultsAndValuesSurviveReopening) {
  {
    const auto store = Open();
    store->IssueOneTimeValue("aaaaaaaa", 1, 100);
    store->IssueOneTimeValue("bbbbbbbb", 1, 100);
    ASSERT_EQ(store->SpendAndStore("aaaaaaaa", 2, Row("Ann", 77, "Peru")), TSpendResult::Stored);
  }
  const auto store = Open();
  EXPECT_EQ(store->ListTable(0, 10), (std::vector<TScoreRow>{{0, "Ann", 77, "Peru", 2}}));
  EXPECT_EQ(store->SpendAndStore("aaaaaaaa", 3, Row("Ann", 77)), TSpendResult::Used);
  EXPECT_EQ(store->SpendAndStore("bbbbbbbb", 3, Row("Bob", 1)), TSpendResult::Stored);
}

// Two stores on the same storage stand for two service processes: whichever one a submission
// reaches, a value is spent once.
TEST_F(StoreContractTest, RacingSubmissionsWithOneValueStoreOneRowAcrossStores) {
  const auto first = Open();
  const auto second = Open();
  constexpr int Values = 40;
  constexpr int Racers = 6;
  for (int v = 0; v < Values; ++v) first->IssueOneTimeValue("value" + std::to_string(1000 + v), 1, 100);
  std::atomic<int> stored{0};
  std::vector<std::thread> racers;
  for (int r = 0; r < Racers; ++r) {
    racers.emplace_back([&, r] {
      ScoreStore& store = r % 2 ? *second : *first;
      for (int v = 0; v < Values; ++v) {
        if (store.SpendAndStore("value" + std::to_string(1000 + v), 2, Row("R" + std::to_string(r), v)) ==
            TSpendResult::Stored)
          ++stored;
        // Issuing at the same time must not disturb the spending.
        store.IssueOneTimeValue("extra" + std::to_string(r * 1000 + v), 2, 100);
      }
    });
  }
  for (auto& racer : racers) racer.join();
  EXPECT_EQ(stored, Values);
  EXPECT_EQ(first->ListTable(0, 1000).size(), static_cast<std::size_t>(Values));
}

TEST_F(StoreContractTest, ARecordingIsTakenOncePerStoredResultAndKeptOnlyWhenVerified) {
  const auto store = Open();
  for (const char* value : {"aaaaaaaa", "bbbbbbbb", "cccccccc"}) store->IssueOneTimeValue(value, 1, 100);
  ASSERT_EQ(store->SpendAndStore("aaaaaaaa", 2, Row("Ann", 900, "Peru")), TSpendResult::Stored);
  ASSERT_EQ(store->SpendAndStore("bbbbbbbb", 2, Row("Bob", 800)), TSpendResult::Stored);
  ASSERT_EQ(store->Spend("cccccccc", 2), TSpendResult::Stored);  // a wrong key: spent, no row

  using TResult = TRecordingClaim::TResult;
  EXPECT_EQ(store->TakeRecording("cccccccc", "x").Result, TResult::NoRow);
  EXPECT_EQ(store->TakeRecording("dddddddd", "x").Result, TResult::NoRow);
  // Bytes of every value, a zero among them, come back as they went in.
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  const TRecordingClaim ann = store->TakeRecording("aaaaaaaa", bytes);
  ASSERT_EQ(ann.Result, TResult::Taken);
  EXPECT_EQ(ann.Row, (TScoreRow{0, "Ann", 900, "Peru", 2}));
  EXPECT_EQ(store->TakeRecording("aaaaaaaa", "again").Result, TResult::AlreadySent);
  const TRecordingClaim bob = store->TakeRecording("bbbbbbbb", "bob's");
  ASSERT_EQ(bob.Result, TResult::Taken);
  EXPECT_NE(bob.Id, ann.Id);

  auto checks = [&](bool verifiedOnly) {
    std::vector<std::string> seen;
    for (const auto& row : store->ListRows(0, 10, verifiedOnly))
      seen.push_back(row.Row.Name + ": " + row.Verification);
    return seen;
  };
  EXPECT_EQ(checks(false), (std::vector<std::string>{"Ann: checking", "Bob: checking"}));
  EXPECT_EQ(store->VerifiedRecording(ann.Id), std::nullopt);  // not before it is verified
  store->SetVerification(ann.Id, "verified");
  store->SetVerification(bob.Id, "failed (the game scored 10, not 800)");
  EXPECT_EQ(checks(false),
            (std::vector<std::string>{"Ann: verified", "Bob: failed (the game scored 10, not 800)"}));
  EXPECT_EQ(checks(true), (std::vector<std::string>{"Ann: verified"}));
  EXPECT_EQ(store->VerifiedRecording(ann.Id), bytes);
  EXPECT_EQ(store->VerifiedRecording(bob.Id), std::nullopt);
  EXPECT_EQ(store->VerifiedRecording(ann.Id + bob.Id + 1), std::nullopt);
  // A failed result keeps its reason, not its recording, and takes no second one.
  EXPECT_EQ(store->TakeRecording("bbbbbbbb", "again").Result, TResult::AlreadySent);

  // Checks a killed service left under way are given up; the others stay as they are.
  store->IssueOneTimeValue("eeeeeeee", 1, 100);
  ASSERT_EQ(store->SpendAndStore("eeeeeeee", 2, Row("Cy", 700)), TSpendResult::Stored);
  ASSERT_EQ(store->TakeRecording("eeeeeeee", "cy's").Result, TResult::Taken);
  EXPECT_EQ(store->AbandonChecks("unverified (stopped)"), 1);
  EXPECT_EQ(store->AbandonChecks("unverified (stopped)"), 0);
  EXPECT_EQ(checks(false),
            (std::vector<std::string>{"Ann: verified", "Bob: failed (the game scored 10, not 800)",
                                      "Cy: unverified (stopped)"}));
}

// A database the service made before results were checked keeps its rows and takes checks.
TEST_F(StoreContractTest, ADatabaseOfTheFirstVersionIsBroughtUpToThisOne) {
  test::StoreBackend().MakeFirstVersion();
  {
    const auto store = Open();
    const auto rows = store->ListRows(0, 10, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Row, (TScoreRow{0, "Ann", 500, "Peru", 7}));
    EXPECT_EQ(rows[0].Verification, "unverified");
    // An old row has no value a recording could name.
    store->IssueOneTimeValue("aaaaaaaa", 10, 100);
    ASSERT_EQ(store->SpendAndStore("aaaaaaaa", 11, Row("Bob", 600)), TSpendResult::Stored);
    EXPECT_EQ(store->TakeRecording("aaaaaaaa", "r").Result, TRecordingClaim::TResult::Taken);
  }
  // Opened again, it is of this version already.
  const auto store = Open();
  EXPECT_EQ(store->ListTable(0, 10).size(), 2u);
  EXPECT_EQ(store->TakeRecording("aaaaaaaa", "r").Result, TRecordingClaim::TResult::AlreadySent);
}

}  // namespace
}  // namespace vh

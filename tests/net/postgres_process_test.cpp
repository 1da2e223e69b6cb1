// Several vexhollow-scored processes on one PostgreSQL database, as a deployment for many
// players runs them behind a proxy: a value issued by one is spent by another, and a value
// spent at once through two processes stores one row.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "net/curl_http.h"
#include "net/online.h"
#include "net/score_protocol.h"
#include "store/text_encoding.h"
#include "tests/net/scored_process.h"
#include "tests/net/store_backend.h"
#include "tests/net/temp_postgres.h"

namespace vh {
namespace {

// Each test runs its own vexhollow-scored processes against the one shared PostgreSQL database.
class PostgresProcessesTest : public ::testing::Test {
 protected:
  // Runs before every test, so each starts from the backend's reset state.
  void SetUp() override { test::StoreBackend().Reset(); }
  static std::vector<std::string> Args() {
    // Port 0 lets each process take a free port, which Address() then reports; both get the same
    // database address.
    return {"--port", "0", "--db", test::SharedTempPostgres().Address()};
  }
  static THttpReply Get(const std::string& url) {
    // A new curl client per call, with the HTTP options the game derives from default settings.
    return MakeCurlHttpClient(ScoreHttpOptions(TScoreSettings{}))->Get(url);
  }
  static std::string Submission(const std::string& service, const std::string& p, const std::string& name) {
    // The score is always 1000, which the row count in the racing test relies on; the add text is
    // empty.
    return SubmissionAddress(service, EncodeText(BuildScoreMessage({name, 1000, DefaultScoreKey, p, ""})));
  }
};

TEST_F(PostgresProcessesTest, AValueIssuedByOneProcessIsSpentByAnotherOnce) {
  test::TScoredProcess first(Args());
  test::TScoredProcess second(Args());
  const std::string a = first.Address(), b = second.Address();
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());

  // The value is issued by the first process and spent through the second; spending it again
  // through the first is refused with 403, which works only if both use the one database.
  const THttpReply version = Get(VersionCheckAddress(a));
  ASSERT_TRUE(version.Ok) << version.Error;
  const std::string p = EchoValue(version.Body);
  EXPECT_EQ(Get(Submission(b, p, "Ann")).Body, "OK");
  const THttpReply replay = Get(Submission(a, p, "Ann"));
  EXPECT_EQ(replay.Status, 403);
  EXPECT_EQ(replay.Body, "ERROR|one-time value already used");

  // The game's own send, through either process, and the table as both show it.
  TScoreSettings settings;
  settings.Service = b;
  EXPECT_EQ(TOnline(settings, nullptr, {}).SendScore("Bob", 3000, "Chile"), TSendOutcome::Sent);
  for (const std::string& service : {a, b}) {
    const THttpReply page = Get(OnlineTableAddress(service));
    const auto bob = page.Body.find("<td>Bob</td>"), ann = page.Body.find("<td>Ann</td>");
    EXPECT_NE(bob, std::string::npos) << page.Body;
    EXPECT_NE(ann, std::string::npos) << page.Body;
    // Bob's 3000 is listed before Ann's 1000 on either process's table.
    EXPECT_LT(bob, ann);
  }
  // A clean stop exits with status 0.
  EXPECT_EQ(first.Stop(), 0);
  EXPECT_EQ(second.Stop(), 0);
}

TEST_F(PostgresProcessesTest, RacingSpendsThroughTwoProcessesStoreOneRowPerValue) {
  test::TScoredProcess first(Args());
  test::TScoredProcess second(Args());
  const std::string services[] = {first.Address(), second.Address()};
  ASSERT_FALSE(services[0].empty());
  ASSERT_FALSE(services[1].empty());
  constexpr int Values = 25;
  constexpr int Racers = 4;
  std::vector<std::string> values;
  // Values are issued alternately by the two processes.
  for (int v = 0; v < Values; ++v)
    values.push_back(EchoValue(Get(VersionCheckAddress(services[v % 2])).Body));

  std::atomic<int> stored{0};
  std::vector<std::thread> racers;
  for (int r = 0; r < Racers; ++r) {
    // Racers 0 and 2 use the first process and 1 and 3 the second; each submits all 25 values, so
    // every value arrives four times, twice through each, and exactly 25 OK answers may come back.
    racers.emplace_back([&, r] {
      auto http = MakeCurlHttpClient(ScoreHttpOptions(TScoreSettings{}));
      for (int v = 0; v < Values; ++v)
        if (http->Get(Submission(services[r % 2], values[v], "R" + std::to_string(r))).Body == "OK") ++stored;
    });
  }
  for (auto& racer : racers) racer.join();
  EXPECT_EQ(stored, Values);
  const THttpReply page = Get(OnlineTableAddress(services[0]));
  std::size_t rows = 0;
  // Every stored row shows the score 1000 in this cell, so the count of cells is the count of
  // rows.
  for (auto at = page.Body.find("<td class=\"n\">1000</td>"); at != std::string::npos;
       at = page.Body.find("<td class=\"n\">1000</td>", at + 1))
    ++rows;
  EXPECT_EQ(rows, static_cast<std::size_t>(Values));
}

TEST_F(PostgresProcessesTest, ADatabaseWithTablesOfItsOwnIsRefusedUnchanged) {
  // A table the service did not create, holding one row; the process must exit with status 1
  // without reporting an address.
  test::SharedTempPostgres().Execute("CREATE TABLE results(x INTEGER); INSERT INTO results VALUES(7)");
  test::TScoredProcess refused(Args());
  EXPECT_EQ(refused.Address(), "");
  EXPECT_EQ(refused.Wait(), 1);
  // Still exactly what it was: the table would fail to be dropped or read otherwise.
  test::SharedTempPostgres().Execute(
      "DO $$ BEGIN IF (SELECT count(*) FROM results WHERE x = 7) <> 1 "
      "OR EXISTS (SELECT 1 FROM information_schema.tables WHERE table_name = 'one_time_values') "
      "THEN RAISE EXCEPTION 'changed'; END IF; END $$");
}

}  // namespace
}  // namespace vh

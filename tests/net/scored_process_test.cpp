// The real vexhollow-scored program, started as players start it, against the game's client.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <filesystem>

#include "net/curl_http.h"
#include "net/online.h"
#include "tests/net/loopback_server.h"
#include "tests/net/scored_process.h"

namespace vh {
namespace {

using test::TScoredProcess;

class ScoredProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vh_scored_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    db_ = (folder_ / "scores.sqlite").string();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path folder_;
  std::string db_;
};

TEST_F(ScoredProcessTest, ASentResultIsOnTheTablePageAndStillThereAfterARestart) {
  TScoreSettings settings;
  {
    TScoredProcess scored({"--port", "0", "--db", db_});
    settings.Service = scored.Address();
    ASSERT_FALSE(settings.Service.empty());
    std::vector<std::string> boxes;
    {
      TOnline online(settings, nullptr,
                     {[&boxes](const std::string& text) { boxes.push_back(text); }, nullptr});
      EXPECT_EQ(online.SendScore("Ann", 2700, "Peru"), TSendOutcome::Sent);
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(scored.Stop(), 0);
  }
  TScoredProcess restarted({"--port", "0", "--db", db_});
  settings.Service = restarted.Address();
  ASSERT_FALSE(settings.Service.empty());
  TOnline online(settings, nullptr, {});
  const THttpReply page = MakeCurlHttpClient(ScoreHttpOptions(settings))->Get(online.OnlineTable());
  ASSERT_TRUE(page.Ok) << page.Error;
  EXPECT_NE(page.Body.find("<td>Ann</td><td class=\"n\">2700</td><td>Peru</td>"), std::string::npos)
      << page.Body;
}

TEST_F(ScoredProcessTest, AKeyOtherThanTheGamesIsRefusedAndBadOptionsStopItAtOnce) {
  TScoredProcess scored({"--port", "0", "--db", db_, "--key", "Q"});
  TScoreSettings settings;
  settings.Service = scored.Address();
  ASSERT_FALSE(settings.Service.empty());
  std::vector<std::string> boxes;
  TOnline online(settings, nullptr, {[&boxes](const std::string& text) { boxes.push_back(text); }, nullptr});
  EXPECT_EQ(online.SendScore("Ann", 2700, "Peru"), TSendOutcome::Refused);  // the game's key is V
  EXPECT_EQ(boxes, std::vector<std::string>{"The score service refused the result: wrong key"});
  const THttpReply page = MakeCurlHttpClient(ScoreHttpOptions(settings))->Get(online.OnlineTable());
  ASSERT_TRUE(page.Ok) << page.Error;
  EXPECT_EQ(page.Body.find("Ann"), std::string::npos);

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--port", "70000"},
        {"--key", "|"},
        {"--lifetime", "0"},
        {"--colour"},
        {"--db", (folder_ / "missing" / "x.sqlite").string(), "--port", "0"}}) {
    TScoredProcess refused(bad);
    EXPECT_EQ(refused.Address(), "");
    EXPECT_NE(refused.Stop(), 0);
  }
}

// Two services on one port would split the players between two databases.
TEST_F(ScoredProcessTest, ASecondServiceOnATakenPortRefusesToStart) {
  TScoredProcess first({"--port", "0", "--db", db_});
  const std::string address = first.Address();
  ASSERT_FALSE(address.empty());
  TScoredProcess second({"--port", address.substr(address.rfind(':') + 1), "--db", db_ + "2"});
  EXPECT_EQ(second.Address(), "");
  EXPECT_EQ(second.Wait(), 1);
  TScoreSettings settings;
  settings.Service = address;
  EXPECT_EQ(TOnline(settings, nullptr, {}).SendScore("Ann", 1, ""), TSendOutcome::Sent);
}

TEST_F(ScoredProcessTest, SigtermEndsItWithinTwoSecondsWhileSlowClientsAreConnected) {
  TScoredProcess scored({"--port", "0", "--db", db_});
  const std::string address = scored.Address();
  ASSERT_FALSE(address.empty());
  const int port = std::stoi(address.substr(address.rfind(':') + 1));
  std::vector<int> slow;
  for (int i = 0; i < 24; ++i) {
    const int fd = test::ConnectFrom("127.0.2." + std::to_string(1 + i / 8), port);
    ASSERT_GE(fd, 0);
    ::send(fd, "GET / HTTP/1.1\r\nHo", 19, MSG_NOSIGNAL);
    slow.push_back(fd);
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(scored.Stop(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  for (int fd : slow) ::close(fd);
}

}  // namespace
}  // namespace vh

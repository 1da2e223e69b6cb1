// The real vexhollow-scored program, started as players start it, against the game's client.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "net/curl_http.h"
#include "net/online.h"

extern char** environ;

namespace vh {
namespace {

// vexhollow-scored with the given arguments, its stdout on a pipe; stopped with SIGTERM.
class TScoredProcess {
 public:
  explicit TScoredProcess(std::vector<std::string> args) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    args.insert(args.begin(), VH_SCORED);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, VH_SCORED, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
  }
  ~TScoredProcess() {
    if (pid_ > 0) Stop();
    if (out_ >= 0) ::close(out_);
  }

  // The first line it prints, within a few seconds.
  std::string FirstLine() {
    std::string text;
    char c;
    while (text.find('\n') == std::string::npos) {
      pollfd waiting{out_, POLLIN, 0};
      if (::poll(&waiting, 1, 5000) <= 0 || ::read(out_, &c, 1) != 1) break;
      text += c;
    }
    return text;
  }
  // The address from "listening on http://127.0.0.1:PORT ...", or "".
  std::string Address() {
    const std::string line = FirstLine();
    const auto start = line.find("http://");
    if (start == std::string::npos) return {};
    return line.substr(start, line.find(' ', start) - start);
  }
  // SIGTERM, then its exit status (-1 when it did not end normally).
  int Stop() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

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
      TOnline online(settings, nullptr, {[&boxes](const std::string& text) { boxes.push_back(text); }, nullptr});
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
  EXPECT_NE(page.Body.find("<td>Ann</td><td class=\"n\">2700</td><td>Peru</td>"), std::string::npos) << page.Body;
}

TEST_F(ScoredProcessTest, AKeyOtherThanTheGamesIsRefusedAndBadOptionsStopItAtOnce) {
  TScoredProcess scored({"--port", "0", "--db", db_, "--key", "Q"});
  TScoreSettings settings;
  settings.Service = scored.Address();
  ASSERT_FALSE(settings.Service.empty());
  TOnline online(settings, nullptr, {});
  online.SendScore("Ann", 2700, "Peru");  // the game's key is V
  const THttpReply page = MakeCurlHttpClient(ScoreHttpOptions(settings))->Get(online.OnlineTable());
  ASSERT_TRUE(page.Ok) << page.Error;
  EXPECT_EQ(page.Body.find("Ann"), std::string::npos);

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--port", "70000"}, {"--key", "|"}, {"--lifetime", "0"}, {"--colour"},
        {"--db", (folder_ / "missing" / "x.sqlite").string(), "--port", "0"}}) {
    TScoredProcess refused(bad);
    EXPECT_EQ(refused.Address(), "");
    EXPECT_NE(refused.Stop(), 0);
  }
}

}  // namespace
}  // namespace vh

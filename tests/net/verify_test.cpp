// Results checked by replaying their games (on SQLite and on PostgreSQL): a real game's recording, sent as
// the game sends it, is replayed by the build's vexhollow-sim in the service's worker and marks the row
// verified; forged, cut, oversized and foreign recordings fail or are refused with the reason kept; a runner
// that hangs or dies leaves the row unverified; the service serves on throughout.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "net/curl_http.h"
#include "net/online.h"
#include "net/recording_upload.h"
#include "net/score_protocol.h"
#include "net/scored/replay_check.h"
#include "store/text_encoding.h"
#include "tests/net/loopback_server.h"
#include "tests/net/running_service.h"
#include "tests/net/sent_game.h"
#include "tests/net/store_backend.h"

namespace vh {
namespace {

using test::ReadWholeFile;
constexpr int32_t GoldenScore = test::GoldenGameOverScore;

// The same game up to its first state check past `tick`, ended there: play is still going on.
std::string GoldenGameCutAt(int tick) {
  const std::string golden = ReadWholeFile(VEXHOLLOW_GAMES_DIR "/gameover.vxr");
  const auto check = golden.find("check " + std::to_string(tick) + " ");
  EXPECT_NE(check, std::string::npos);
  return golden.substr(0, golden.find('\n', check) + 1) + "end " + std::to_string(tick) + "\n";
}

class VerifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vh_verify_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // SQLite or PostgreSQL, whichever store this test binary holds to the contract.
    test::StoreBackend().Reset();
    store_ = test::StoreBackend().Open();
  }
  void TearDown() override {
    service_.reset();
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  static TScoreServiceOptions Checking() {
    TScoreServiceOptions options;
    options.Replays.Simulator = VEXHOLLOW_SIM;
    options.Replays.GameData = VEXHOLLOW_RUN_DIR;
#ifdef __SANITIZE_ADDRESS__
    options.Replays.AddressSpaceBytes = 0;  // the sanitizer reserves far more than any limit
#endif
    options.RecordingsPerMinute = 0;
    return options;
  }
  void Start(TScoreServiceOptions options) {
    options.Replays.TempRoot = folder_.string();
    service_ = std::make_unique<test::TRunningService>(*store_, options);
  }
  // A runner of our own in place of the game's: a shell script.
  std::string Runner(const std::string& name, const std::string& body) {
    const auto path = folder_ / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }
  std::unique_ptr<HttpClient> Http() const { return MakeCurlHttpClient(THttpOptions{}); }
  // A result stored as the game submits it; returns its one-time value.
  std::string Submit(const std::string& name, int32_t score) {
    auto http = Http();
    const std::string p = EchoValue(http->Get(VersionCheckAddress(service_->Address())).Body);
    const THttpReply stored = http->Get(
        SubmissionAddress(service_->Address(), EncodeText(BuildScoreMessage({name, score, 'V', p, ""}))));
    EXPECT_EQ(stored.Body, "OK");
    return p;
  }
  THttpReply Post(const std::string& p, const std::string& compressed) {
    return Http()->Post(RecordingUploadAddress(service_->Address(), p), std::string(RecordingContentType),
                        compressed);
  }
  // The row of `name` once its check has ended (it is "checking" meanwhile).
  TListedRow Checked(const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      for (const auto& row : store_->ListRows(0, 100, false))
        if (row.Row.Name == name &&
            (row.Verification != CheckingText || std::chrono::steady_clock::now() > until))
          return row;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  std::string Table(bool verifiedOnly) {
    return Http()->Get(OnlineTableAddress(service_->Address()) + (verifiedOnly ? "&verified" : "")).Body;
  }

  std::filesystem::path folder_;
  std::unique_ptr<ScoreStore> store_;
  std::unique_ptr<test::TRunningService> service_;
};

TEST_F(VerifyTest, ARealGameSentByTheGameIsVerifiedListedAndItsRecordingServed) {
  Start(Checking());
  TScoreSettings settings;
  settings.Service = service_->Address();
  std::vector<std::string> boxes;
  TOnline online(settings, nullptr, {[&](const std::string& text) { boxes.push_back(text); }, nullptr});
  const std::string recording = test::SentGoldenGameOver();
  ASSERT_EQ(online.SendScore("BOT", GoldenScore, "Peru", recording), TSendOutcome::Sent);
  EXPECT_EQ(online.LastRecording(), TRecordingOutcome::Accepted);
  EXPECT_TRUE(boxes.empty());
  Submit("Ann", 300);  // no recording: stays unverified

  const TListedRow row = Checked("BOT");
  EXPECT_EQ(row.Verification, "verified");
  EXPECT_EQ(row.Row.Score, GoldenScore);
  EXPECT_EQ(Checked("Ann").Verification, "unverified");

  const std::string all = Table(false), verified = Table(true);
  EXPECT_NE(all.find("<td>Ann</td>"), std::string::npos);
  EXPECT_EQ(verified.find("<td>Ann</td>"), std::string::npos) << verified;
  const std::string link = "/cgi/replay?id=" + std::to_string(row.Id);
  EXPECT_NE(verified.find("<td>BOT</td>"), std::string::npos) << verified;
  EXPECT_NE(verified.find("href=\"" + link + "\""), std::string::npos) << verified;
  // The recording as sent: `vexhollow --replay` plays it.
  EXPECT_EQ(Http()->Get(service_->Address() + link).Body, recording);
  for (const std::string& id :
       std::vector<std::string>{"0", std::to_string(Checked("Ann").Id), "../../etc/passwd", "1x", ""})
    EXPECT_EQ(Http()->Get(service_->Address() + "/cgi/replay?id=" + id).Status, 404) << id;
}

// Each forgery reaches a row of its own; the service keeps serving after all of them.
TEST_F(VerifyTest, ForgedCutAndOversizedRecordingsFailOrAreRefusedWithTheReasonKept) {
  Start(Checking());
  const std::string game = test::SentGoldenGameOver();
  struct Case {
    const char* name;
    int32_t score;     // submitted
    std::string sent;  // compressed
    int status;        // of the POST
    const char* kept;  // the row's check
  };
  const std::string compressed = CompressRecording(game);
  std::string bomb = CompressRecording(std::string(MaxRecordingExpanded + 1, 'x'));
  // Lines before the end that the game does not record; the runner would obey them.
  auto beforeEnd = [&](const std::string& lines) {
    return game.substr(0, game.rfind("end ")) + lines + "end 1340\n";
  };
  const std::string written = (folder_ / "written").string();
  std::string photos;
  for (int i = 0; i < 17; ++i) photos += "key down F12\npass 0\nkey up F12\npass 0\n";
  const Case cases[] = {
      {"Raised", GoldenScore + 1000, compressed, 202, "failed (the game scored 410, not 1410)"},
      {"Renamed", GoldenScore, compressed, 202, "failed (the name typed in the game is not Renamed)"},
      {"NotOver", GoldenScore, CompressRecording(GoldenGameCutAt(600)), 202, "failed (the game is not over)"},
      {"Tampered", GoldenScore,
       CompressRecording(game.substr(0, game.find("pass 36 1\n", game.size() / 2)) + "key down D\n" +
                         game.substr(game.find("pass 36 1\n", game.size() / 2))),
       202, "failed (state differs at tick "},
      {"NoEnd", GoldenScore, CompressRecording(game.substr(0, game.size() / 2)), 400,
       "failed (the recording is cut short: it has no end)"},
      {"CutStream", GoldenScore, compressed.substr(0, compressed.size() - 10), 400,
       "failed (the recording is cut short)"},
      {"Bomb", GoldenScore, bomb, 413, "failed (the recording expands to more than 8388608 bytes)"},
      {"NotZlib", GoldenScore, game.substr(0, 100), 400,
       "failed (the recording is not a zlib or gzip stream)"},
      {"Dumps", GoldenScore, CompressRecording(beforeEnd("pass 0\rdump " + written + "\n")), 400,
       "failed (the recording has a line the game does not record: dump)"},
      {"Ticks", GoldenScore, CompressRecording(beforeEnd("tick 100\n")), 400,
       "failed (the recording has a line the game does not record: tick)"},
      {"Photos", GoldenScore, CompressRecording(beforeEnd(photos)), 200,
       "unverified (more than 16 screenshots are taken in it)"},
  };
  EXPECT_LT(bomb.size(), 20000u);
  std::error_code ignored;
  for (const auto& c : cases) {
    const std::string p = Submit(c.name, c.score);
    const THttpReply reply = Post(p, c.sent);
    EXPECT_EQ(reply.Status, c.status) << c.name << ": " << reply.Body;
    const std::string kept = Checked(c.name).Verification;
    EXPECT_EQ(kept.substr(0, std::string(c.kept).size()), c.kept) << c.name;
    if (c.status >= 400) {
      EXPECT_NE(reply.Body.find(kept.substr(8, kept.size() - 9)), std::string::npos) << reply.Body;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(written, ignored));
  // A recording sent with another result's value is judged against that result.
  const std::string other = Submit("Other", 2700);
  EXPECT_EQ(Post(other, compressed).Status, 202);
  EXPECT_EQ(Checked("Other").Verification, "failed (the game scored 410, not 2700)");
  // One recording per value, and none for a value that stored no row.
  EXPECT_EQ(Post(other, compressed).Status, 409);
  EXPECT_EQ(Post("0123456789abcdef01234567", compressed).Status, 403);
  EXPECT_EQ(Post("../x", compressed).Status, 400);
  EXPECT_EQ(Table(true).find("<td>Raised</td>"), std::string::npos);
  EXPECT_NE(Table(false).find("<td>Raised</td>"), std::string::npos);
}

TEST_F(VerifyTest, ARunnerThatHangsOrDiesLeavesTheRowUnverifiedAndAnotherVersionIsNotJudged) {
  TScoreServiceOptions options = Checking();
  options.Replays.WallSeconds = 1;
  options.Replays.Simulator = Runner("hangs", "exec /bin/sleep 30");
  Start(options);
  const std::string compressed = CompressRecording(test::SentGoldenGameOver());
  EXPECT_EQ(Post(Submit("Hung", GoldenScore), compressed).Status, 202);
  EXPECT_EQ(Checked("Hung").Verification, "unverified (the replay took longer than 1 s)");

  service_.reset();
  options.Replays.Simulator = Runner("dies", "kill -KILL $$");
  Start(options);
  EXPECT_EQ(Post(Submit("Killed", GoldenScore), compressed).Status, 202);
  EXPECT_EQ(Checked("Killed").Verification, "unverified (the replay was killed by signal 9)");

  std::string other = test::SentGoldenGameOver();
  other.replace(other.find("version 0.1"), 11, "version 9.9");
  EXPECT_EQ(Post(Submit("Older", GoldenScore), CompressRecording(other)).Status, 200);
  EXPECT_EQ(Checked("Older").Verification.substr(0, 37), "unverified (recorded by version 9.9, ");
}

TEST_F(VerifyTest, AFullQueueAndTooManyRecordingsFromOneAddressAreRefusedWithoutSpendingTheValue) {
  TScoreServiceOptions options = Checking();
  options.Replays.WallSeconds = 3;
  options.Replays.Simulator = Runner("hangs", "exec /bin/sleep 30");
  options.ReplayQueue = 1;
  options.ReplayWorkers = 1;
  options.RecordingsPerMinute = 3;
  Start(options);
  const std::string compressed = CompressRecording(test::SentGoldenGameOver());
  const std::string values[] = {Submit("A", 1), Submit("B", 2), Submit("C", 3), Submit("D", 4)};
  EXPECT_EQ(Post(values[0], compressed).Status, 202);  // being replayed
  // The worker takes the first off the queue before the second comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Post(values[1], compressed).Status, 202);  // waiting
  const THttpReply full = Post(values[2], compressed);
  EXPECT_EQ(full.Status, 503);
  EXPECT_NE(full.Body.find("ERROR|too many recordings are waiting"), std::string::npos);
  EXPECT_EQ(Checked("C").Verification, "unverified");
  // Three recordings this minute from this address: the fourth is refused, whatever its value.
  const THttpReply often = Post(values[3], compressed);
  EXPECT_EQ(often.Status, 429);
  // The page is served while the replays run.
  EXPECT_NE(Table(false).find("<td>A</td>"), std::string::npos);
}

// A recording's POST says its length, within the limit, before any of it is read; other paths
// take no body as before.
TEST_F(VerifyTest, AnUploadWithoutItsLengthOrOverTheLimitIsRefusedFromItsHead) {
  Start(Checking());
  const int port = std::stoi(service_->Address().substr(service_->Address().rfind(':') + 1));
  const std::string head = "POST /cgi/replay?p=0123456789abcdef01234567 HTTP/1.1\r\nHost: x\r\n";
  struct Case {
    std::string request;
    const char* status;
  };
  const Case cases[] = {
      {head + "Transfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n0\r\n\r\n", "HTTP/1.1 411"},
      {head + "\r\n", "HTTP/1.1 411"},
      {head + "Content-Length: " + std::to_string(MaxRecordingCompressed + 1) + "\r\n\r\nxx", "HTTP/1.1 413"},
      {head + "Content-Length: 2x\r\n\r\nxx", "HTTP/1.1 400"},  // libmicrohttpd's own refusal
      {head + "Content-Length: 2\r\nConnection: close\r\n\r\nxx", "HTTP/1.1 403"},  // read, but stored no row
      {"POST /cgi/version.pl HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nxx", "HTTP/1.1 405"},
  };
  for (const auto& c : cases) {
    const std::string reply = test::RawExchange(port, c.request);
    EXPECT_EQ(reply.substr(0, 12), c.status) << c.request << "\n" << reply;
  }
}

}  // namespace
}  // namespace vh

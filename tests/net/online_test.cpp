/*
 * Tests TOnline, the game's side of the score service, against scripted HTTP replies instead of a
 * network. ScriptedHttp pops one reply per request in order and logs every address asked into a
 * vector the fixture owns. The fixture's Make builds a TOnline over it whose hooks record message
 * boxes and opened targets, so each test checks three things: the requests sent, the outcome
 * returned and the text shown to the player. The cases cover the version check followed by the
 * encoded submission, the refusal and failure messages, the compressed recording upload, opening
 * web links after probing the service, and opening a play.url shortcut from a temporary folder.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "net/online.h"
#include "net/recording_upload.h"
#include "net/score_protocol.h"
#include "store/text_encoding.h"

namespace vh {
namespace {

// Answers each request with the next scripted reply and records the addresses asked for (a
// POST's as "POST <address>", its body in *posted).
class ScriptedHttp final : public HttpClient {
 public:
  // `asked` and `posted` point into fixture members that must outlive the client; `posted` may be
  // null when a test ignores POST bodies.
  ScriptedHttp(std::vector<std::string>* asked, std::deque<THttpReply> replies, std::string* posted = nullptr)
      : asked_(asked), replies_(std::move(replies)), posted_(posted) {}
  // A POST goes through Get with a "POST " prefix, so both methods share one reply queue and one
  // log; the content type is not checked.
  THttpReply Post(const std::string& url, const std::string&, const std::string& body) override {
    if (posted_) *posted_ = body;
    return Get("POST " + url);
  }
  THttpReply Get(const std::string& url) override {
    asked_->push_back(url);
    // Once the script runs out, a request gets a failure with status 0, like a service that cannot
    // be reached.
    if (replies_.empty()) return THttpReply{false, 0, "", "no scripted reply"};
    THttpReply reply = replies_.front();
    replies_.pop_front();
    return reply;
  }

 private:
  std::vector<std::string>* asked_;
  std::deque<THttpReply> replies_;
  std::string* posted_;
};

// A delivered 200 reply with the given body.
THttpReply Body(std::string body) { return {true, 200, std::move(body), ""}; }
// A reply marked not ok; status 0 means no HTTP answer came at all.
THttpReply Failure(long status, std::string error) { return {false, status, "", std::move(error)}; }

class SendScoreTest : public ::testing::Test {
 protected:
  // Each call gets a fresh script, but asked_, boxes_ and opened_ belong to the fixture, so
  // requests from several TOnline objects in one test add up. Key 'K' shows up in submissions as
  // key=K.
  TOnline Make(std::deque<THttpReply> replies) {
    TScoreSettings settings;
    settings.Service = "http://scores.test:8470";
    settings.Key = 'K';
    TOnlineHooks hooks;
    hooks.ShowMessage = [this](const std::string& text) { boxes_.push_back(text); };
    hooks.Open = [this](const std::string& target) {
      opened_.push_back(target);
      return true;
    };
    return TOnline(settings, std::make_unique<ScriptedHttp>(&asked_, std::move(replies), &posted_), hooks);
  }
  // The message M a submission address carries.
  static std::string MessageOf(const std::string& url) {
    // The prefix is checked first, then DecodeText turns the rest back into the plain message so
    // tests compare readable text.
    const std::string prefix = "http://scores.test:8470/cgi/version.pl?hs&prg=Vexhollow&inf=";
    EXPECT_EQ(url.substr(0, prefix.size()), prefix);
    return DecodeText(url.substr(prefix.size()));
  }

  std::vector<std::string> asked_;
  std::string posted_;
  std::vector<std::string> boxes_;
  std::vector<std::string> opened_;
};

TEST_F(SendScoreTest, AnAcceptedVersionCheckIsFollowedByTheEncodedSubmission) {
  // The version reply "OK|Vexhollow|1|600|xy|" has five bars, and the field before the fifth, xy,
  // comes back as p=xy.
  TOnline online = Make({Body("OK|Vexhollow|1|600|xy|"), Body("OK")});
  EXPECT_EQ(online.SendScore("ABCD", 1234, ""), TSendOutcome::Sent);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0], "http://scores.test:8470/cgi/version.pl?version&prg=Vexhollow");
  EXPECT_EQ(MessageOf(asked_[1]), "type=0|name=ABCD|score=1234|key=K|p=xy|add=|z=0000");
  EXPECT_TRUE(boxes_.empty());
}

// "OK|a|b|c|d" has only four bars, so p stays empty even though d follows the last one.
TEST_F(SendScoreTest, AReplyWithFewerThanFiveBarsSendsAnEmptyP) {
  TOnline online = Make({Body("OK|a|b|c|d"), Body("OK")});
  EXPECT_EQ(online.SendScore("Bob", 99, "Chile"), TSendOutcome::Sent);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(MessageOf(asked_[1]), "type=0|name=Bob|score=99|key=K|p=|add=Chile|z=0000");
}

TEST_F(SendScoreTest, ASubmissionNotAnsweredOkTellsThePlayerWhatHappened) {
  struct Case {
    THttpReply reply;
    const char* box;
  };
  // Traced through the cases: 4xx gives "refused" and 5xx or an unconfirmed 200 gives "could not
  // store"; the text after "ERROR|" is shown when the body has it, otherwise the transport error
  // such as "HTTP status 403", and status 0 gives the connect message. Removing ESC, CR and LF
  // from "bad\x1b[2J\r\nthing" leaves "bad[2Jthing".
  const Case cases[] = {
      {{false, 403, "ERROR|wrong key", "HTTP status 403"}, "The score service refused the result: wrong key"},
      {{false, 400, "ERROR|the name is not 1 to 10 letters and digits", "HTTP status 400"},
       "The score service refused the result: the name is not 1 to 10 letters and digits"},
      {{false, 403, "<html>Forbidden</html>", "HTTP status 403"},
       "The score service refused the result: HTTP status 403"},
      {{false, 500, "ERROR|the service cannot answer now", "HTTP status 500"},
       "The score service could not store the result: the service cannot answer now"},
      {{false, 502, "", "HTTP status 502"}, "The score service could not store the result: HTTP status 502"},
      {Body("maybe"), "The score service could not store the result: it did not confirm it"},
      {Failure(0, "Timeout was reached"), "Can't connect to server!"},
      // What the service says reaches the box as printable text only.
      {{false, 403, "ERROR|bad\x1b[2J\r\nthing", "HTTP status 403"},
       "The score service refused the result: bad[2Jthing"},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    TOnline online = Make({Body("OK|1|2|3|p|"), c.reply});
    EXPECT_EQ(online.SendScore("Ann", 5000, "Peru"), TSendOutcome::Refused) << c.box;
    EXPECT_EQ(boxes_, std::vector<std::string>{c.box});
  }
}

TEST_F(SendScoreTest, AStoredResultIsFollowedByItsRecordingCompressedUnderItsValue) {
  // 5000 repeated bytes compress well, which lets the check below demand a body under 100 bytes.
  const std::string recording = "version 0.1\n" + std::string(5000, 'p') + "\nend 3\n";
  // The third reply answers the recording upload; a delivered 202 counts as Accepted. The upload
  // URL carries the p value 0a1b from the version check.
  TOnline online = Make({Body("OK|Vexhollow|1|600|0a1b|"), Body("OK"), {true, 202, "OK|checking", ""}});
  EXPECT_EQ(online.SendScore("Ann", 10, "", recording), TSendOutcome::Sent);
  EXPECT_EQ(online.LastRecording(), TRecordingOutcome::Accepted);
  ASSERT_EQ(asked_.size(), 3u);
  EXPECT_EQ(asked_[2], "POST http://scores.test:8470/cgi/replay?p=0a1b");
  std::string expanded, why;
  ASSERT_TRUE(InflateRecording(posted_, MaxRecordingExpanded, &expanded, &why)) << why;
  EXPECT_EQ(expanded, recording);
  EXPECT_LT(posted_.size(), 100u);
  EXPECT_TRUE(boxes_.empty());

  // Nothing is sent without a recording, nor for a result that was not stored.
  asked_.clear();
  EXPECT_EQ(Make({Body("OK|1|2|3|p|"), Body("OK")}).SendScore("Ann", 10, ""), TSendOutcome::Sent);
  EXPECT_EQ(Make({Body("OK|1|2|3|p|"), Failure(403, "HTTP status 403")}).SendScore("Ann", 10, "", recording),
            TSendOutcome::Refused);
  // Two requests for each of the two sends and no upload from either, making 4.
  EXPECT_EQ(asked_.size(), 4u);
}

// The result is stored whatever becomes of its recording: a service that does not check
// recordings says nothing alarming; any other failure is said in a box.
TEST_F(SendScoreTest, ARecordingThatDoesNotArriveCostsTheResultNothingButIsSaid) {
  struct Case {
    THttpReply reply;
    TRecordingOutcome outcome;
    const char* box;  // "" for none
  };
  const char* lead =
      "The result was stored, but the recording of the game did not reach the score service, so it "
      "stays unverified: ";
  // 404 and 405 mean the service has no recording check, so NotChecked and no box; any other
  // failure, a timeout included, is Failed with the lead text and a reason, "no answer" when
  // nothing came back.
  const Case cases[] = {
      {{false, 404, "ERROR|no such page", "HTTP status 404"}, TRecordingOutcome::NotChecked, ""},
      {{false, 405, "ERROR|only GET is served", "HTTP status 405"}, TRecordingOutcome::NotChecked, ""},
      {{false, 503, "ERROR|too many recordings are waiting", "HTTP status 503"},
       TRecordingOutcome::Failed,
       "too many recordings are waiting"},
      {{false, 413, "<html>", "HTTP status 413"}, TRecordingOutcome::Failed, "HTTP status 413"},
      {Failure(0, "Timeout was reached"), TRecordingOutcome::Failed, "no answer"},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    TOnline online = Make({Body("OK|1|2|3|p|"), Body("OK"), c.reply});
    EXPECT_EQ(online.SendScore("Ann", 10, "", "version 0.1\nend 0\n"), TSendOutcome::Sent);
    EXPECT_EQ(online.LastRecording(), c.outcome) << c.box;
    EXPECT_EQ(boxes_,
              *c.box ? std::vector<std::string>{lead + std::string(c.box)} : std::vector<std::string>{});
  }
}

TEST_F(SendScoreTest, AnyVersionCheckWithoutOkShowsTheBoxAndSendsNothing) {
  // A transport failure, a non-200 status, a lowercase "ok", another first word, an empty body and
  // binary bytes all count as no OK; the submission is never asked for.
  const THttpReply refusals[] = {
      Failure(0, "Connection refused"),
      Failure(0, "Timeout was reached"),
      Failure(503, "HTTP status 503"),
      Body("ok|a|b|c|d|e"),
      Body("NO|a|b|c|d|e"),
      Body(""),
      Body("\x89PNG\r\n\x1a\n garbage"),
  };
  for (const auto& reply : refusals) {
    asked_.clear();
    boxes_.clear();
    TOnline online = Make({reply, Body("OK")});
    EXPECT_EQ(online.SendScore("ABCD", 1234, ""), TSendOutcome::NotAccepted) << reply.Body << reply.Error;
    EXPECT_EQ(asked_.size(), 1u) << reply.Body << reply.Error;
    EXPECT_EQ(boxes_, std::vector<std::string>{"Can't connect to server!"});
  }
}

TEST_F(SendScoreTest, WebLinksOpenTheSiteAndTheTableOnTheServiceHostWhenItAnswers) {
  // Before opening, the service root is probed with Get; any HTTP answer counts, even 404, so both
  // targets open and the root is asked twice.
  TOnline online = Make({Body("<html>"), Failure(404, "HTTP status 404")});
  EXPECT_TRUE(online.GoServicePage(online.WebSite()));
  EXPECT_TRUE(online.GoServicePage(online.OnlineTable()));
  EXPECT_EQ(opened_,
            (std::vector<std::string>{"http://scores.test:8470/",
                                      "http://scores.test:8470/cgi/version.pl?prg=Vexhollow&show&type=0"}));
  EXPECT_EQ(online.LastOpened(), opened_.back());
  EXPECT_EQ(asked_, (std::vector<std::string>(2, "http://scores.test:8470/")));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SendScoreTest, AWebLinkToAServiceThatDoesNotAnswerShowsItsAddressInsteadOfADeadPage) {
  // A refused connection and a 502 both count as not answering here, unlike the 404 above.
  for (const THttpReply& reply : {Failure(0, "Connection refused"), Failure(502, "HTTP status 502")}) {
    boxes_.clear();
    TOnline online = Make({reply});
    EXPECT_FALSE(online.GoServicePage(online.OnlineTable()));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("http://scores.test:8470"), std::string::npos) << boxes_[0];
    EXPECT_NE(boxes_[0].find("Online.cfg"), std::string::npos) << boxes_[0];
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(online.LastOpened(), "");
  }
}

TEST_F(SendScoreTest, AnOpenThatFailsIsIgnored) {
  TOnlineHooks hooks;
  int calls = 0;
  hooks.Open = [&calls](const std::string&) {
    ++calls;
    return false;
  };
  // Default settings and an empty script; only the Open hook is exercised.
  TOnline online(TScoreSettings{}, std::make_unique<ScriptedHttp>(&asked_, std::deque<THttpReply>{}), hooks);
  online.GoWeb("http://127.0.0.1:8470/");
  // Open is called once even though it reports failure.
  EXPECT_EQ(calls, 1);
}

class PlayUrlTest : public SendScoreTest {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, giving each test a folder of its own.
    std::string pattern = ::testing::TempDir() + "vh_net_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "play.url").string();
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::filesystem::remove_all(folder_, ignored);
  }
  // Binary mode writes CR LF exactly as given.
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(PlayUrlTest, NothingIsOpenedWithoutTheFile) {
  TOnline online = Make({});
  EXPECT_FALSE(online.OpenPlayUrl(path_));
  // A directory at that path is treated like a missing file.
  std::filesystem::create_directory(path_);  // a folder of that name is not the shortcut
  EXPECT_FALSE(online.OpenPlayUrl(path_));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(PlayUrlTest, AShortcutOpensItsWebAddressAnythingElseTheFileItself) {
  // Traced through the cases: the key matches as URL or url, only http and https addresses without
  // spaces are taken, and an empty expected address means the file's own path is opened.
  const std::pair<std::string, std::string> cases[] = {
      {"[InternetShortcut]\r\nURL=http://example.org/play\r\n", "http://example.org/play"},
      {"[InternetShortcut]\nurl=https://example.org/\n", "https://example.org/"},
      // Only web addresses are taken from the file; anything else goes to the desktop as the
      // file it is.
      {"[InternetShortcut]\nURL=file:///etc/passwd\n", ""},
      {"[InternetShortcut]\nURL=http://example.org/a b\n", ""},
      {"just some text\n", ""},
      {"", ""},
  };
  for (const auto& [text, address] : cases) {
    opened_.clear();
    Write(text);
    TOnline online = Make({});
    EXPECT_TRUE(online.OpenPlayUrl(path_));
    EXPECT_EQ(opened_, std::vector<std::string>{address.empty() ? path_ : address}) << text;
  }
}

}  // namespace
}  // namespace vh

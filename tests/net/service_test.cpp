/*
 * Exercises the score service's request handling at three levels: ReadSubmission on encoded
 * messages, TScoreService::HandleScript on parameter lists with a test-controlled clock and an
 * in-memory SQLite store, and the full HTTP path through TRunningService driven by the game's
 * TOnline client. The version check hands out a one-time value P, which the client echoes inside
 * its submission message. The tests check that each P stores at most one result, expires after the
 * configured lifetime and is spent even by a refused key. Table page rendering is checked for
 * order, escaping and the check column, and a random loop changes one symbol at a time in a valid
 * message.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <thread>

#include "net/curl_http.h"
#include "net/online.h"
#include "net/score_protocol.h"
#include "net/scored/pages.h"
#include "net/scored/service.h"
#include "net/scored/sqlite_store.h"
#include "net/scored/submission.h"
#include "store/text_encoding.h"
#include "tests/net/loopback_server.h"
#include "tests/net/running_service.h"

namespace vh {
namespace {

using TParams = std::multimap<std::string, std::string>;
using namespace std::string_literals;

// Produces the form ReadSubmission takes and the game sends: the message is built as text, then
// passed through the game's text encoding.
std::string Encoded(const TScoreMessage& message) { return EncodeText(BuildScoreMessage(message)); }

TEST(ReadSubmissionTest, AWellFormedMessageIsReadBack) {
  const TScoreMessage message{"Player1", 4321, 'V', "0123456789abcdef01234567", "New Zealand"};
  std::string why;
  const auto read = ReadSubmission(Encoded(message), &why);
  ASSERT_TRUE(read.has_value()) << why;
  EXPECT_EQ(*read, message);
  // An 8-digit P and an empty country still pass, while a 3-digit P is refused below.
  EXPECT_TRUE(ReadSubmission(Encoded({"A", 0, 'V', "abcdef01", ""}), &why).has_value()) << why;
}

TEST(ReadSubmissionTest, ForgedAndMalformedMessagesAreRefused) {
  // Sixteen lower-case hexadecimal digits pass the P checks, so each case below differs from a
  // good message only in the way its label names.
  const std::string p = "0123456789abcdef";
  const std::string good = Encoded({"Ann", 10, 'V', p, "Peru"});
  struct Case {
    const char* what;
    std::string encoded;
  };
  // Besides single bad fields, the cases cover encoded text damaged by a replaced, dropped or
  // truncated symbol, a type or score the text parser refuses, and input past
  // MaxEncodedSubmission.
  const Case cases[] = {
      {"empty name", Encoded({"", 10, 'V', p, "Peru"})},
      {"name of 11", Encoded({"ABCDEFGHIJK", 10, 'V', p, "Peru"})},
      {"name with a space", Encoded({"An n", 10, 'V', p, "Peru"})},
      {"name with markup", Encoded({"<b>", 10, 'V', p, "Peru"})},
      {"name with a fill", Encoded({"Ann%%", 10, 'V', p, "Peru"})},
      {"name of 8-bit bytes", Encoded({"\xc3\xa9", 10, 'V', p, "Peru"})},
      {"country with markup", Encoded({"Ann", 10, 'V', p, "<script>"})},
      {"country of 21", Encoded({"Ann", 10, 'V', p, std::string(21, 'c')})},
      {"P too short", Encoded({"Ann", 10, 'V', "abc", "Peru"})},
      {"P not hexadecimal", Encoded({"Ann", 10, 'V', "0123456789ABCDEF", "Peru"})},
      {"P empty", Encoded({"Ann", 10, 'V', "", "Peru"})},
      {"not the encoding", good.substr(0, good.size() - 1) + "1"},
      {"lower case", "abcdefgh"},
      {"a group short", good.substr(0, good.size() - 8)},
      {"cut mid-group", good.substr(0, good.size() - 3)},
      {"type 1", EncodeText("type=1|name=Ann|score=10|key=V|p=0123456789abcdef|add=Peru|z=000")},
      {"score past 32 bits", EncodeText("type=0|name=Ann|score=4294967296|key=V|p=0123456789abcdef|add=|z=")},
      {"too long", std::string(MaxEncodedSubmission + 8, 'A')},
      {"empty", ""},
  };
  // A refusal must also explain itself in why, not only return an empty optional.
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ReadSubmission(c.encoded, &why).has_value()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

class ServiceTest : public ::testing::Test {
 protected:
  // ":memory:" gives each test its own empty SQLite database. Now reads now_ through this, so a
  // test moves the service's clock simply by changing the field.
  ServiceTest() : store_(":memory:") {
    options_.Now = [this] { return now_; };
    options_.LifetimeSeconds = 600;
  }
  // The service is made on first use, so options_ set in a test body before the first call are the
  // ones it is built with.
  TScoreService& Service() {
    if (!service_) service_ = std::make_unique<TScoreService>(store_, options_);
    return *service_;
  }
  // The one-time value of a fresh version check.
  std::string IssueP() {
    // HandleScript takes the query as a multimap, so a repeated parameter such as two prg entries
    // can be passed and refused.
    const TServiceReply reply = Service().HandleScript({{"version", ""}, {"prg", "Vexhollow"}});
    EXPECT_EQ(reply.Status, 200);
    EXPECT_TRUE(VersionReplyAccepted(reply.Body)) << reply.Body;
    // EchoValue takes the fifth "|"-separated field of the reply, which is where the service puts
    // P.
    return EchoValue(reply.Body);
  }
  TServiceReply Submit(const TScoreMessage& message) {
    return Service().HandleScript({{"hs", ""}, {"prg", "Vexhollow"}, {"inf", Encoded(message)}});
  }

  // service_ is declared after store_, so it is destroyed first and never outlives the store it
  // was given.
  SqliteScoreStore store_;
  TScoreServiceOptions options_;
  // With LifetimeSeconds at 600, adding 601 to this steps one second past the lifetime of any
  // value issued before.
  int64_t now_ = 1'700'000'000;
  std::unique_ptr<TScoreService> service_;
};

TEST_F(ServiceTest, TheVersionCheckHandsOutAFreshValueInTheFifthField) {
  const std::string first = IssueP();
  const std::string second = IssueP();
  EXPECT_TRUE(PermittedOneTimeValue(first)) << first;
  // Two checks in a row must hand out different values.
  EXPECT_NE(first, second);
}

TEST_F(ServiceTest, AResultIsStoredOnceAndReplaysAreRefused) {
  const TScoreMessage message{"Ann", 2500, DefaultScoreKey, IssueP(), "Peru"};
  // The first submission with a fresh P is stored; sending the identical message again must fail
  // on the spent P.
  EXPECT_EQ(Submit(message).Status, 200);
  const TServiceReply replay = Submit(message);
  EXPECT_EQ(replay.Status, 403);
  EXPECT_EQ(replay.Body, "ERROR|one-time value already used");
  const auto rows = store_.ListTable(0, 10);
  ASSERT_EQ(rows.size(), 1u);
  // The stored row carries the service clock's time at submission, now_.
  EXPECT_EQ(rows[0], (TScoreRow{0, "Ann", 2500, "Peru", now_}));
}

TEST_F(ServiceTest, ForgedValuesWrongKeysAndLateSubmissionsStoreNothing) {
  // A well-formed P that this service never issued is refused.
  EXPECT_EQ(Submit({"Ann", 1, DefaultScoreKey, "0123456789abcdef01234567", ""}).Status, 403);  // never issued
  // A wrong key spends the value: the right key cannot follow on it.
  const std::string tried = IssueP();
  const TServiceReply wrong = Submit({"Ann", 1, 'X', tried, ""});
  EXPECT_EQ(wrong.Status, 403);
  EXPECT_EQ(wrong.Body, "ERROR|wrong key");
  EXPECT_EQ(Submit({"Ann", 1, DefaultScoreKey, tried, ""}).Body, "ERROR|one-time value already used");
  const std::string late = IssueP();
  now_ += 601;
  EXPECT_EQ(Submit({"Ann", 1, DefaultScoreKey, late, ""}).Body, "ERROR|one-time value expired");
  // None of the refused submissions left a row behind.
  EXPECT_TRUE(store_.ListTable(0, 10).empty());
}

TEST_F(ServiceTest, RequestsThatAreNotTheGamesAreRefused) {
  // Each set breaks one rule: no or wrong program, a repeated parameter, two actions at once, a
  // missing message or table type, an unsupported table type, or no action at all.
  const TParams refused[] = {
      {},
      {{"version", ""}},  // no program
      {{"version", ""}, {"prg", "Other"}},
      {{"version", ""}, {"prg", "Vexhollow"}, {"prg", "Vexhollow"}},  // the program twice
      {{"version", ""}, {"hs", ""}, {"prg", "Vexhollow"}},            // two requests at once
      {{"hs", ""}, {"prg", "Vexhollow"}},                             // no message
      {{"hs", ""}, {"prg", "Vexhollow"}, {"inf", "AAAAAAAA"}, {"inf", "AAAAAAAA"}},
      {{"show", ""}, {"prg", "Vexhollow"}},  // no table type
      {{"show", ""}, {"prg", "Vexhollow"}, {"type", "1"}},
      {{"prg", "Vexhollow"}},
  };
  for (const auto& params : refused) {
    const TServiceReply reply = Service().HandleScript(params);
    // Only the error status range and the "ERROR|" prefix are checked, not which reason was given.
    EXPECT_GE(reply.Status, 400);
    EXPECT_EQ(reply.Body.rfind("ERROR|", 0), 0u) << reply.Body;
  }
  EXPECT_TRUE(store_.ListTable(0, 10).empty());
}

TEST(TablePageTest, RowsInOrderWithCountryAndEverythingEscaped) {
  // Times are seconds from the epoch: 0 shows as 1970-01-01 and 86400, one day later, as
  // 1970-01-02.
  const std::string page =
      RenderTablePage({{1, {0, "Top", 900, "Chile", 0}}, {2, {0, "<b>x</b>", 5, "A&B \"q\" 'r'", 86400}}});
  const auto top = page.find("<td>Top</td><td class=\"n\">900</td><td>Chile</td><td>1970-01-01</td>");
  const auto second = page.find(
      "<td>&lt;b&gt;x&lt;/b&gt;</td><td class=\"n\">5</td><td>A&amp;B &quot;q&quot; &#39;r&#39;</td><td>1970-01-02</td>");
  ASSERT_NE(top, std::string::npos) << page;
  ASSERT_NE(second, std::string::npos) << page;
  EXPECT_LT(top, second);
  // No raw "<b>" anywhere on the page shows the name was escaped, not copied.
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  // An empty list renders a placeholder text instead of an empty table.
  EXPECT_NE(RenderTablePage({}).find("No results yet"), std::string::npos);
  // A service without checks says nothing of them.
  EXPECT_EQ(page.find("verified"), std::string::npos);
}

TEST(TablePageTest, AVerifiedRowLinksToItsRecordingAndOthersSayHowTheirCheckWent) {
  const std::vector<TListedRow> rows = {{7, {0, "Ann", 900, "", 0}, "verified"},
                                        {8, {0, "Bob", 800, "", 0}, "failed (the game scored 40, not <800>)"},
                                        {9, {0, "Cy", 700, "", 0}, "unverified"}};
  // The second flag turns on the check column. The first flag selects which of the two tables the
  // page is, and the page links to the other one, as the two link checks below show.
  const std::string page = RenderTablePage(rows, false, true);
  EXPECT_NE(page.find("verified (<a href=\"/cgi/replay?id=7\">recording</a>)"), std::string::npos) << page;
  EXPECT_NE(page.find("<td class=\"f\">failed (the game scored 40, not &lt;800&gt;)</td>"), std::string::npos)
      << page;
  EXPECT_NE(page.find("<td>unverified</td>"), std::string::npos) << page;
  // Only a verified row links to its recording.
  EXPECT_EQ(page.find("replay?id=8"), std::string::npos);
  EXPECT_EQ(page.find("replay?id=9"), std::string::npos);
  // Each table links to the other.
  EXPECT_NE(page.find("href=\"/cgi/version.pl?prg=Vexhollow&amp;show&amp;type=0&amp;verified\""),
            std::string::npos);
  EXPECT_NE(
      RenderTablePage({}, true, true).find("href=\"/cgi/version.pl?prg=Vexhollow&amp;show&amp;type=0\""),
      std::string::npos);
}

TEST(ServiceOverHttpTest, TheGamesSendScoreStoresTheRowAndTheTablePageShowsIt) {
  SqliteScoreStore store(":memory:");
  // Default options; TRunningService forces port 0, so the service listens on a free loopback
  // port.
  test::TRunningService running(store, TScoreServiceOptions{});

  TScoreSettings settings;
  settings.Service = running.Address();
  std::vector<std::string> boxes;
  TOnlineHooks hooks;
  hooks.ShowMessage = [&boxes](const std::string& text) { boxes.push_back(text); };
  TOnline online(settings, nullptr, hooks);
  EXPECT_EQ(online.SendScore("Ann", 2700, "Peru"), TSendOutcome::Sent);
  EXPECT_EQ(online.SendScore("Bob", 3100, ""), TSendOutcome::Sent);
  // No message box text means both sends went through without the client reporting anything.
  EXPECT_TRUE(boxes.empty());

  auto http = MakeCurlHttpClient(ScoreHttpOptions(settings));
  const THttpReply page = http->Get(online.OnlineTable());
  ASSERT_TRUE(page.Ok) << page.Error;
  const auto bob = page.Body.find("<td>Bob</td><td class=\"n\">3100</td><td></td>");
  const auto ann = page.Body.find("<td>Ann</td><td class=\"n\">2700</td><td>Peru</td>");
  ASSERT_NE(bob, std::string::npos) << page.Body;
  ASSERT_NE(ann, std::string::npos) << page.Body;
  // Bob, with 3100, is listed above Ann, with 2700, although Ann was sent first: the table runs
  // from the highest score down.
  EXPECT_LT(bob, ann);

  const THttpReply home = http->Get(online.WebSite());
  ASSERT_TRUE(home.Ok) << home.Error;
  EXPECT_NE(home.Body.find("Vexhollow"), std::string::npos);
  // An unknown path must not give a successful reply.
  EXPECT_FALSE(http->Get(running.Address() + "/no/such/page").Ok);
}

// Six threads of 15 games each make 90 submissions, each thread through its own TOnline and each
// send with its own version check.
TEST(ServiceOverHttpTest, PlayersSendingAtOnceAreAllStoredOnce) {
  SqliteScoreStore store(":memory:");
  test::TRunningService running(store, TScoreServiceOptions{});
  constexpr int Players = 6;
  constexpr int Games = 15;
  std::vector<std::thread> players;
  std::atomic<int> sent{0};
  for (int p = 0; p < Players; ++p) {
    players.emplace_back([&, p] {
      TScoreSettings settings;
      settings.Service = running.Address();
      TOnline online(settings, nullptr, {});
      for (int g = 0; g < Games; ++g)
        if (online.SendScore("P" + std::to_string(p), p * 1000 + g, "") == TSendOutcome::Sent) ++sent;
    });
  }
  for (auto& player : players) player.join();
  EXPECT_EQ(sent, Players * Games);
  const auto rows = store.ListTable(0, 1000);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(Players * Games));
  std::set<std::pair<std::string, int32_t>> distinct;
  for (const auto& row : rows) distinct.insert({row.Name, row.Score});
  // As many distinct name and score pairs as rows means no submission was stored twice.
  EXPECT_EQ(distinct.size(), rows.size());
}

TEST(ServiceOverHttpTest, RawGarbageIsRefusedAndTheServiceGoesOnServing) {
  SqliteScoreStore store(":memory:");
  TScoreServiceOptions options;
  // The request whose head never ends, and the empty one, rely on this to be closed within a
  // second.
  options.IdleSeconds = 1;  // each exchange ends when the service closes the connection
  test::TRunningService running(store, options);
  // The port is the text after the last colon of the address.
  const int port = std::stoi(running.Address().substr(running.Address().rfind(':') + 1));
  const std::string script = "/cgi/version.pl?";
  // In order: bytes that are not HTTP, control bytes in inf, a 20000-character inf, a repeated
  // inf, a NUL in the table type, a 100000-byte body declared but not sent, a 100000-byte header,
  // a head without its blank line, and nothing at all.
  const std::string requests[] = {
      "\x00\xff\x16\x03\x01 not http at all\r\n\r\n"s,
      "GET " + script + "hs&prg=Vexhollow&inf=%00%FF%0D%0A HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET " + script + "hs&prg=Vexhollow&inf=" + std::string(20000, 'A') + " HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET " + script + "hs&prg=Vexhollow&inf=AAAAAAAA&inf=BBBBBBBB HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET " + script + "show&prg=Vexhollow&type=0%00 HTTP/1.1\r\nHost: x\r\n\r\n",
      "POST " + script + "version&prg=Vexhollow HTTP/1.1\r\nContent-Length: 100000\r\n\r\nabc",
      "GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(100000, 'h') + "\r\n\r\n",
      "GET " + script + "version&prg=Vexhollow HTTP/1.1\r\nHost: x\r\n",  // head never ends
      "",
  };
  for (const auto& request : requests) {
    const std::string reply = test::RawExchange(port, request);
    // Only the absence of a 200 status is required; an error reply or a closed connection both
    // pass.
    EXPECT_EQ(reply.find("HTTP/1.1 200"), std::string::npos)
        << request.substr(0, 60) << " -> " << reply.substr(0, 60);
  }
  EXPECT_TRUE(store.ListTable(0, 10).empty());

  TScoreSettings settings;
  settings.Service = running.Address();
  TOnline online(settings, nullptr, {});
  // After all the garbage, an ordinary send must still be stored, and as the only row.
  EXPECT_EQ(online.SendScore("Ann", 1, ""), TSendOutcome::Sent);
  EXPECT_EQ(store.ListTable(0, 10).size(), 1u);
}

TEST(ReadSubmissionTest, AMessageWithOneSymbolChangedIsRefusedOrReadAsExactlyWhatItSays) {
  const std::string valid = Encoded({"Player7", 123456, 'V', "0123456789abcdef01234567", "Chile"});
  // A fixed seed makes the 5000 changes the same on every run.
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> where(0, valid.size() - 1);
  // Indexes into SymbolAlphabet. The drawn symbol may equal the one it replaces, and the unchanged
  // message must then be accepted.
  std::uniform_int_distribution<int> symbol(0, 31);
  int accepted = 0, refused = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string changed = valid;
    changed[where(random)] = SymbolAlphabet[symbol(random)];
    const auto message = ReadSubmission(changed, nullptr);
    if (!message) {
      ++refused;
      continue;
    }
    ++accepted;
    // An accepted change must encode back to exactly the changed text, so no change is read as a
    // message other than the one it spells.
    ASSERT_EQ(EncodeText(BuildScoreMessage(*message)), changed);
  }
  // Both kinds occur: a changed digit or letter is still a message, a changed label is not.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace vh

// The game's real client (libcurl, loaded on first use) against servers on loopback that misbehave: whatever
// they do, SendScore ends within its timeouts with the box or a sent result, and never crashes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "net/curl_http.h"
#include "net/online.h"
#include "tests/net/loopback_server.h"

namespace vh {
namespace {

using test::TLoopbackServer;
using namespace std::string_literals;
using TClock = std::chrono::steady_clock;

// The timeouts are kept short so that every misbehaving case ends quickly. The checks below allow
// TotalTimeoutMs plus 1500 ms for loopback setup and server teardown.
constexpr long ConnectTimeoutMs = 500;
constexpr long TotalTimeoutMs = 1000;

// Builds a whole HTTP/1.1 reply with Content-Length taken from the body and Connection: close. Any
// extra header lines go before the blank line that ends the head; for example, Reply("OK") gives a
// head with "Content-Length: 2", then an empty line, then "OK".
std::string Reply(const std::string& body, const std::string& status = "200 OK",
                  const std::string& extra = "") {
  return "HTTP/1.1 " + status +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// Waits until the server is being torn down, a little at a time.
void WaitForStop(const std::function<bool()>& stopping) {
  while (!stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

class MisbehavingServerTest : public ::testing::Test {
 protected:
  TOnline Make(const std::string& service) {
    TScoreSettings settings;
    settings.Service = service;
    settings.ConnectTimeoutMs = ConnectTimeoutMs;
    settings.TotalTimeoutMs = TotalTimeoutMs;
    TOnlineHooks hooks;
    // Each message box text is collected in boxes_, so a test can check that exactly one box, with
    // exactly this text, was shown.
    hooks.ShowMessage = [this](const std::string& text) { boxes_.push_back(text); };
    return TOnline(settings, nullptr, hooks);
  }
  // SendScore against `service`; returns how long it took.
  TClock::duration Send(const std::string& service, TSendOutcome expected) {
    TOnline online = Make(service);
    const auto start = TClock::now();
    // The timed span covers the whole SendScore call: the version check, the submission if it
    // happens, and all waiting on the server.
    EXPECT_EQ(online.SendScore("ABCD", 1234, "Chile"), expected);
    return TClock::now() - start;
  }

  std::vector<std::string> boxes_;
};

TEST_F(MisbehavingServerTest, EveryBrokenVersionCheckShowsTheBoxWithinTheTimeout) {
  struct Case {
    const char* name;
    TLoopbackServer::TBehaviour behaviour;
  };
  // Each case breaks the first request, the version check, in its own way. Every case must give
  // NotAccepted, the single "Can't connect" box and just one connection.
  const Case cases[] = {
      {"silent",
       [](int s, const auto& stopping) {
         // The server reads the request and then never answers, so only the client's total timeout
         // can end the call.
         TLoopbackServer::ReadRequest(s);
         WaitForStop(stopping);
       }},
      {"not OK",
       [](int s, const auto&) {
         TLoopbackServer::ReadRequest(s);
         // The status is fine, but the body starts with "NO" instead of "OK".
         TLoopbackServer::WriteAll(s, Reply("NO|a|b|c|d|e"));
       }},
      {"lower-case ok",
       [](int s, const auto&) {
         TLoopbackServer::ReadRequest(s);
         // A lower-case "ok" is not taken as acceptance.
         TLoopbackServer::WriteAll(s, Reply("ok|a|b|c|d|e"));
       }},
      {"HTTP error with an OK body",
       [](int s, const auto&) {
         TLoopbackServer::ReadRequest(s);
         // The body reads OK but the status is 500, so the status must count as well as the body.
         TLoopbackServer::WriteAll(s, Reply("OK|a|b|c|d|e", "500 Internal Server Error"));
       }},
      {"garbage",
       [](int s, const auto&) {
         TLoopbackServer::ReadRequest(s);
         // There is no status line at all: bytes that don't parse as HTTP.
         TLoopbackServer::WriteAll(s, "\x00\xff\xfe garbage\r\n\r\nOK|a|b|c|d|"s);
       }},
      {"endless",
       [](int s, const auto& stopping) {
         TLoopbackServer::ReadRequest(s);
         // There is no Content-Length, and 16 KiB chunks follow until a write fails or the server
         // stops. The body has no end, so only a size limit or the total timeout can end the read.
         TLoopbackServer::WriteAll(s, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nOK|a|b|c|d|");
         const std::string chunk(16 * 1024, 'x');
         while (!stopping() && TLoopbackServer::WriteAll(s, chunk)) {
         }
       }},
      {"endless head",
       [](int s, const auto& stopping) {
         TLoopbackServer::ReadRequest(s);
         // The head never ends: filler header lines are sent one after another, and the blank line
         // never comes.
         TLoopbackServer::WriteAll(s, "HTTP/1.1 200 OK\r\n");
         const std::string header = "X-Filler: " + std::string(1000, 'y') + "\r\n";
         while (!stopping() && TLoopbackServer::WriteAll(s, header)) {
         }
       }},
      {"cut off",
       [](int s, const auto&) {
         TLoopbackServer::ReadRequest(s);
         // The reply promises 100 bytes of body, sends only 12, then the connection closes.
         TLoopbackServer::WriteAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nOK|a|b|c|d|");
       }},
      {"slow drip",
       [](int s, const auto& stopping) {
         TLoopbackServer::ReadRequest(s);
         // One byte arrives every 50 ms, so data keeps flowing and only a limit on total time can
         // end the transfer.
         TLoopbackServer::WriteAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nOK|");
         while (!stopping() && TLoopbackServer::WriteAll(s, "a"))
           std::this_thread::sleep_for(std::chrono::milliseconds(50));
       }},
      {"hangs up at once", [](int, const auto&) {}},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    TLoopbackServer server(c.behaviour);
    const auto took = Send(server.Address(), TSendOutcome::NotAccepted);
    EXPECT_EQ(boxes_, std::vector<std::string>{"Can't connect to server!"}) << c.name;
    // A single connection shows that the submission was never tried after the failed version
    // check.
    EXPECT_EQ(server.Connections(), 1) << c.name << ": the submission must not follow";
    EXPECT_LT(took, std::chrono::milliseconds(TotalTimeoutMs + 1500)) << c.name;
  }
}

TEST_F(MisbehavingServerTest, ARefusedConnectionShowsTheBoxAtOnce) {
  // The address is the port from test::ClosedPort, which is expected to refuse at once. The call
  // must finish well under the total timeout, not wait it out.
  const auto took = Send("http://127.0.0.1:" + std::to_string(test::ClosedPort()), TSendOutcome::NotAccepted);
  EXPECT_EQ(boxes_, std::vector<std::string>{"Can't connect to server!"});
  EXPECT_LT(took, std::chrono::milliseconds(TotalTimeoutMs));
}

// Here the version check succeeds and only the second request, the submission, is broken. Each
// case ends Refused, with the box its status or silence calls for.
TEST_F(MisbehavingServerTest, ASubmissionRefusedFailedOrUnansweredShowsWhatHappenedWithinTheTimeout) {
  struct Case {
    const char* name;
    std::function<void(int socket, const std::function<bool()>& stopping)> submission;
    const char* box;
  };
  const Case cases[] = {
      {"400",
       [](int s, const auto&) {
         TLoopbackServer::WriteAll(s, Reply("ERROR|the message is too long", "400 Bad Request"));
       },
       "The score service refused the result: the message is too long"},
      {"403",
       [](int s, const auto&) { TLoopbackServer::WriteAll(s, Reply("ERROR|wrong key", "403 Forbidden")); },
       "The score service refused the result: wrong key"},
      {"500",
       [](int s, const auto&) {
         TLoopbackServer::WriteAll(s, Reply("ERROR|disk full", "500 Internal Server Error"));
       },
       "The score service could not store the result: disk full"},
      {"nothing", [](int, const auto& stopping) { WaitForStop(stopping); }, "Can't connect to server!"},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    std::atomic<int> requests{0};
    TLoopbackServer server([&](int s, const auto& stopping) {
      TLoopbackServer::ReadRequest(s);
      // The post-increment hands the OK version reply to exactly the first connection; every later
      // one gets the case's submission behaviour. The counter is atomic because the handler runs
      // on the server's side.
      if (requests++ == 0)
        TLoopbackServer::WriteAll(s, Reply("OK|a|b|c|p|"));
      else
        c.submission(s, stopping);
    });
    const auto took = Send(server.Address(), TSendOutcome::Refused);
    EXPECT_EQ(boxes_, std::vector<std::string>{c.box}) << c.name;
    // Two requests means the version check and then the submission, no more.
    EXPECT_EQ(requests, 2) << c.name;
    EXPECT_LT(took, std::chrono::milliseconds(TotalTimeoutMs + 1500)) << c.name;
  }
}

// The first reply sets a cookie, and the second request must send it back. Requests are stored
// under a mutex because the handler runs apart from the test thread.
TEST_F(MisbehavingServerTest, BothRequestsCarryTheProtocolsHeadersAndTheCookieOfTheFirst) {
  std::mutex mutex;
  std::vector<std::string> requests;
  TLoopbackServer server([&](int s, const auto&) {
    std::string request = TLoopbackServer::ReadRequest(s);
    bool first = false;
    {
      std::lock_guard lock(mutex);
      requests.push_back(request);
      first = requests.size() == 1;
    }
    TLoopbackServer::WriteAll(
        s, first ? Reply("OK|a|b|c|pp|", "200 OK", "Set-Cookie: visit=42; Path=/\r\n") : Reply("OK"));
  });
  Send(server.Address(), TSendOutcome::Sent);
  std::lock_guard lock(mutex);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")),
            "GET /cgi/version.pl?version&prg=Vexhollow HTTP/1.1");
  // Using rfind with position 0 is a starts-with test: the query must begin this way, and the inf
  // value after it is left unchecked.
  EXPECT_EQ(requests[1].rfind("GET /cgi/version.pl?hs&prg=Vexhollow&inf=", 0), 0u) << requests[1];
  for (const auto& request : requests) {
    EXPECT_NE(request.find("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"), std::string::npos)
        << request;
    EXPECT_NE(request.find("\r\nAccept: text/html, */*\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("\r\nContent-Type: text/html\r\n"), std::string::npos) << request;
  }
  // The first request goes out before any cookie exists, so it must carry none.
  EXPECT_EQ(requests[0].find("Cookie:"), std::string::npos);
  EXPECT_NE(requests[1].find("\r\nCookie: visit=42\r\n"), std::string::npos) << requests[1];
}

// The reply limit is inclusive: a 3000-byte body passes at MaxReplyBytes 3000. At 2999 the call
// fails with an empty Body and a non-empty Error.
TEST(CurlHttpClientTest, ARepliedBodyWithinTheLimitIsReadWholeAndALongerOneFails) {
  const std::string body(3000, 'b');
  TLoopbackServer server([&body](int s, const auto&) {
    TLoopbackServer::ReadRequest(s);
    TLoopbackServer::WriteAll(s, Reply(body));
  });
  THttpOptions options;
  options.MaxReplyBytes = 3000;
  THttpReply fits = MakeCurlHttpClient(options)->Get(server.Address() + "/");
  EXPECT_TRUE(fits.Ok) << fits.Error;
  EXPECT_EQ(fits.Body, body);

  options.MaxReplyBytes = 2999;
  THttpReply tooLong = MakeCurlHttpClient(options)->Get(server.Address() + "/");
  EXPECT_FALSE(tooLong.Ok);
  EXPECT_TRUE(tooLong.Body.empty());
  EXPECT_FALSE(tooLong.Error.empty());
}

// Whether the process has a library whose file name contains `name` mapped.
bool Mapped(const std::string& name) {
  // Each line of /proc/self/maps describes one mapping and ends with the mapped file's path, so a
  // plain substring match finds a loaded library.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

TEST(CurlHttpClientTest, LibcurlIsLoadedByTheFirstClientAndNotAtStart) {
  // A fresh process, as the game's start: this one may have made clients already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool before = Mapped("libcurl");
        THttpReply refused = MakeCurlHttpClient(THttpOptions{})
                                 ->Get("http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/");
        std::exit(!before && Mapped("libcurl") && !refused.Ok && refused.Status == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(CurlHttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
  THttpOptions options;
  auto client = MakeCurlHttpClient(options);
  // Non-HTTP schemes and a string that is not a URL must each fail with an error text, never be
  // fetched.
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "not a url"}) {
    THttpReply reply = client->Get(url);
    EXPECT_FALSE(reply.Ok) << url;
    EXPECT_FALSE(reply.Error.empty()) << url;
  }
}

}  // namespace
}  // namespace vh

// The service alone on the open internet: clients that trickle, idle, never end their request
// head or open too many connections cannot keep others from being answered, cannot grow it
// without bound and cannot hold up its stop. Short versions of the attacks that
// net/scored/scripts/measure-attacks measures at full size.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/curl_http.h"
#include "net/online.h"
#include "net/scored/sqlite_store.h"
#include "tests/net/loopback_server.h"
#include "tests/net/running_service.h"

namespace vh {
namespace {

using TClock = std::chrono::steady_clock;

// Open sockets, closed with the object.
struct TSockets {
  std::vector<int> fds;
  ~TSockets() {
    for (int fd : fds) ::close(fd);
  }
};

class HostileClientTest : public ::testing::Test {
 protected:
  HostileClientTest() : store_(":memory:") {
    options_.RequestDeadlineMs = 1000;
    options_.IdleSeconds = 1;
  }
  void Start() {
    running_ = std::make_unique<test::TRunningService>(store_, options_);
    port_ = std::stoi(running_->Address().substr(running_->Address().rfind(':') + 1));
  }
  // How long the game's whole send takes now (it must succeed).
  TClock::duration TimedSend() {
    TScoreSettings settings;
    settings.Service = running_->Address();
    TOnline online(settings, nullptr, {});
    const auto start = TClock::now();
    EXPECT_EQ(online.SendScore("Ann", 100, ""), TSendOutcome::Sent);
    return TClock::now() - start;
  }
  // `count` connections, `perAddress` from each of 127.0.1.x; each has sent `bytes`.
  TSockets Connect(int count, int perAddress, const std::string& bytes) {
    TSockets sockets;
    for (int i = 0; i < count; ++i) {
      const int fd = test::ConnectFrom("127.0.1." + std::to_string(1 + i / perAddress), port_);
      EXPECT_GE(fd, 0);
      if (fd < 0) break;
      if (!bytes.empty()) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      sockets.fds.push_back(fd);
    }
    return sockets;
  }

  // How many of `sockets` the service closes within `ms` (all watched at once).
  static int ClosedWithin(const TSockets& sockets, int ms) {
    std::vector<std::thread> watchers;
    std::atomic<int> closed{0};
    for (int fd : sockets.fds)
      watchers.emplace_back([fd, ms, &closed] { closed += test::ClosedWithin(fd, ms); });
    for (auto& watcher : watchers) watcher.join();
    return closed;
  }

  SqliteScoreStore store_;
  TScoreServiceOptions options_;
  std::unique_ptr<test::TRunningService> running_;
  int port_ = 0;
};

// Before, each open connection held one of 8 threads, so 8 such clients stopped the service.
TEST_F(HostileClientTest, SlowAndIdleClientsDoNotKeepOthersWaiting) {
  Start();
  TSockets slow = Connect(64, 8, "GET /cgi/version.pl?version&prg=Vexhollow HTTP/1.1\r\nHo");
  TSockets idle = Connect(300, 30, "");
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(TimedSend(), std::chrono::milliseconds(1500));
    for (int fd : slow.fds) ::send(fd, "s", 1, MSG_NOSIGNAL);  // a byte now and then
  }
}

TEST_F(HostileClientTest, ARequestStillIncompleteAtItsDeadlineIsCutOffHoweverSteadilyItTrickles) {
  Start();
  TSockets trickler = Connect(1, 1, "GET / HTTP/1.1\r\n");
  const auto start = TClock::now();
  bool closed = false;
  while (!closed && TClock::now() - start < std::chrono::seconds(5)) {
    ::send(trickler.fds[0], "X", 1, MSG_NOSIGNAL);  // far more often than the idle timeout
    closed = test::ClosedWithin(trickler.fds[0], 200);
  }
  EXPECT_TRUE(closed);
  EXPECT_LT(TClock::now() - start, std::chrono::milliseconds(options_.RequestDeadlineMs + 1500));
}

TEST_F(HostileClientTest, AnEndlessRequestHeadIsRefusedAfterTheCapNotRead) {
  Start();
  for (const std::string& line :
       {std::string("X-Filler: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n"), std::string("A:b\r\n")}) {
    TSockets endless = Connect(1, 1, "GET / HTTP/1.1\r\nHost: x\r\n");
    std::string chunk;
    while (chunk.size() < 4096) chunk += line;
    std::size_t sent = 0;
    while (sent < 4 * 1024 * 1024) {
      const ssize_t n = ::send(endless.fds[0], chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN) break;  // the service has closed the connection
      if (n < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (n > 0) sent += static_cast<std::size_t>(n);
    }
    EXPECT_LT(sent, 4u * 1024 * 1024)
        << "the service read a 4 MiB head of \"" << line.substr(0, 8) << "...\"";
  }
  EXPECT_LT(TimedSend(), std::chrono::milliseconds(1500));
}

TEST_F(HostileClientTest, ConnectionsAreCappedPerAddressAndInAll) {
  options_.MaxConnectionsPerAddress = 4;
  options_.MaxConnections = 12;
  options_.IdleSeconds = 60;  // so that only the caps close connections here
  options_.RequestDeadlineMs = 60000;
  Start();
  TSockets many = Connect(6, 6, "");
  EXPECT_EQ(ClosedWithin(many, 1000), 2) << "of 6 connections from one address, 4 may stay";
  TSockets more = Connect(10, 2, "");  // 5 more addresses, within their own caps
  EXPECT_EQ(ClosedWithin(more, 1000), 2) << "12 in all";
}

TEST_F(HostileClientTest, StopEndsAtOnceWhateverClientsAreDoing) {
  options_.RequestDeadlineMs = 60000;
  options_.IdleSeconds = 60;
  Start();
  TSockets slow = Connect(40, 8, "GET / HTTP/1.1\r\nHo");
  TSockets idle = Connect(40, 8, "");
  const auto start = TClock::now();
  running_.reset();
  EXPECT_LT(TClock::now() - start, std::chrono::seconds(2));
  for (int fd : slow.fds) EXPECT_TRUE(test::ClosedWithin(fd, 100));
}

TEST_F(HostileClientTest, ASecondServiceOnTheSamePortIsRefused) {
  Start();
  TScoreServiceOptions again = options_;
  again.Port = port_;
  TScoreService second(store_, again);
  try {
    second.Bind();
    ADD_FAILURE() << "two services listen on port " << port_;
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(std::to_string(port_)), std::string::npos) << error.what();
  }
  EXPECT_LT(TimedSend(), std::chrono::milliseconds(1500));
}

}  // namespace
}  // namespace vh

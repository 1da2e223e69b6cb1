// A TCP server on 127.0.0.1 that treats each connection with a behaviour of the test's choice
// (answer, stay silent, send garbage, never stop sending, hang up half-way), for testing the
// client against servers that misbehave. One connection at a time, on a thread of its own.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace vh::test {

class TLoopbackServer {
 public:
  // Runs `behaviour` for each accepted connection; the socket is closed after it returns.
  // `stopping()` turns true when the server is being destroyed: long behaviours poll it.
  using TBehaviour = std::function<void(int socket, const std::function<bool()>& stopping)>;
  explicit TLoopbackServer(TBehaviour behaviour);
  ~TLoopbackServer();
  TLoopbackServer(const TLoopbackServer&) = delete;
  TLoopbackServer& operator=(const TLoopbackServer&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Connections() const { return connections_; }

  // Reads the request head (up to the empty line, or 64 KiB, or 2 s of silence).
  static std::string ReadRequest(int socket);
  // Writes all of `bytes`; false when the peer has gone.
  static bool WriteAll(int socket, const std::string& bytes);

 private:
  void Run();
  TBehaviour behaviour_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (connections are refused).
int ClosedPort();

// Connects to 127.0.0.1:port, sends `bytes` as they are, and returns what comes back until the
// peer closes (or 3 s of silence, or 1 MiB). Empty when the connection failed.
std::string RawExchange(int port, const std::string& bytes);

// A connection to 127.0.0.1:port from the loopback address `source` (any of 127.0.0.0/8, so
// one test can be many client addresses); -1 when it failed.
int ConnectFrom(const std::string& source, int port);

// True when the peer closes `socket` (or resets it) within `ms`; what it sends is read and
// dropped meanwhile.
bool ClosedWithin(int socket, int ms);

}  // namespace vh::test

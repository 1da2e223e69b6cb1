#include "tests/net/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace vh::test {

namespace {

// Port 0 lets the kernel pick a free port, and the backlog is 16. On any failure the socket is
// closed before the throw; with `listen` false it stays bound but refuses connections.
int BoundSocket(bool listen) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (listen && ::listen(fd, 16) != 0)) {
    ::close(fd);
    throw std::runtime_error("bind/listen on 127.0.0.1");
  }
  return fd;
}

// Reads back the port the kernel chose at bind time and converts it from network byte order.
int PortOf(int fd) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

}  // namespace

TLoopbackServer::TLoopbackServer(TBehaviour behaviour) : behaviour_(std::move(behaviour)) {
  listener_ = BoundSocket(true);
  port_ = PortOf(listener_);
  // Started last, because Run reads listener_ as soon as the thread exists.
  thread_ = std::thread([this] { Run(); });
}

TLoopbackServer::~TLoopbackServer() {
  // Run sees the flag within one 20 ms poll, or as soon as the current behaviour returns, so a
  // behaviour that never checks stopping() keeps the join waiting.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

void TLoopbackServer::Run() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The short timeout bounds how long a stop waits when no client connects; a timeout or poll
    // error just loops.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // Counted before the behaviour runs, so Connections() includes a connection still being
    // served.
    ++connections_;
    behaviour_(connection, [this] { return stopping_.load(); });
    ::close(connection);
  }
}

std::string TLoopbackServer::ReadRequest(int socket) {
  std::string request;
  char buffer[4096];
  // Stops at the blank line that ends the head, at 64 KiB, or on 2 s of silence, end of stream or
  // error; whatever arrived is returned, including any bytes past the head.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 64 * 1024) {
    pollfd waiting{socket, POLLIN, 0};
    if (::poll(&waiting, 1, 2000) <= 0) break;
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  return request;
}

bool TLoopbackServer::WriteAll(int socket, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    // With MSG_NOSIGNAL a peer that has gone gives an error here instead of SIGPIPE; zero bytes
    // also counts as gone.
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// The socket is made on the first call and kept for the life of the process, so every call returns
// the same port.
int ClosedPort() {
  // Bound but never listening: the kernel refuses connections to it while we hold it, and
  // nobody else can take it in between.
  static const int holder = BoundSocket(false);
  return PortOf(holder);
}

std::string RawExchange(int port, const std::string& bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {};
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  std::string reply;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    TLoopbackServer::WriteAll(fd, bytes);
    ::shutdown(fd, SHUT_WR);
    char buffer[4096];
    while (reply.size() < 1024 * 1024) {
      pollfd waiting{fd, POLLIN, 0};
      if (::poll(&waiting, 1, 3000) <= 0) break;
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      reply.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return reply;
}

int ConnectFrom(const std::string& source, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<uint16_t>(port));
  // The source port stays 0, so the kernel picks one; any failed step closes the socket and gives
  // -1.
  if (::inet_pton(AF_INET, source.c_str(), &from.sin_addr) != 1 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool ClosedWithin(int socket, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{socket, POLLIN, 0};
    // A timeout or interrupted poll just recomputes the time left.
    if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
    // recv gives 0 on an orderly close and -1 on a reset, and both count as closed; data that
    // arrives is dropped and the wait goes on.
    if (::recv(socket, buffer, sizeof buffer, 0) <= 0) return true;
  }
}

}  // namespace vh::test

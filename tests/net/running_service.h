// vexhollow-scored's HTTP side on a loopback port of its own, served by a thread for the life
// of the object.
#pragma once

#include <string>
#include <thread>

#include "net/scored/service.h"

namespace vh::test {

class TRunningService {
 public:
  TRunningService(ScoreStore& store, TScoreServiceOptions options) : service_(store, WithAnyPort(options)) {
    port_ = service_.Bind();
    thread_ = std::thread([this] { service_.Serve(); });
    while (!service_.Running()) std::this_thread::yield();
  }
  ~TRunningService() {
    service_.Stop();
    thread_.join();
  }
  TRunningService(const TRunningService&) = delete;
  TRunningService& operator=(const TRunningService&) = delete;

  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  static TScoreServiceOptions WithAnyPort(TScoreServiceOptions options) {
    options.Port = 0;
    return options;
  }
  TScoreService service_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace vh::test

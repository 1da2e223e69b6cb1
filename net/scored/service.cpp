#include "net/scored/service.h"

#include <httplib.h>

#include <chrono>
#include <iostream>
#include <random>

#include "net/score_protocol.h"
#include "net/scored/pages.h"
#include "net/scored/submission.h"

namespace vh {

namespace {

using TParams = std::multimap<std::string, std::string>;

constexpr const char* PlainText = "text/plain; charset=utf-8";
constexpr const char* Html = "text/html; charset=utf-8";

TServiceReply Plain(int status, std::string body) { return {status, PlainText, std::move(body)}; }

// The value of a parameter given once; nullopt when it is missing or repeated.
std::optional<std::string> Single(const TParams& params, const std::string& name) {
  if (params.count(name) != 1) return std::nullopt;
  return params.find(name)->second;
}

bool Has(const TParams& params, const std::string& name) { return params.count(name) > 0; }

}  // namespace

struct TScoreService::THttp {
  httplib::Server server;
};

std::string NewOneTimeValue() {
  thread_local std::random_device random;
  static constexpr char digits[] = "0123456789abcdef";
  std::string value;
  for (int word = 0; word < 3; ++word) {
    uint32_t bits = random();
    for (int i = 0; i < 8; ++i, bits >>= 4) value += digits[bits & 15];
  }
  return value;
}

TScoreService::TScoreService(ScoreStore& store, TScoreServiceOptions options)
    : store_(store), options_(std::move(options)), http_(std::make_unique<THttp>()) {
  auto& server = http_->server;
  const int threads = options_.Threads > 0 ? options_.Threads : 1;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // Requests are short GETs: a client that stalls is dropped after a few seconds, and nothing
  // accepts a body.
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_payload_max_length(4096);
  // The game makes its two requests back to back; an idle connection is not kept long, so a
  // stop is not held up by it either.
  server.set_keep_alive_timeout(2);
  server.set_keep_alive_max_count(100);
  // Replies are small: send them at once rather than wait for the client's acknowledgement.
  server.set_tcp_nodelay(true);

  server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(RenderHomePage(), Html);
  });
  server.Get(std::string(ScoreScriptPath), [this](const httplib::Request& req, httplib::Response& res) {
    TServiceReply reply = HandleScript(req.params);
    res.status = reply.Status;
    res.set_content(reply.Body, reply.ContentType.c_str());
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content("ERROR|internal error", PlainText);
  });
}

TScoreService::~TScoreService() { Stop(); }

int64_t TScoreService::Now() const {
  if (options_.Now) return options_.Now();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int TScoreService::Bind() {
  auto& server = http_->server;
  int port = options_.Port;
  if (port == 0) {
    port = server.bind_to_any_port(options_.Host);
  } else if (!server.bind_to_port(options_.Host, port)) {
    port = -1;
  }
  if (port <= 0) {
    throw std::runtime_error("cannot listen on " + options_.Host + ":" + std::to_string(options_.Port));
  }
  bound_ = true;
  return port;
}

void TScoreService::Serve() {
  if (bound_ && !stopRequested_) http_->server.listen_after_bind();
}

void TScoreService::Stop() {
  stopRequested_ = true;
  http_->server.stop();
}

bool TScoreService::Running() const { return http_->server.is_running(); }

TServiceReply TScoreService::HandleScript(const TParams& params) {
  try {
    if (Single(params, "prg") != "Vexhollow") return Plain(400, "ERROR|unknown program");
    const int requests = Has(params, "version") + Has(params, "hs") + Has(params, "show");
    if (requests != 1) return Plain(400, "ERROR|ask for one of version, hs and show");
    if (Has(params, "version")) return VersionCheck();
    if (Has(params, "hs")) return Submission(params);
    return Table(params);
  } catch (const std::exception& error) {
    std::cerr << "vexhollow-scored: " << error.what() << std::endl;
    return Plain(500, "ERROR|the service cannot answer now");
  }
}

TServiceReply TScoreService::VersionCheck() {
  const std::string value = NewOneTimeValue();
  const int64_t now = Now();
  store_.IssueOneTimeValue(value, now, now + options_.LifetimeSeconds);
  return Plain(200, VersionReply(value, options_.LifetimeSeconds));
}

TServiceReply TScoreService::Submission(const TParams& params) {
  const auto encoded = Single(params, "inf");
  if (!encoded) return Plain(400, "ERROR|no message");
  std::string why;
  const auto message = ReadSubmission(*encoded, options_.Key, &why);
  if (!message) return Plain(400, "ERROR|" + why);

  TScoreRow row;
  row.Type = 0;
  row.Name = message->Name;
  row.Score = message->Score;
  row.Country = message->Country;
  const TSpendResult result = store_.SpendAndStore(message->P, Now(), row);
  if (result != TSpendResult::Stored) return Plain(403, std::string("ERROR|") + SpendResultName(result));
  return Plain(200, "OK");
}

TServiceReply TScoreService::Table(const TParams& params) {
  if (Single(params, "type") != "0") return Plain(404, "ERROR|no such table");
  return {200, Html, RenderTablePage(store_.ListTable(0, options_.TableRows))};
}

}  // namespace vh

#include "net/scored/service.h"

#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <mutex>
#include <random>
#include <unordered_map>

#include "net/recording_upload.h"
#include "net/score_protocol.h"
#include "net/scored/pages.h"
#include "net/scored/submission.h"
#include "net/scored/verifier.h"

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

// A recording's upload, gathered across the calls that hand in its body.
struct TUpload {
  std::string Body;
};

// The request head's limits: the game's requests are a request line under 1.2 KiB and three
// short fields.
constexpr std::size_t MaxRequestHeadBytes = 16 * 1024;
constexpr int MaxRequestHeaderFields = 64;

}  // namespace

// The HTTP side on libmicrohttpd: a pool of event-loop threads (epoll) shares the listening
// socket, so thousands of idle or trickling connections cost file descriptors and a small
// memory pool each, and every quick request is answered by a thread that is not waiting on
// anyone. libmicrohttpd caps the head's size (the connection's memory pool), the connections
// per address and in all, and closes silent connections; the deadline of a whole request is
// kept here, by a watcher that shuts down the sockets of connections past it.
struct TScoreService::THttp {
  using TClock = std::chrono::steady_clock;

  explicit THttp(TScoreService& owner) : service(owner) {}
  ~THttp() {
    Stop();
    if (listener >= 0) ::close(listener);
  }

  struct TOpen {
    int Fd = -1;
    TClock::time_point Deadline;
  };

  TScoreService& service;
  int listener = -1;  // ours until the daemon starts, then the daemon's (it closes it)
  MHD_Daemon* daemon = nullptr;
  std::atomic<bool> running{false};

  std::mutex mutex;  // guards everything below
  std::condition_variable wake;
  bool stopRequested = false;
  std::unordered_map<MHD_Connection*, TOpen> open;

  TClock::duration Deadline() const { return std::chrono::milliseconds(service.options_.RequestDeadlineMs); }

  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopRequested = true;
    }
    wake.notify_all();
  }

  // Runs the daemon until Stop, cutting off requests past their deadline meanwhile.
  void Serve() {
    const auto& o = service.options_;
    const unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL;
    daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &THttp::Access, this, MHD_OPTION_LISTEN_SOCKET, listener,
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::max(1, o.Threads)),
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(std::max(1, o.MaxConnections)),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(std::max(0, o.MaxConnectionsPerAddress)),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(std::max(1, o.IdleSeconds)),
        // The whole request head must fit here (a real one is under 1.5 KiB); a longer one is
        // answered 431 and its connection closed, so an endless head costs no more than this.
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(MaxRequestHeadBytes),
        MHD_OPTION_NOTIFY_CONNECTION, &THttp::Notify, this, MHD_OPTION_NOTIFY_COMPLETED, &THttp::Completed,
        this, MHD_OPTION_END);
    // The listening socket is the daemon's from here on, also when it could not start (it may
    // have closed it already): never closed twice.
    listener = -1;
    if (!daemon) throw std::runtime_error("the HTTP server could not start");
    running = true;
    {
      std::unique_lock lock(mutex);
      while (!stopRequested) {
        wake.wait_for(lock, std::chrono::milliseconds(100));
        const auto now = TClock::now();
        for (auto& [connection, state] : open) {
          if (state.Deadline > now || state.Fd < 0) continue;
          // The daemon sees the end of the stream and closes the connection itself; the
          // entry goes when it tells us. The lock keeps the descriptor from being closed and
          // reused meanwhile (the daemon tells before it closes).
          ::shutdown(state.Fd, SHUT_RDWR);
          state.Fd = -1;
        }
      }
    }
    running = false;
    // Closes every connection, however slow, and joins the threads.
    MHD_stop_daemon(daemon);
    daemon = nullptr;
  }

  static void Notify(void* self, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    auto& http = *static_cast<THttp*>(self);
    std::lock_guard lock(http.mutex);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      http.open[connection] = {info ? info->connect_fd : -1, TClock::now() + http.Deadline()};
    } else {
      http.open.erase(connection);
    }
  }

  // A request answered: the next one on the same connection gets a deadline of its own.
  static void Completed(void* self, MHD_Connection* connection, void** request, MHD_RequestTerminationCode) {
    auto& http = *static_cast<THttp*>(self);
    if (request && *request && *request != &headRead) {
      delete static_cast<TUpload*>(*request);
      *request = nullptr;
    }
    std::lock_guard lock(http.mutex);
    const auto found = http.open.find(connection);
    if (found != http.open.end() && found->second.Fd >= 0)
      found->second.Deadline = TClock::now() + http.Deadline();
  }

  static MHD_Result Reply(MHD_Connection* connection, const TServiceReply& reply, bool close = false,
                          const std::string& attachment = {}) {
    MHD_Response* response = MHD_create_response_from_buffer(
        reply.Body.size(), const_cast<char*>(reply.Body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.ContentType.c_str());
    if (!attachment.empty())
      MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_DISPOSITION,
                              ("attachment; filename=\"" + attachment + "\"").c_str());
    if (close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.Status), response);
    MHD_destroy_response(response);
    return queued;
  }

  // With their lengths: a "%00" in a value stays in it rather than ending it.
  static MHD_Result CollectParameter(void* params, MHD_ValueKind, const char* key, size_t keySize,
                                     const char* value, size_t valueSize) {
    static_cast<TParams*>(params)->emplace(std::string(key ? key : "", key ? keySize : 0),
                                           std::string(value ? value : "", value ? valueSize : 0));
    return MHD_YES;
  }

  // Called once the request head is in, and again when the (empty) body has been read: a
  // request that is not a plain GET is refused at the first call (and its connection closed,
  // so nothing it sends after is read), the others are answered at the second, which keeps
  // the connection open for the next request.
  // The marker of a request whose head has been read and that has no body.
  static inline int headRead;

  // Called once the request head is in, then with each piece of a body (a recording's), and
  // once more when all of it has been read.
  static MHD_Result Access(void* self, MHD_Connection* connection, const char* url, const char* method,
                           const char*, const char* upload, size_t* uploadSize, void** request) {
    auto& http = *static_cast<THttp*>(self);
    const std::string_view verb = method ? method : "";
    const std::string_view path = url ? url : "";
    if (*request == nullptr) {
      const bool recording =
          verb == MHD_HTTP_METHOD_POST && path == RecordingPath && http.service.ChecksRecordings();
      if (const auto refusal = recording ? UploadRefusal(connection) : Refusal(connection, verb))
        return Reply(connection, *refusal, true);
      *request = recording ? static_cast<void*>(new TUpload) : &headRead;
      return MHD_YES;
    }
    if (*request != &headRead) {
      auto& upload_ = *static_cast<TUpload*>(*request);
      if (*uploadSize != 0) {
        // The length was checked against the limit from the head, and libmicrohttpd reads no
        // more than it says.
        if (upload_.Body.size() + *uploadSize > MaxRecordingCompressed) return MHD_NO;
        upload_.Body.append(upload, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
      }
      TParams params;
      MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, &THttp::CollectParameter, &params);
      return Reply(connection, http.service.TakeRecording(params, upload_.Body, ClientAddress(connection)));
    }
    if (*uploadSize != 0) return MHD_NO;  // a body after all: Refusal let none through

    if (path == "/") return Reply(connection, {200, Html, RenderHomePage()});
    TParams params;
    MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, &THttp::CollectParameter, &params);
    if (path == RecordingPath && http.service.ChecksRecordings()) {
      TServiceReply reply = http.service.ServeRecording(params);
      return Reply(connection, reply, false, reply.Status == 200 ? RecordingFileName(params) : std::string());
    }
    if (path != ScoreScriptPath) return Reply(connection, Plain(404, "ERROR|no such page"));
    return Reply(connection, http.service.HandleScript(params));
  }

  // "vexhollow-N.vxr" for the row N a served recording belongs to (a number: ServeRecording
  // served it).
  static std::string RecordingFileName(const TParams& params) {
    const auto id = Single(params, "id");
    return "vexhollow-" + id.value_or("game") + ".vxr";
  }

  static std::string ClientAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return "?";
    char host[NI_MAXHOST] = "?";
    const socklen_t length =
        info->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    ::getnameinfo(info->client_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
    return host;
  }

  // Why a request is refused from its head alone: not a GET, a body, too many fields.
  static std::optional<TServiceReply> Refusal(MHD_Connection* connection, std::string_view verb) {
    if (verb != MHD_HTTP_METHOD_GET && verb != MHD_HTTP_METHOD_HEAD)
      return Plain(405, "ERROR|only GET is served");
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING) ||
        (length && std::string_view(length) != "0"))
      return Plain(413, "ERROR|requests have no body");
    return FieldRefusal(connection);
  }

  static std::optional<TServiceReply> FieldRefusal(MHD_Connection* connection) {
    if (MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr) > MaxRequestHeaderFields)
      return Plain(431, "ERROR|too many header fields");
    return std::nullopt;
  }

  // A recording's POST must say its length, within the limit, before any of it is read.
  static std::optional<TServiceReply> UploadRefusal(MHD_Connection* connection) {
    if (MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING))
      return Plain(411, "ERROR|a recording is sent with its length");
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (!length) return Plain(411, "ERROR|a recording is sent with its length");
    const std::string_view text = length;
    std::size_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    if (error != std::errc() || end != text.data() + text.size() || bytes > MaxRecordingCompressed)
      return Plain(413, "ERROR|a recording is at most " + std::to_string(MaxRecordingCompressed) +
                            " bytes compressed");
    return FieldRefusal(connection);
  }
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
    : store_(store), options_(std::move(options)), http_(std::make_unique<THttp>(*this)) {
  if (options_.Replays.Version.empty()) options_.Replays.Version = VEXHOLLOW_VERSION;
  if (const int left =
          store_.AbandonChecks(std::string(UnverifiedText) + " (the service stopped before checking it)"))
    std::cerr << "vexhollow-scored: " << left << " results left unchecked by the last run are unverified"
              << std::endl;
  if (!options_.Replays.Simulator.empty())
    verifier_ = std::make_unique<TVerifier>(store_, TReplayCheck(options_.Replays), options_.ReplayQueue,
                                            options_.ReplayWorkers);
}

TScoreService::~TScoreService() = default;

int64_t TScoreService::Now() const {
  if (options_.Now) return options_.Now();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int TScoreService::Bind() {
  const std::string where = options_.Host + ":" + std::to_string(options_.Port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(options_.Port);
  if (const int code = ::getaddrinfo(options_.Host.c_str(), port.c_str(), &hints, &found); code != 0)
    throw std::runtime_error("cannot listen on " + where + ": " + ::gai_strerror(code));
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);

  const int fd =
      ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
  if (fd < 0) throw std::runtime_error("cannot listen on " + where + ": " + std::strerror(errno));
  // SO_REUSEADDR lets a restart bind while old connections linger in TIME_WAIT, but on Linux
  // never while another socket listens on the port; SO_REUSEPORT, which would let a second
  // service share the port and split the players between two databases, is not set.
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
    const int error = errno;
    ::close(fd);
    throw std::runtime_error("cannot listen on " + where + ": " + std::strerror(error) +
                             (error == EADDRINUSE ? " (is another service running there?)" : ""));
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  if (http_->listener >= 0) ::close(http_->listener);
  http_->listener = fd;
  return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                           : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

void TScoreService::Serve() {
  {
    std::lock_guard lock(http_->mutex);
    if (http_->listener < 0 || http_->stopRequested) return;
  }
  http_->Serve();
}

void TScoreService::Stop() { http_->Stop(); }

bool TScoreService::Running() const { return http_->running; }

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
  const auto message = ReadSubmission(*encoded, &why);
  if (!message) return Plain(400, "ERROR|" + why);
  if (message->Key != options_.Key) {
    // The value is spent all the same: one version check buys one try at the key, not 62.
    store_.Spend(message->P, Now());
    return Plain(403, "ERROR|wrong key");
  }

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
  const bool verifiedOnly = Has(params, "verified");
  return {200, Html,
          RenderTablePage(store_.ListRows(0, options_.TableRows, verifiedOnly), verifiedOnly,
                          ChecksRecordings())};
}

bool TScoreService::RecordingAllowedFrom(const std::string& address) {
  if (options_.RecordingsPerMinute <= 0) return true;
  const int64_t now = Now();
  std::lock_guard lock(recentMutex_);
  auto older = [&](int64_t when) { return when <= now - 60; };
  // Addresses quiet for a minute are forgotten, once a second, so the map holds about the last
  // minute's senders and a flood of them costs no more than a look at each once a second.
  if (now != recentPruned_) {
    recentPruned_ = now;
    for (auto it = recent_.begin(); it != recent_.end();) {
      std::erase_if(it->second, older);
      it = it->second.empty() ? recent_.erase(it) : std::next(it);
    }
  }
  auto& times = recent_[address];
  std::erase_if(times, older);
  if (static_cast<int>(times.size()) >= options_.RecordingsPerMinute) return false;
  times.push_back(now);
  return true;
}

TServiceReply TScoreService::TakeRecording(const TParams& params, const std::string& body,
                                           const std::string& address) {
  try {
    if (!verifier_) return Plain(404, "ERROR|no such page");
    const auto p = Single(params, "p");
    if (!p || !PermittedOneTimeValue(*p)) return Plain(400, "ERROR|no one-time value");
    if (!RecordingAllowedFrom(address))
      return Plain(429, "ERROR|too many recordings from this address; wait a minute");
    if (!verifier_->Reserve())
      return Plain(503, "ERROR|too many recordings are waiting for their check; the result stays unverified");
    bool submitted = false;
    struct TRelease {
      TVerifier& verifier;
      const bool& submitted;
      ~TRelease() {
        if (!submitted) verifier.Cancel();
      }
    } release{*verifier_, submitted};

    const TRecordingClaim claim = store_.TakeRecording(*p, body);
    if (claim.Result == TRecordingClaim::TResult::NoRow)
      return Plain(403, "ERROR|no result was stored with this value");
    if (claim.Result == TRecordingClaim::TResult::AlreadySent)
      return Plain(409, "ERROR|a recording was sent for this result already");
    // The row has the recording now: whatever is wrong with it is kept as the row's check.
    TVerifyJob job{claim.Id, claim.Row, {}};
    std::string why;
    if (!InflateRecording(body, MaxRecordingExpanded, &job.Recording, &why)) {
      store_.SetVerification(claim.Id, "failed (" + why + ")");
      return Plain(why.find("more than") != std::string::npos ? 413 : 400, "ERROR|" + why);
    }
    if (const auto verdict = PrecheckRecording(job.Recording, verifier_->Check().Options())) {
      store_.SetVerification(claim.Id, verdict->Text());
      if (verdict->Kind == TReplayVerdict::TKind::Failed) return Plain(400, "ERROR|" + verdict->Why);
      return Plain(200, "OK|" + verdict->Text());
    }
    verifier_->Submit(std::move(job));
    submitted = true;
    return Plain(202, "OK|checking");
  } catch (const std::exception& error) {
    std::cerr << "vexhollow-scored: " << error.what() << std::endl;
    return Plain(500, "ERROR|the service cannot answer now");
  }
}

TServiceReply TScoreService::ServeRecording(const TParams& params) {
  try {
    const auto id = Single(params, "id");
    int64_t row = 0;
    const auto [end, error] = id ? std::from_chars(id->data(), id->data() + id->size(), row)
                                 : std::from_chars_result{nullptr, std::errc::invalid_argument};
    if (!id || error != std::errc() || end != id->data() + id->size() || row <= 0)
      return Plain(404, "ERROR|no such recording");
    const auto recording = store_.VerifiedRecording(row);
    std::string text, why;
    if (!recording || !InflateRecording(*recording, MaxRecordingExpanded, &text, &why))
      return Plain(404, "ERROR|no such recording");
    return Plain(200, std::move(text));
  } catch (const std::exception& error) {
    std::cerr << "vexhollow-scored: " << error.what() << std::endl;
    return Plain(500, "ERROR|the service cannot answer now");
  }
}

}  // namespace vh

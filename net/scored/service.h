// vexhollow-scored's HTTP side: GET /cgi/version.pl answers the game's version check, takes its
// submissions and shows the online table; GET / is the game's home page. It keeps nothing
// itself: everything goes through a ScoreStore.
//
// It faces the open internet on its own: connections are served by a few event-loop threads
// (libmicrohttpd), so a slow or idle client holds a socket and a little memory, never a thread;
// every request must be complete within a deadline; the request head is capped in size and
// in fields; connections are capped per client address and in all; Stop ends every connection
// at once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/score_settings.h"
#include "net/scored/replay_check.h"
#include "net/scored/score_store.h"

namespace vh {

inline constexpr int DefaultScorePort = 8470;

class TVerifier;

struct TScoreServiceOptions {
  std::string Host = "127.0.0.1";  // loopback unless asked otherwise
  int Port = DefaultScorePort;     // 0: any free port (Bind tells which)
  char Key = DefaultScoreKey;      // the character every submission must carry
  int64_t LifetimeSeconds = 600;   // how long a one-time value stays good
  int TableRows = 100;             // rows on the table page
  int Threads = 4;                 // event-loop threads serving the connections
  // A request (head and all) that has not been answered this long after its connection opened
  // or its previous request ended is cut off, however steadily its bytes trickle in.
  int RequestDeadlineMs = 5000;
  // A connection silent for this long is closed (also an idle kept-alive one).
  int IdleSeconds = 2;
  int MaxConnections = 4000;          // open connections in all; more are closed at once
  int MaxConnectionsPerAddress = 32;  // per client address (raise it behind a proxy)
  // Seconds since the epoch; empty: the system clock.
  std::function<int64_t()> Now;

  // Recordings of the games behind results (POST /cgi/replay?p=P) are taken and replayed only
  // with a simulator to replay them (Replays.Simulator); without, the path is not there.
  TReplayCheckOptions Replays;
  int ReplayQueue = 32;         // recordings waiting for their check at most; more: 503
  int ReplayWorkers = 1;        // replays at a time
  int RecordingsPerMinute = 6;  // from one client address; 0: no limit (behind a proxy)
};

struct TServiceReply {
  int Status = 200;
  std::string ContentType;
  std::string Body;
};

class TScoreService {
 public:
  // Rows a previous run left "checking" (it was killed before their checks ended) are marked
  // unverified first.
  TScoreService(ScoreStore& store, TScoreServiceOptions options);
  ~TScoreService();
  TScoreService(const TScoreService&) = delete;
  TScoreService& operator=(const TScoreService&) = delete;

  // Binds the listening socket (so connections queue from here on) and returns its port.
  // Throws std::runtime_error when the address cannot be bound, also when another program
  // listens on the port already: the socket is never shared.
  int Bind();
  // Serves until Stop; returns at once when Bind did not succeed. Throws std::runtime_error
  // when the server cannot start.
  void Serve();
  // Safe from any thread; Serve returns soon after (or at once when it has not started).
  void Stop();
  // True while Serve is accepting requests.
  bool Running() const;

  // The answer to GET /cgi/version.pl with these query parameters (as the HTTP side parsed
  // them): the version check, a submission or the table page. Never throws.
  TServiceReply HandleScript(const std::multimap<std::string, std::string>& params);

  // The answer to POST /cgi/replay?p=P with `body` from `address`: the recording is expanded
  // (refused when it expands past its limit, while it expands), looked at, stored with the row
  // of the result submitted with P and queued for its check. Never throws, never waits for the
  // check.
  TServiceReply TakeRecording(const std::multimap<std::string, std::string>& params, const std::string& body,
                              const std::string& address);
  // The answer to GET /cgi/replay?id=N: the recording of the verified row N as a .vxr file.
  TServiceReply ServeRecording(const std::multimap<std::string, std::string>& params);
  // Whether recordings are taken at all.
  bool ChecksRecordings() const { return verifier_ != nullptr; }

 private:
  int64_t Now() const;
  TServiceReply VersionCheck();
  TServiceReply Submission(const std::multimap<std::string, std::string>& params);
  TServiceReply Table(const std::multimap<std::string, std::string>& params);

  // Counts the recordings from `address` in the last minute; false past the limit.
  bool RecordingAllowedFrom(const std::string& address);

  struct THttp;
  ScoreStore& store_;
  TScoreServiceOptions options_;
  std::unique_ptr<THttp> http_;
  std::unique_ptr<TVerifier> verifier_;
  std::mutex recentMutex_;
  std::map<std::string, std::vector<int64_t>> recent_;  // address: times of its recordings
  int64_t recentPruned_ = 0;
};

// A fresh one-time value: 24 hexadecimal digits from the system's random source.
std::string NewOneTimeValue();

}  // namespace vh

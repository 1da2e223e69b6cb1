// vexhollow-scored: the game's score service. See docs/score-service.md.
//
//   vexhollow-scored [--host 127.0.0.1] [--port 8470] [--db vexhollow-scores.sqlite | postgresql://...]
//                    [--key V] [--lifetime 600] [--rows 100] [--threads 4]
//                    [--max-connections 4000] [--per-address 32]
//
// Prints "listening on http://HOST:PORT" once it accepts connections; ends on SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "net/score_settings.h"
#include "net/scored/service.h"
#include "net/scored/open_store.h"

namespace {

constexpr const char* Usage =
    "usage: vexhollow-scored [--host ADDRESS] [--port N] [--db FILE|postgresql://...] [--key C]\n"
    "                        [--lifetime SECONDS] [--rows N] [--threads N] [--max-connections N]\n"
    "                        [--per-address N]\n"
    "  --host             address to listen on (default 127.0.0.1, loopback only)\n"
    "  --port             TCP port, 0 for any free one (default 8470)\n"
    "  --db               SQLite file of results (default vexhollow-scores.sqlite), or a\n"
    "                     PostgreSQL connection URI (postgresql://...)\n"
    "  --key              the key character the game sends (default V, or $VEXHOLLOW_SCORE_KEY)\n"
    "  --lifetime         seconds a one-time value of the version check stays good (default 600)\n"
    "  --rows             rows of the table page (default 100)\n"
    "  --threads          threads serving connections (default 4)\n"
    "  --max-connections  open connections in all (default 4000)\n"
    "  --per-address      open connections per client address, 0 for no limit (default 32;\n"
    "                     raise it behind a proxy, whose connections all come from one address)\n";

bool ParseInt(const char* text, long low, long high, long& value) {
  const char* end = text + std::strlen(text);
  const auto [last, error] = std::from_chars(text, end, value);
  return error == std::errc() && last == end && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  vh::TScoreServiceOptions options;
  std::string database = "vexhollow-scores.sqlite";
  if (const char* key = std::getenv(std::string(vh::ScoreKeyEnv).c_str())) {
    if (!vh::ValidScoreKey(key)) {
      std::cerr << "vexhollow-scored: " << vh::ScoreKeyEnv << " is not one printable character other than | and space\n";
      return 2;
    }
    options.Key = key[0];
  }

  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << Usage;
      return 0;
    }
    if (i + 1 >= argc) {
      std::cerr << "vexhollow-scored: " << option << " needs a value\n" << Usage;
      return 2;
    }
    const char* value = argv[++i];
    long number = 0;
    bool ok = true;
    if (option == "--host") {
      options.Host = value;
    } else if (option == "--port") {
      ok = ParseInt(value, 0, 65535, number);
      options.Port = static_cast<int>(number);
    } else if (option == "--db") {
      database = value;
    } else if (option == "--key") {
      ok = vh::ValidScoreKey(value);
      if (ok) options.Key = value[0];
    } else if (option == "--lifetime") {
      ok = ParseInt(value, 1, 7 * 24 * 3600, number);
      options.LifetimeSeconds = number;
    } else if (option == "--rows") {
      ok = ParseInt(value, 1, 10000, number);
      options.TableRows = static_cast<int>(number);
    } else if (option == "--threads") {
      ok = ParseInt(value, 1, 256, number);
      options.Threads = static_cast<int>(number);
    } else if (option == "--max-connections") {
      ok = ParseInt(value, 1, 100000, number);
      options.MaxConnections = static_cast<int>(number);
    } else if (option == "--per-address") {
      ok = ParseInt(value, 0, 100000, number);
      options.MaxConnectionsPerAddress = static_cast<int>(number);
    } else {
      std::cerr << "vexhollow-scored: unknown option " << option << "\n" << Usage;
      return 2;
    }
    if (!ok) {
      std::cerr << "vexhollow-scored: bad value for " << option << ": \"" << value << "\"\n" << Usage;
      return 2;
    }
  }

  // SIGINT and SIGTERM are taken by a thread that waits for them, so the service stops cleanly
  // (the database is closed after the last request) instead of dying in a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client that hangs up mid-reply must not end the service.
  signal(SIGPIPE, SIG_IGN);

  // Every connection is a descriptor: let the process have as many as the system allows, and
  // keep the connection cap below that so that the database and the listener always get one.
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(options.MaxConnections) + 64 > files.rlim_cur) {
    options.MaxConnections = files.rlim_cur > 128 ? static_cast<int>(files.rlim_cur - 64) : 64;
    std::cerr << "vexhollow-scored: at most " << options.MaxConnections
              << " connections: the process may not open more files" << std::endl;
  }

  try {
    const auto store = vh::OpenScoreStore(database);
    vh::TScoreService service(*store, options);
    const int port = service.Bind();
    std::cout << "vexhollow-scored: listening on http://" << options.Host << ":" << port << " (database "
              << vh::StoreDisplayName(database) << ")" << std::endl;
    std::thread waiter([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      service.Stop();
    });
    std::string failed;
    try {
      service.Serve();
    } catch (const std::exception& error) {
      failed = error.what();
    }
    // Serve also returns when the server fails; wake the waiter so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    if (!failed.empty()) throw std::runtime_error(failed);
    std::cout << "vexhollow-scored: stopped" << std::endl;
  } catch (const std::exception& error) {
    std::cerr << "vexhollow-scored: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}

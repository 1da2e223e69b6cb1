// vexhollow-scored: the game's score service. See docs/score-service.md.
//
//   vexhollow-scored [--host 127.0.0.1] [--port 8470] [--db vexhollow-scores.sqlite]
//                    [--key V] [--lifetime 600] [--rows 100] [--threads 8]
//
// Prints "listening on http://HOST:PORT" once it accepts connections; ends on SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "net/score_settings.h"
#include "net/scored/service.h"
#include "net/scored/sqlite_store.h"

namespace {

constexpr const char* Usage =
    "usage: vexhollow-scored [--host ADDRESS] [--port N] [--db FILE] [--key C] [--lifetime SECONDS]\n"
    "                        [--rows N] [--threads N]\n"
    "  --host      address to listen on (default 127.0.0.1, loopback only)\n"
    "  --port      TCP port, 0 for any free one (default 8470)\n"
    "  --db        SQLite file of results (default vexhollow-scores.sqlite)\n"
    "  --key       the key character the game sends (default V, or $VEXHOLLOW_SCORE_KEY)\n"
    "  --lifetime  seconds a one-time value of the version check stays good (default 600)\n"
    "  --rows      rows of the table page (default 100)\n"
    "  --threads   requests served at once (default 8)\n";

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

  try {
    vh::SqliteScoreStore store(database);
    vh::TScoreService service(store, options);
    const int port = service.Bind();
    std::cout << "vexhollow-scored: listening on http://" << options.Host << ":" << port << " (database "
              << database << ")" << std::endl;
    std::thread waiter([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      service.Stop();
    });
    service.Serve();
    // Serve also returns when the server fails; wake the waiter so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cout << "vexhollow-scored: stopped" << std::endl;
  } catch (const std::exception& error) {
    std::cerr << "vexhollow-scored: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}

// vexhollow-scored: the game's score service. See docs/score-service.md.
//
//   vexhollow-scored [--host 127.0.0.1] [--port 8470] [--db vexhollow-scores.sqlite | postgresql://...]
//                    [--key V] [--lifetime 600] [--rows 100] [--threads 4]
//                    [--max-connections 4000] [--per-address 32] [--replay-sim PATH|none]
//                    [--game-data DIR] [--replay-queue 32] [--replay-workers 1]
//                    [--recordings-per-minute 6]
//
// Prints "listening on http://HOST:PORT" once it accepts connections; ends on SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "net/score_settings.h"
#include "net/scored/open_store.h"
#include "net/scored/service.h"

namespace {

constexpr const char* Usage =
    "usage: vexhollow-scored [--host ADDRESS] [--port N] [--db FILE|postgresql://...] [--key C]\n"
    "                        [--lifetime SECONDS] [--rows N] [--threads N] [--max-connections N]\n"
    "                        [--per-address N] [--replay-sim PATH|none] [--game-data DIR]\n"
    "                        [--replay-queue N] [--replay-workers N] [--recordings-per-minute N]\n"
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
    "                     raise it behind a proxy, whose connections all come from one address)\n"
    "  --replay-sim       the vexhollow-sim that replays the games sent with results, to mark\n"
    "                     them verified (default: the one beside this program); none: results\n"
    "                     stay unverified and recordings are not taken\n"
    "  --game-data        the folder with the game's Data/ and Music/ for the replays (default:\n"
    "                     ../share/vexhollow beside this program, or run/ in a build folder)\n"
    "  --replay-queue     recordings waiting for their replay at most; more are refused (default 32)\n"
    "  --replay-workers   replays at a time (default 1)\n"
    "  --recordings-per-minute  recordings taken from one client address a minute, 0 for no limit\n"
    "                     (default 6; 0 behind a proxy)\n";

// Where the game's data and its runner are, beside this program: an installed copy
// (<prefix>/bin and <prefix>/share/vexhollow) or a build folder (its run/).
std::filesystem::path ProgramFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

std::string DefaultGameData(const std::filesystem::path& folder) {
  std::error_code error;
  const auto installed = folder / ".." / "share" / "vexhollow";
  if (std::filesystem::is_directory(installed / "Data", error)) return installed.lexically_normal().string();
  return (folder / "run").string();
}

bool ParseInt(const char* text, long low, long high, long& value) {
  const char* end = text + std::strlen(text);
  const auto [last, error] = std::from_chars(text, end, value);
  return error == std::errc() && last == end && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  vh::TScoreServiceOptions options;
  std::string database = "vexhollow-scores.sqlite";
  const auto folder = ProgramFolder();
  std::string simulator = (folder / "vexhollow-sim").string();
  std::string gameData;
  if (const char* key = std::getenv(std::string(vh::ScoreKeyEnv).c_str())) {
    if (!vh::ValidScoreKey(key)) {
      std::cerr << "vexhollow-scored: " << vh::ScoreKeyEnv
                << " is not one printable character other than | and space\n";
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
    } else if (option == "--replay-sim") {
      simulator = value;
    } else if (option == "--game-data") {
      gameData = value;
    } else if (option == "--replay-queue") {
      ok = ParseInt(value, 1, 100000, number);
      options.ReplayQueue = static_cast<int>(number);
    } else if (option == "--replay-workers") {
      ok = ParseInt(value, 1, 256, number);
      options.ReplayWorkers = static_cast<int>(number);
    } else if (option == "--recordings-per-minute") {
      ok = ParseInt(value, 0, 1000000, number);
      options.RecordingsPerMinute = static_cast<int>(number);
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

  // Recordings are checked only with a runner to replay them; a missing one is said, not fatal:
  // results are then taken unverified, as by a service without checks.
  std::string checks;
  if (simulator != "none") {
    if (gameData.empty()) gameData = DefaultGameData(folder);
    std::error_code error;
    if (::access(simulator.c_str(), X_OK) != 0) {
      checks = "does not check recordings: no runner at " + simulator;
    } else if (!std::filesystem::is_directory(std::filesystem::path(gameData) / "Data", error)) {
      checks = "does not check recordings: no game data in " + gameData;
    } else {
      options.Replays.Simulator = simulator;
      options.Replays.GameData = gameData;
      checks = "replays recordings with " + simulator + " (data " + gameData + "; kept off the network by " +
               vh::ReplayIsolation() + ")";
    }
  } else {
    checks = "does not check recordings (--replay-sim none)";
  }

  try {
    const auto store = vh::OpenScoreStore(database);
    vh::TScoreService service(*store, options);
    const int port = service.Bind();
    std::cout << "vexhollow-scored: listening on http://" << options.Host << ":" << port << " (database "
              << vh::StoreDisplayName(database) << ")" << std::endl;
    std::cerr << "vexhollow-scored: " << checks << std::endl;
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
    // Serve also returns when the server fails; wake the waiter so it can be joined. The
    // waiter has SIGTERM blocked and takes it through sigwait, so this ends nothing.
    pthread_kill(waiter.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
    waiter.join();
    if (!failed.empty()) throw std::runtime_error(failed);
    std::cout << "vexhollow-scored: stopped" << std::endl;
  } catch (const std::exception& error) {
    std::cerr << "vexhollow-scored: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}

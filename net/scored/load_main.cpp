// vexhollow-scored-load: a burst of the game's own traffic against a running service, from a
// process of its own. Each of N clients repeats: version check, submission with the value it
// got (a real, stored result), and every tenth time the table page. Prints the rate and the
// latency percentiles; exits 1 when any request failed.
//
//   vexhollow-scored-load [--service http://127.0.0.1:8470] [--clients 8] [--rounds 250] [--key V]
#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/score_protocol.h"
#include "net/score_settings.h"
#include "store/text_encoding.h"

namespace {

using TClock = std::chrono::steady_clock;

struct TKind {
  const char* name;
  std::vector<double> ms;
  int errors = 0;
};

bool ParseCount(const char* text, int& value) {
  const char* end = text + std::strlen(text);
  const auto [last, error] = std::from_chars(text, end, value);
  return error == std::errc() && last == end && value >= 1 && value <= 100000;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(p / 100.0 * values.size()));
  return values[index];
}

void Print(const TKind& kind) {
  std::printf("%-12s %7zu requests %4d errors  p50 %7.2f ms  p90 %7.2f ms  p99 %7.2f ms  max %7.2f ms\n",
              kind.name, kind.ms.size(), kind.errors, Percentile(kind.ms, 50), Percentile(kind.ms, 90),
              Percentile(kind.ms, 99),
              kind.ms.empty() ? 0.0 : *std::max_element(kind.ms.begin(), kind.ms.end()));
}

}  // namespace

int main(int argc, char** argv) {
  std::string service(vh::DefaultScoreService);
  int clients = 8;
  int rounds = 250;
  char key = vh::DefaultScoreKey;
  if (argc % 2 == 0) {
    std::cerr << "usage: vexhollow-scored-load [--service URL] [--clients N] [--rounds N] [--key C]\n";
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    bool ok = true;
    if (option == "--service") {
      service = value;
    } else if (option == "--clients") {
      ok = ParseCount(value, clients) && clients <= 256;
    } else if (option == "--rounds") {
      ok = ParseCount(value, rounds);
    } else if (option == "--key") {
      ok = vh::ValidScoreKey(value);
      if (ok) key = value[0];
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "usage: vexhollow-scored-load [--service URL] [--clients N] [--rounds N] [--key C]\n";
      return 2;
    }
  }
  const auto root = vh::NormalizeServiceAddress(service);
  if (!root || root->starts_with("https://")) {
    std::cerr << "vexhollow-scored-load: needs an http:// root address, not \"" << service << "\"\n";
    return 2;
  }

  TKind version{"version", {}}, submit{"submission", {}}, table{"table page", {}};
  std::mutex mutex;
  // httplib's client takes the host alone; a path of the root goes in front of the script.
  const auto pathStart = root->find('/', std::string_view("http://").size());
  const std::string host = root->substr(0, pathStart);
  const std::string script = (pathStart == std::string::npos ? std::string() : root->substr(pathStart)) +
                             std::string(vh::ScoreScriptPath);
  const auto start = TClock::now();
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(clients));
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client http(host);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      http.set_connection_timeout(5, 0);
      http.set_read_timeout(5, 0);
      TKind mine[3] = {{"version", {}}, {"submission", {}}, {"table page", {}}};
      auto timed = [&](TKind& kind, const std::string& path, auto&& accept) {
        const auto begin = TClock::now();
        auto result = http.Get(path);
        kind.ms.push_back(std::chrono::duration<double, std::milli>(TClock::now() - begin).count());
        if (!result || result->status != 200 || !accept(result->body)) {
          ++kind.errors;
          return std::string();
        }
        return result->body;
      };
      for (int r = 0; r < rounds; ++r) {
        const std::string reply =
            timed(mine[0], script + "?" + std::string(vh::VersionCheckQuery),
                  [](const std::string& body) { return vh::VersionReplyAccepted(body); });
        const vh::TScoreMessage message{"Load" + std::to_string(c), r * 10 + c, key, vh::EchoValue(reply),
                                        "Loopback"};
        timed(mine[1],
              script + "?" + std::string(vh::SubmissionQueryPrefix) +
                  vh::EncodeText(vh::BuildScoreMessage(message)),
              [](const std::string& body) { return body == "OK"; });
        if (r % 10 == 0)
          timed(mine[2], script + "?" + std::string(vh::OnlineTableQuery),
                [](const std::string& body) { return body.find("<table>") != std::string::npos; });
      }
      std::lock_guard lock(mutex);
      for (auto [all, own] : {std::pair{&version, &mine[0]}, {&submit, &mine[1]}, {&table, &mine[2]}}) {
        all->ms.insert(all->ms.end(), own->ms.begin(), own->ms.end());
        all->errors += own->errors;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const double seconds = std::chrono::duration<double>(TClock::now() - start).count();

  TKind all{"all", {}};
  for (const TKind* kind : {&version, &submit, &table}) {
    all.ms.insert(all.ms.end(), kind->ms.begin(), kind->ms.end());
    all.errors += kind->errors;
  }
  std::printf("%d clients x %d rounds against %s: %zu requests in %.2f s, %.0f requests/s\n", clients, rounds,
              root->c_str(), all.ms.size(), seconds, all.ms.size() / seconds);
  for (const TKind* kind : {&version, &submit, &table, &all}) Print(*kind);
  return all.errors == 0 ? 0 : 1;
}

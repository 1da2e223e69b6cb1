// Where the score service lives and the key character it expects: built-in defaults, then the
// optional file "Online.cfg" beside "Config.cfg", then the environment, each overriding the one
// before. "Config.cfg" itself stays as the game has always written it.
//
// "Online.cfg" holds "name = value" lines; "#" starts a comment line; unknown names and bad
// values are reported on stderr and leave the setting as it was:
//   service = http://scores.example.org:8470   (the root address; web site and table share it)
//   key = V                                    (one printable character, not "|" or a space)
//   connect_timeout_ms = 2000                  (100 .. 60000)
//   total_timeout_ms = 4000                    (100 .. 120000)
// Environment: VEXHOLLOW_SCORE_SERVICE and VEXHOLLOW_SCORE_KEY.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

inline constexpr std::string_view OnlineSettingsFileName = "Online.cfg";
inline constexpr std::string_view DefaultScoreService = "http://127.0.0.1:8470";
inline constexpr char DefaultScoreKey = 'V';
inline constexpr std::string_view ScoreServiceEnv = "VEXHOLLOW_SCORE_SERVICE";
inline constexpr std::string_view ScoreKeyEnv = "VEXHOLLOW_SCORE_KEY";

struct TScoreSettings {
  std::string Service{DefaultScoreService};  // no trailing "/"
  char Key = DefaultScoreKey;
  long ConnectTimeoutMs = 2000;
  long TotalTimeoutMs = 4000;

  bool operator==(const TScoreSettings&) const = default;
};

// A root address the game may use: "http://" or "https://", a host, an optional port and path;
// no query, fragment, user info, space or control character. Returns it without trailing "/",
// or nullopt.
std::optional<std::string> NormalizeServiceAddress(std::string_view address);

// A key the message format can carry: one printable ASCII character other than "|" and space.
bool ValidScoreKey(std::string_view key);

// Applies the lines of an "Online.cfg" text to `settings`; returns one message per line that
// was not used (the caller prints them).
std::vector<std::string> ApplyOnlineSettings(std::string_view text, TScoreSettings& settings);

// Reads the environment variable of that name; nullopt when unset.
using TEnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
TEnvLookup ProcessEnvironment();

// Defaults, then `settingsFile` when it exists (a file that cannot be read is reported and
// skipped), then the environment. Problems go to *problems (one message each), never fatal.
TScoreSettings LoadScoreSettings(const std::string& settingsFile, const TEnvLookup& env,
                                 std::vector<std::string>* problems);

}  // namespace vh

#include "net/score_settings.h"

#include <charconv>
#include <cstdlib>

#include "store/regular_file.h"

namespace vh {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::optional<long> ParseMs(std::string_view text, long low, long high) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// Applies one named value; returns a message when it is not used.
std::string ApplyOne(std::string_view name, std::string_view value, TScoreSettings& settings) {
  if (name == "service") {
    auto address = NormalizeServiceAddress(value);
    if (!address) return "not an http:// or https:// root address: \"" + std::string(value) + "\"";
    settings.Service = *address;
  } else if (name == "key") {
    if (!ValidScoreKey(value)) return "the key must be one printable character other than | and space";
    settings.Key = value.front();
  } else if (name == "connect_timeout_ms") {
    auto ms = ParseMs(value, 100, 60000);
    if (!ms) return "connect_timeout_ms must be a whole number from 100 to 60000";
    settings.ConnectTimeoutMs = *ms;
  } else if (name == "total_timeout_ms") {
    auto ms = ParseMs(value, 100, 120000);
    if (!ms) return "total_timeout_ms must be a whole number from 100 to 120000";
    settings.TotalTimeoutMs = *ms;
  } else {
    return "unknown setting \"" + std::string(name) + "\"";
  }
  return {};
}

}  // namespace

std::optional<std::string> NormalizeServiceAddress(std::string_view address) {
  std::string_view rest;
  std::string scheme;
  if (address.starts_with("http://")) {
    scheme = "http://";
  } else if (address.starts_with("https://")) {
    scheme = "https://";
  } else {
    return std::nullopt;
  }
  rest = address.substr(scheme.size());
  for (char c : rest) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return std::nullopt;
    // A query or fragment would swallow the script's own query; user info has no place here.
    if (c == '?' || c == '#' || c == '@' || c == '\\') return std::nullopt;
  }
  const auto slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  std::string_view host = authority;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    host = authority.substr(0, close + 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  if (host.empty()) return std::nullopt;
  if (host.front() != '[') {
    for (char c : host)
      if (!IsAsciiAlnum(c) && c != '-' && c != '.') return std::nullopt;
  }
  const std::string_view afterHost = authority.substr(host.size());
  if (!afterHost.empty()) {
    if (afterHost.front() != ':') return std::nullopt;
    const std::string_view port = afterHost.substr(1);
    if (!ParseMs(port, 1, 65535) || port.front() == '0') return std::nullopt;
  }
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return scheme + std::string(authority) + std::string(path);
}

bool ValidScoreKey(std::string_view key) {
  return key.size() == 1 && key.front() > ' ' && key.front() < 0x7f && key.front() != '|';
}

std::vector<std::string> ApplyOnlineSettings(std::string_view text, TScoreSettings& settings) {
  std::vector<std::string> problems;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const auto equals = line.find('=');
    std::string problem;
    if (equals == std::string_view::npos) {
      problem = "not a \"name = value\" line";
    } else {
      problem = ApplyOne(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), settings);
    }
    if (!problem.empty()) problems.push_back("line " + std::to_string(lineNumber) + ": " + problem);
  }
  return problems;
}

TEnvLookup ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

TScoreSettings LoadScoreSettings(const std::string& settingsFile, const TEnvLookup& env,
                                 std::vector<std::string>* problems) {
  TScoreSettings settings;
  auto report = [&](std::string message) {
    if (problems) problems->push_back(std::move(message));
  };

  // The file is a few lines; anything large is not ours and is not read. A FIFO or device
  // under the name is skipped without waiting on it.
  constexpr std::size_t limit = 64 * 1024;
  std::string text, error;
  switch (ReadRegularFile(settingsFile, limit, text, error)) {
    case TRegularFileRead::Missing: break;
    case TRegularFileRead::Failed: report(error); break;
    case TRegularFileRead::Loaded:
      for (auto& problem : ApplyOnlineSettings(text, settings)) report(settingsFile + ", " + problem);
      break;
  }

  if (auto service = env(std::string(ScoreServiceEnv))) {
    if (auto address = NormalizeServiceAddress(*service)) {
      settings.Service = *address;
    } else {
      report(std::string(ScoreServiceEnv) + ": not an http:// or https:// root address, ignored");
    }
  }
  if (auto key = env(std::string(ScoreKeyEnv))) {
    if (ValidScoreKey(*key)) {
      settings.Key = key->front();
    } else {
      report(std::string(ScoreKeyEnv) + ": not one printable character other than | and space, ignored");
    }
  }
  return settings;
}

}  // namespace vh

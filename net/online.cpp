#include "net/online.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "net/curl_http.h"
#include "net/score_protocol.h"
#include "store/text_encoding.h"

namespace vh {

namespace {

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = text[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != prefix[i]) return false;
  }
  return true;
}

// The web address of an Internet shortcut ("[InternetShortcut]" ... "URL=http://..."), when it
// is an http or https address without spaces or control characters; "" otherwise.
std::string ShortcutAddress(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  for (int lines = 0; lines < 200 && std::getline(in, line); ++lines) {
    std::string_view text = TrimLine(line);
    if (!StartsWithNoCase(text, "url=")) continue;
    text.remove_prefix(4);
    if (!StartsWithNoCase(text, "http://") && !StartsWithNoCase(text, "https://")) return {};
    for (char c : text) {
      const auto u = static_cast<unsigned char>(c);
      if (u <= 0x20 || u == 0x7f) return {};
    }
    return std::string(text);
  }
  return {};
}

}  // namespace

THttpOptions ScoreHttpOptions(const TScoreSettings& settings) {
  THttpOptions options;
  options.ConnectTimeoutMs = settings.ConnectTimeoutMs;
  options.TotalTimeoutMs = settings.TotalTimeoutMs;
  // A version reply is one short line; the submission's reply is not read at all.
  options.MaxReplyBytes = 16 * 1024;
  options.UserAgent = std::string(ScoreUserAgent);
  options.Headers = {"Accept: " + std::string(ScoreAcceptHeader),
                     "Content-Type: " + std::string(ScoreContentType)};
  options.Cookies = true;
  return options;
}

TOnline::TOnline(const TScoreSettings& settings, std::unique_ptr<HttpClient> http, TOnlineHooks hooks)
    : settings_(settings), http_(std::move(http)), hooks_(std::move(hooks)) {}

TOnline::~TOnline() = default;
TOnline::TOnline(TOnline&&) noexcept = default;
TOnline& TOnline::operator=(TOnline&&) noexcept = default;

TScoreSettings LoadGameScoreSettings(const std::string& settingsFile) {
  std::vector<std::string> problems;
  TScoreSettings settings = LoadScoreSettings(settingsFile, ProcessEnvironment(), &problems);
  for (const auto& problem : problems) std::cerr << "Vexhollow: " << problem << std::endl;
  return settings;
}

TSendOutcome TOnline::SendScore(const std::string& name, int32_t score, const std::string& country) {
  if (!http_) http_ = MakeCurlHttpClient(ScoreHttpOptions(settings_));
  const THttpReply version = http_->Get(VersionCheckAddress(settings_.Service));
  const std::string reply = version.Ok ? version.Body : std::string();
  if (!VersionReplyAccepted(reply)) {
    std::cerr << "Vexhollow: score service " << settings_.Service << ": "
              << (version.Ok ? "the version check was not answered with OK" : version.Error) << std::endl;
    if (hooks_.ShowMessage) hooks_.ShowMessage(std::string(ConnectFailedText));
    return TSendOutcome::NotAccepted;
  }

  TScoreMessage message;
  message.Name = name;
  message.Score = score;
  message.Key = settings_.Key;
  message.P = EchoValue(reply);
  message.Country = country;
  // The submission's failure and reply are none of the player's concern.
  http_->Get(SubmissionAddress(settings_.Service, EncodeText(BuildScoreMessage(message))));
  return TSendOutcome::Sent;
}

void TOnline::GoWeb(const std::string& target) {
  lastOpened_ = target;
  if (hooks_.Open) hooks_.Open(target);
}

std::string TOnline::WebSite() const { return WebSiteAddress(settings_.Service); }

std::string TOnline::OnlineTable() const { return OnlineTableAddress(settings_.Service); }

bool TOnline::OpenPlayUrl(const std::string& playUrlPath) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(playUrlPath, error)) return false;
  const std::string address = ShortcutAddress(playUrlPath);
  GoWeb(address.empty() ? playUrlPath : address);
  return true;
}

}  // namespace vh

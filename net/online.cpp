/*
 * Sends a result to the score service with two GETs on one client made when first needed, then may
 * POST the game's recording, and opens the service's pages and the play.url shortcut through the
 * hooks. Without a handed-in client, TOnline loads libcurl only on first use. A separate probe
 * client, whose total timeout is cut to the connect timeout, checks that the service answers
 * before a page opens; a handed-in client serves as both. SendScore needs an accepted version
 * reply before it builds the message, because the submission and the recording address both carry
 * the value EchoValue takes from that reply. Failures go to stderr and, when ShowMessage is set,
 * to a box.
 */
#include "net/online.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "net/curl_http.h"
#include "net/recording_upload.h"
#include "net/score_protocol.h"
#include "store/text_encoding.h"

namespace vh {

namespace {

// Drops trailing CR, spaces and tabs and leading spaces and tabs, so a CRLF shortcut's "URL=..."
// line matches and its address carries no '\r'.
std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// Only `text` is lowered, and only ASCII capitals, so `prefix` must be lower case already: "URL="
// in the file matches "url=", but a prefix "URL=" would never match.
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
  // Reads at most 200 lines, and the first "url=" line decides: a non-http address or one with a
  // space or control byte returns "" without looking further. A missing file fails the first
  // getline and also gives "".
  for (int lines = 0; lines < 200 && std::getline(in, line); ++lines) {
    std::string_view text = TrimLine(line);
    if (!StartsWithNoCase(text, "url=")) continue;
    text.remove_prefix(4);
    if (!StartsWithNoCase(text, "http://") && !StartsWithNoCase(text, "https://")) return {};
    for (char c : text) {
      const auto u = static_cast<unsigned char>(c);
      // u <= 0x20 covers the space and every control byte; 0x7f is DEL.
      if (u <= 0x20 || u == 0x7f) return {};
    }
    return std::string(text);
  }
  return {};
}

// What a service said, as it may be shown or printed: its printable ASCII only, and not much
// of it (a box or a terminal must not take orders from it).
std::string Printable(std::string_view text, std::size_t limit) {
  std::string shown;
  // The text is cut to `limit` before filtering, so the result can be shorter: "a\nb" with limit 2
  // gives "a". Bytes from 0x80 up fail the test whether char is signed or not.
  for (char c : text.substr(0, limit))
    if (c >= 0x20 && c < 0x7f) shown += c;
  return shown;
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

// httpHandedIn_ is initialised after http_ (their declaration order), so it sees the client
// already moved in and tells Probe to reuse it.
TOnline::TOnline(const TScoreSettings& settings, std::unique_ptr<HttpClient> http, TOnlineHooks hooks)
    : settings_(settings),
      http_(std::move(http)),
      httpHandedIn_(http_ != nullptr),
      hooks_(std::move(hooks)) {}

TOnline::~TOnline() = default;
TOnline::TOnline(TOnline&&) noexcept = default;
TOnline& TOnline::operator=(TOnline&&) noexcept = default;

TScoreSettings LoadGameScoreSettings(const std::string& settingsFile) {
  std::vector<std::string> problems;
  TScoreSettings settings = LoadScoreSettings(settingsFile, ProcessEnvironment(), &problems);
  for (const auto& problem : problems) std::cerr << "Vexhollow: " << problem << std::endl;
  return settings;
}

// Only a 2xx reply whose body is exactly "OK" is stored. Status 403 with "ERROR|banned" gives
// "refused the result: banned". Status 200 with "stored" gives "could not store the result: it did
// not confirm it". 3xx and 5xx also read "could not store".
std::string SubmissionProblem(const THttpReply& reply) {
  if (reply.Ok && reply.Body == "OK") return {};
  if (reply.Status == 0) return std::string(ConnectFailedText);
  // The service says why after "ERROR|".
  std::string why;
  if (reply.Body.starts_with("ERROR|")) why = Printable(std::string_view(reply.Body).substr(6), 120);
  if (why.empty()) why = reply.Ok ? "it did not confirm it" : "HTTP status " + std::to_string(reply.Status);
  if (reply.Status >= 400 && reply.Status < 500) return "The score service refused the result: " + why;
  return "The score service could not store the result: " + why;
}

HttpClient& TOnline::Http() {
  // A handed-in client is never replaced; otherwise the first online action loads libcurl.
  if (!http_) http_ = MakeCurlHttpClient(ScoreHttpOptions(settings_));
  return *http_;
}

HttpClient& TOnline::Probe() {
  if (probe_) return *probe_;
  if (httpHandedIn_) return *http_;
  // With the default 2000/4000 ms, the probe gives up after 2000 ms in all.
  THttpOptions options = ScoreHttpOptions(settings_);
  options.TotalTimeoutMs = options.ConnectTimeoutMs;
  probe_ = MakeCurlHttpClient(options);
  return *probe_;
}

TSendOutcome TOnline::SendScore(const std::string& name, int32_t score, const std::string& country,
                                const std::string& recording) {
  // Reset first, so a refused result or one without a recording reports NotSent.
  lastRecording_ = TRecordingOutcome::NotSent;
  HttpClient& http = Http();
  // The submission reuses this client, so cookies the version check sets go with it.
  const THttpReply version = http.Get(VersionCheckAddress(settings_.Service));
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
  // The same P later names the recording in its upload address.
  message.P = EchoValue(reply);
  message.Country = country;
  const THttpReply sent =
      http.Get(SubmissionAddress(settings_.Service, EncodeText(BuildScoreMessage(message))));
  const std::string problem = SubmissionProblem(sent);
  if (problem.empty()) {
    // The recording's outcome only sets lastRecording_; the result still counts as Sent.
    if (!recording.empty()) SendRecording(message.P, recording);
    return TSendOutcome::Sent;
  }
  std::cerr << "Vexhollow: score service " << settings_.Service << ": the result was not stored: "
            << (sent.Error.empty() ? Printable(sent.Body, 200) : sent.Error) << std::endl;
  if (hooks_.ShowMessage) hooks_.ShowMessage(problem);
  return TSendOutcome::Refused;
}

TRecordingOutcome TOnline::SendRecording(const std::string& p, const std::string& recording) {
  std::string why;
  THttpReply sent;
  try {
    const std::string compressed = CompressRecording(recording);
    // The size is checked before any request: a recording too long is never posted but still gets
    // a box. A compression failure or any std::exception from the client ends up in `why` the same
    // way.
    if (compressed.size() > MaxRecordingCompressed) {
      why = "the game is too long to be checked";
    } else {
      sent = Http().Post(RecordingUploadAddress(settings_.Service, p), std::string(RecordingContentType),
                         compressed);
    }
  } catch (const std::exception& error) {
    why = error.what();
  }
  // Any 2xx counts; unlike the submission, the body is not checked.
  if (why.empty() && sent.Ok) return lastRecording_ = TRecordingOutcome::Accepted;
  // 404 or 405 means the service lacks the path: no box, only stderr.
  if (why.empty() && (sent.Status == 404 || sent.Status == 405)) {
    // A service that does not check games: the result is on its table, unverified.
    std::cerr << "Vexhollow: score service " << settings_.Service
              << ": it does not take recordings; the result stays unverified" << std::endl;
    return lastRecording_ = TRecordingOutcome::NotChecked;
  }
  if (why.empty()) {
    // The service's "ERROR|" text when it has one, otherwise the status, or "no answer" for status
    // 0.
    if (sent.Body.starts_with("ERROR|")) why = Printable(std::string_view(sent.Body).substr(6), 120);
    if (why.empty())
      why = sent.Status == 0 ? std::string("no answer") : "HTTP status " + std::to_string(sent.Status);
  }
  std::cerr << "Vexhollow: score service " << settings_.Service
            << ": the game's recording was not taken: " << (sent.Error.empty() ? why : sent.Error)
            << std::endl;
  if (hooks_.ShowMessage)
    hooks_.ShowMessage(
        "The result was stored, but the recording of the game did not reach the score service, "
        "so it stays unverified: " +
        why);
  return lastRecording_ = TRecordingOutcome::Failed;
}

void TOnline::GoWeb(const std::string& target) {
  // Recorded even without an Open hook, so the scenario runner sees the target.
  lastOpened_ = target;
  if (hooks_.Open) hooks_.Open(target);
}

bool TOnline::GoServicePage(const std::string& address) {
  // Any page the service itself serves, even an error, shows that it is there; no answer, or a
  // proxy's 5xx for a service behind it that is down, does not.
  const THttpReply reply = Probe().Get(WebSite());
  if (reply.Status == 0 || reply.Status >= 500) {
    std::cerr << "Vexhollow: score service " << settings_.Service << ": "
              << (reply.Error.empty() ? "no answer" : reply.Error) << std::endl;
    if (hooks_.ShowMessage)
      hooks_.ShowMessage("The score service at " + settings_.Service +
                         " does not answer.\nTo use another, put a line \"service = http://host:port\" in " +
                         std::string(OnlineSettingsFileName) + " beside Config.cfg.");
    return false;
  }
  GoWeb(address);
  return true;
}

std::string TOnline::WebSite() const { return WebSiteAddress(settings_.Service); }

std::string TOnline::OnlineTable() const { return OnlineTableAddress(settings_.Service); }

bool TOnline::OpenPlayUrl(const std::string& playUrlPath) {
  std::error_code error;
  // The error_code overload does not throw: a missing or unreadable path returns false and nothing
  // is opened.
  if (!std::filesystem::is_regular_file(playUrlPath, error)) return false;
  const std::string address = ShortcutAddress(playUrlPath);
  // A file without a usable "URL=" line is handed on itself.
  GoWeb(address.empty() ? playUrlPath : address);
  return true;
}

}  // namespace vh

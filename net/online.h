// The game's online side: sending a result to the score service and opening the web links.
// It knows nothing of windows: the message box and the desktop's "open" are handed in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/http.h"
#include "net/score_settings.h"

namespace vh {

// The file beside the game that is opened when the player quits from the main menu.
inline constexpr std::string_view PlayUrlFileName = "play.url";

// How a SendScore ended (the game itself does not look; tests and diagnostics do).
enum class TSendOutcome {
  Sent,         // the service answered the submission with "OK": the result is stored
  NotAccepted,  // no connection, an HTTP error, or a reply not starting with "OK": box shown
  Refused,      // the submission was refused, failed or not answered: box shown
};

// How the recording of a stored result fared (the game itself does not look either).
enum class TRecordingOutcome {
  NotSent,     // no result stored, or no recording to send
  Accepted,    // the service took it to check the result
  NotChecked,  // the service does not check recordings (no such path): the result stays unverified
  Failed,      // refused, failed or not answered: box shown
};

// What the player is told when the submission itself did not store the result: `reply` is
// what the service answered (or the failure to answer). Empty for a stored result.
std::string SubmissionProblem(const THttpReply& reply);

struct TOnlineHooks {
  // A modal information box with one OK button; returns when it is closed.
  std::function<void(const std::string& text)> ShowMessage;
  // The desktop's "open" of an address or a file; its result is ignored.
  std::function<bool(const std::string& target)> Open;
};

// The HTTP options of both requests: the headers of the protocol, cookies, the settings'
// timeouts and a reply limit.
THttpOptions ScoreHttpOptions(const TScoreSettings& settings);

// The game's settings: `settingsFile` ("Online.cfg" beside "Config.cfg") and the process
// environment over the built-in defaults; each problem is printed on stderr.
TScoreSettings LoadGameScoreSettings(const std::string& settingsFile);

class TOnline {
 public:
  // `http` nullptr: libcurl with ScoreHttpOptions(settings), made when first needed.
  TOnline(const TScoreSettings& settings, std::unique_ptr<HttpClient> http, TOnlineHooks hooks);
  ~TOnline();
  TOnline(TOnline&&) noexcept;
  TOnline& operator=(TOnline&&) noexcept;

  // Both requests block until they end (at most the settings' timeouts each):
  //  1. GET the version check; any failure counts as an empty reply.
  //  2. A reply not starting with "OK": the box "Can't connect to server!", nothing is sent.
  //  3. P := the fifth field; M := the message with its "0" fill; GET the submission with
  //     EncodeText(M).
  //  4. Unless it is answered "OK", a box says what happened (SubmissionProblem): the player
  //     always learns whether the result arrived.
  //  5. A stored result's `recording` (the game's .vxr text; empty: none) is sent with
  //     SendRecording, so the service can replay the game and mark the result verified.
  TSendOutcome SendScore(const std::string& name, int32_t score, const std::string& country,
                         const std::string& recording = {});

  // POSTs `recording`, compressed, for the result stored with the one-time value `p`, within
  // the same timeouts. A service without the path leaves the result unverified and the player
  // is not troubled; any other failure costs nothing but a box that says so.
  TRecordingOutcome SendRecording(const std::string& p, const std::string& recording);

  // Hands `target` (an address or a file name) to the desktop's "open"; failures are ignored.
  void GoWeb(const std::string& target);
  // A page of the score service (WebSite(), OnlineTable()): the service is asked first, with
  // a quick request of the connect timeout; when it does not answer, a box names its address
  // and how to set another instead of the browser opening a dead page. Returns whether the
  // page was handed on.
  bool GoServicePage(const std::string& address);

  // The game's web site and its online table, both on the service's host.
  std::string WebSite() const;
  std::string OnlineTable() const;

  // Quitting from the main menu: when `playUrlPath` ("play.url" in the run folder) exists, opens
  // the address its "URL=" line names (an Internet shortcut, which a Linux desktop cannot open
  // by itself), or the file itself when it names none. Returns whether it handed anything on.
  bool OpenPlayUrl(const std::string& playUrlPath);

  const TScoreSettings& Settings() const { return settings_; }
  // How the last SendRecording ended.
  TRecordingOutcome LastRecording() const { return lastRecording_; }
  // What GoWeb last handed on ("" before the first call), for the scenario runner's dump.
  const std::string& LastOpened() const { return lastOpened_; }

 private:
  HttpClient& Http();
  HttpClient& Probe();

  TScoreSettings settings_;
  std::unique_ptr<HttpClient> http_;
  bool httpHandedIn_ = false;          // tests answer for the network: probe_ is http_ then
  std::unique_ptr<HttpClient> probe_;  // the check before a page opens, within the connect timeout
  TOnlineHooks hooks_;
  std::string lastOpened_;
  TRecordingOutcome lastRecording_ = TRecordingOutcome::NotSent;
};

}  // namespace vh

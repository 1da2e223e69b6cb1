// The score service's protocol: the addresses the game asks for, the reading of the version
// check's reply, and the result message in both directions. Plain functions without I/O, shared
// by the game (net/online.h) and the service (net/scored/).
//
// A submission is two GETs of one script on the service's host:
//   <service>/cgi/version.pl?version&prg=Vexhollow      reply "OK|...": its fifth field is P
//   <service>/cgi/version.pl?hs&prg=Vexhollow&inf=<EncodeText(M)>
// where M = "type=0|name=<name>|score=<score>|key=<key>|p=<P>|add=<country>|z=<0 to 4 '0'>",
// the zeros making the length of M a multiple of 5 so that DecodeText gives M back exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vh {

inline constexpr std::string_view ScoreScriptPath = "/cgi/version.pl";
inline constexpr std::string_view VersionCheckQuery = "version&prg=Vexhollow";
inline constexpr std::string_view SubmissionQueryPrefix = "hs&prg=Vexhollow&inf=";
inline constexpr std::string_view OnlineTableQuery = "prg=Vexhollow&show&type=0";

// The one message the player ever sees from the online side.
inline constexpr std::string_view ConnectFailedText = "Can't connect to server!";

// Request headers of both GETs.
inline constexpr std::string_view ScoreAcceptHeader = "text/html, */*";
inline constexpr std::string_view ScoreUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
inline constexpr std::string_view ScoreContentType = "text/html";

// `service` is the service's root address without a trailing "/" ("http://127.0.0.1:8470"),
// as TScoreSettings keeps it.
std::string VersionCheckAddress(std::string_view service);
std::string SubmissionAddress(std::string_view service, std::string_view encodedMessage);
std::string OnlineTableAddress(std::string_view service);
// The game's web site: the root page of the same host.
std::string WebSiteAddress(std::string_view service);

// A version reply is accepted when its first two characters are "OK" (upper case).
bool VersionReplyAccepted(std::string_view reply);

// The echo value P: the text between the fourth and the fifth "|" ("OK|a|b|c|d|e" gives "d");
// empty when the reply holds fewer than five "|".
std::string EchoValue(std::string_view reply);

// The fields of a result message, in their order.
struct TScoreMessage {
  std::string Name;  // the name edit's text
  int32_t Score = 0;
  char Key = 0;         // the character the service expects
  std::string P;        // the echo value of the version check
  std::string Country;  // the country edit's text (may be empty)

  bool operator==(const TScoreMessage&) const = default;
};

// M with its "0" fill: the plain text that is encoded into the submission's "inf=".
std::string BuildScoreMessage(const TScoreMessage& message);

// The service's reading of a decoded M: the seven pieces in order with their labels, type "0",
// a decimal 32-bit score, a key of exactly one character and a fill of 0 to 4 "0" that makes
// the length a multiple of 5. Field contents are not judged here (names, P, country: the
// service's rules). nullopt, with the reason in *why when given, for anything else.
std::optional<TScoreMessage> ParseScoreMessage(std::string_view text, std::string* why = nullptr);

}  // namespace vh

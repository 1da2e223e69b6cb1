#include "net/score_protocol.h"

#include <array>
#include <charconv>
#include <limits>

namespace vh {

namespace {

std::string ScriptAddress(std::string_view service, std::string_view query) {
  std::string address(service);
  address += ScoreScriptPath;
  address += '?';
  address += query;
  return address;
}

}  // namespace

std::string VersionCheckAddress(std::string_view service) {
  return ScriptAddress(service, VersionCheckQuery);
}

std::string SubmissionAddress(std::string_view service, std::string_view encodedMessage) {
  std::string query(SubmissionQueryPrefix);
  query += encodedMessage;
  return ScriptAddress(service, query);
}

std::string OnlineTableAddress(std::string_view service) { return ScriptAddress(service, OnlineTableQuery); }

std::string WebSiteAddress(std::string_view service) { return std::string(service) + "/"; }

bool VersionReplyAccepted(std::string_view reply) { return reply.substr(0, 2) == "OK"; }

std::string EchoValue(std::string_view reply) {
  // Five times: the text before the first "|" is the field, the text after it what remains.
  // Without a "|" the field is empty and the rest stays as it is.
  std::string_view field;
  for (int i = 0; i < 5; ++i) {
    const auto bar = reply.find('|');
    if (bar == std::string_view::npos) {
      field = {};
      continue;
    }
    field = reply.substr(0, bar);
    reply.remove_prefix(bar + 1);
  }
  return std::string(field);
}

std::string BuildScoreMessage(const TScoreMessage& message) {
  std::string m = "type=0";
  m += "|name=" + message.Name;
  m += "|score=" + std::to_string(message.Score);
  m += "|key=";
  m += message.Key;
  m += "|p=" + message.P;
  m += "|add=" + message.Country;
  m += "|z=";
  while (m.size() % 5 != 0) m += '0';
  return m;
}

std::optional<TScoreMessage> ParseScoreMessage(std::string_view text, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<TScoreMessage> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (text.size() % 5 != 0) return refuse("the message's length is not a multiple of 5");

  static constexpr std::array<std::string_view, 7> labels = {
      "type=", "name=", "score=", "key=", "p=", "add=", "z="};
  std::array<std::string_view, 7> values;
  std::string_view rest = text;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    std::string_view piece = rest;
    const auto bar = rest.find('|');
    if (i + 1 < labels.size()) {
      if (bar == std::string_view::npos) return refuse("the message has too few fields");
      piece = rest.substr(0, bar);
      rest.remove_prefix(bar + 1);
    } else if (bar != std::string_view::npos) {
      return refuse("the message has too many fields");
    }
    if (piece.substr(0, labels[i].size()) != labels[i]) return refuse("a field is missing or out of order");
    values[i] = piece.substr(labels[i].size());
  }

  if (values[0] != "0") return refuse("the type is not 0");
  const std::string_view fill = values[6];
  if (fill.size() > 4 || fill.find_first_not_of('0') != std::string_view::npos)
    return refuse("the fill is not 0 to 4 zeros");
  // The fill is the shortest that reaches a multiple of 5; a longer one (5 or more) is refused
  // above, so with the length test this pins it down exactly.

  TScoreMessage message;
  message.Name = std::string(values[1]);

  const std::string_view score = values[2];
  const bool negative = !score.empty() && score.front() == '-';
  const std::string_view digits = negative ? score.substr(1) : score;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
      (digits.size() > 1 && digits.front() == '0') || (negative && digits == "0"))
    return refuse("the score is not a decimal number");
  int64_t value = 0;
  const auto [end, error] = std::from_chars(score.data(), score.data() + score.size(), value);
  if (error != std::errc() || end != score.data() + score.size() ||
      value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return refuse("the score is out of the 32-bit range");
  message.Score = static_cast<int32_t>(value);

  if (values[3].size() != 1) return refuse("the key is not one character");
  message.Key = values[3].front();
  message.P = std::string(values[4]);
  message.Country = std::string(values[5]);
  return message;
}

}  // namespace vh

#include "fuzz/net_checks.h"

#include <algorithm>
#include <string>

#include "net/score_protocol.h"
#include "net/score_settings.h"
#include "net/scored/submission.h"
#include "store/text_encoding.h"

namespace vh::fuzz {

const char* BrokenOnlineSettingsRule(std::string_view input) {
  TScoreSettings settings;
  const std::vector<std::string> problems = ApplyOnlineSettings(input, settings);
  if (problems.size() > static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1)
    return "more problems than lines";
  // Whatever the file says, what is used is something the game may use.
  if (NormalizeServiceAddress(settings.Service) != settings.Service)
    return "a service address that is not normal";
  if (!ValidScoreKey(std::string(1, settings.Key))) return "a key the message cannot carry";
  if (settings.ConnectTimeoutMs < 100 || settings.ConnectTimeoutMs > 60000)
    return "a connect timeout out of range";
  if (settings.TotalTimeoutMs < 100 || settings.TotalTimeoutMs > 120000)
    return "a total timeout out of range";
  // Each address the game builds from it stays on that service.
  for (const std::string& address :
       {VersionCheckAddress(settings.Service), OnlineTableAddress(settings.Service)}) {
    if (address.rfind(settings.Service, 0) != 0) return "an address built off the service";
  }
  return nullptr;
}

const char* BrokenScoreProtocolRule(std::string_view input) {
  // The version reply, as the game reads it.
  if (VersionReplyAccepted(input) != (input.substr(0, 2) == "OK"))
    return "a reply judged by more than its OK";
  const std::string echo = EchoValue(input);
  if (echo.find('|') != std::string::npos || input.find(echo) == std::string_view::npos)
    return "an echo value that is not one field of the reply";

  // A decoded message, as the service reads it: what it accepts it writes back the same.
  if (const auto message = ParseScoreMessage(input)) {
    const std::string again = BuildScoreMessage(*message);
    if (ParseScoreMessage(again) != message) return "a message that does not read back as itself";
  }
  // A submission, encoded both ways: the fuzzer's bytes as symbols, and as the text inside.
  for (const std::string& encoded : {std::string(input), EncodeText(input)}) {
    std::string why;
    const auto submission = ReadSubmission(encoded, &why);
    if (!submission) {
      if (why.empty()) return "a submission refused without a reason";
      continue;
    }
    if (encoded.size() > MaxEncodedSubmission) return "a submission over the length limit was read";
    if (!PermittedName(submission->Name) || !PermittedCountry(submission->Country) ||
        !PermittedOneTimeValue(submission->P)) {
      return "a submission with a field the service forbids was read";
    }
  }
  return nullptr;
}

}  // namespace vh::fuzz

/*
 * Builds the version reply and judges a submitted message. ReadSubmission refuses on length,
 * alphabet and symbol count before any decoding, then hands the decoded text to ParseScoreMessage
 * and applies the name, one-time value and country checks to the fields it returns. Each refusal
 * leaves its reason in *why when why is not null.
 */
#include "net/scored/submission.h"

#include "store/text_encoding.h"

namespace vh {

namespace {

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

// For example, a value "ab12cd34" and a lifetime of 600 give "OK|Vexhollow|1|600|ab12cd34|".
std::string VersionReply(std::string_view oneTimeValue, int64_t lifetimeSeconds) {
  return "OK|Vexhollow|1|" + std::to_string(lifetimeSeconds) + "|" + std::string(oneTimeValue) + "|";
}

bool PermittedName(std::string_view name) {
  if (name.empty() || name.size() > 10) return false;
  for (char c : name)
    if (!IsAsciiAlnum(c)) return false;
  return true;
}

bool PermittedCountry(std::string_view country) {
  // There is no lower bound, so an empty country passes, unlike an empty name.
  if (country.size() > 20) return false;
  for (char c : country)
    if (!IsAsciiAlnum(c) && c != ' ' && c != '-' && c != '.') return false;
  return true;
}

bool PermittedOneTimeValue(std::string_view value) {
  // Only lowercase hex passes: "AB12CD34" is refused although it has a permitted length.
  if (value.size() < 8 || value.size() > 64) return false;
  for (char c : value)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::optional<TScoreMessage> ReadSubmission(std::string_view encoded, std::string* why) {
  // The reason is written only when why is non-null, and nullopt is returned so each check can
  // return the call directly.
  auto refuse = [why](std::string reason) -> std::optional<TScoreMessage> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (encoded.empty()) return refuse("no message");
  if (encoded.size() > MaxEncodedSubmission) return refuse("the message is too long");
  if (encoded.find_first_not_of(SymbolAlphabet) != std::string_view::npos)
    return refuse("the message holds characters outside the encoding");
  // 5 characters are 40 bits, 8 symbols: any other count means fill bits in front, which a
  // message of the game never has.
  if (encoded.size() % 8 != 0) return refuse("the message is not a whole number of 5-character groups");

  std::string reason;
  auto message = ParseScoreMessage(DecodeText(encoded), &reason);
  if (!message) return refuse(reason);
  // The field checks run only once ParseScoreMessage has succeeded, and its own reason is passed
  // on unchanged.
  if (!PermittedName(message->Name)) return refuse("the name is not 1 to 10 letters and digits");
  if (!PermittedOneTimeValue(message->P)) return refuse("the one-time value is malformed");
  if (!PermittedCountry(message->Country))
    return refuse("the country holds characters that are not permitted");
  return message;
}

}  // namespace vh

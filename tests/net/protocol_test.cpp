#include <gtest/gtest.h>

#include <string>

#include "net/score_protocol.h"
#include "store/text_encoding.h"

namespace vh {
namespace {

TEST(VersionReply, EchoValueIsTheFifthField) {
  struct Case {
    const char* reply;
    const char* p;
  };
  const Case cases[] = {
      {"OK|a|b|c|d|e", "d"},
      {"OK|a|b|c|d|", "d"},
      {"OK|a|b|c|d", ""},  // four separators: P is empty
      {"OK", ""},
      {"", ""},
      {"OK||||xyz|", "xyz"},  // empty fields count too
      {"OK|a|b|c||e", ""},    // the fifth field itself is empty
      {"OK|a|b|c|d|e|f|g", "d"},
      {"OK|Vexhollow|1|600|0123abcd|", "0123abcd"},
  };
  for (const auto& c : cases) EXPECT_EQ(EchoValue(c.reply), c.p) << c.reply;
}

TEST(VersionReply, OnlyUpperCaseOkAtTheStartIsAccepted) {
  EXPECT_TRUE(VersionReplyAccepted("OK"));
  EXPECT_TRUE(VersionReplyAccepted("OK|a|b|c|d|e"));
  EXPECT_TRUE(VersionReplyAccepted("OKAY"));
  for (const char* refused : {"ok|a|b|c|d|e", "Ok", "oK", "O", "", " OK", "NO|OK", "<html>OK"})
    EXPECT_FALSE(VersionReplyAccepted(refused)) << refused;
}

TEST(ScoreMessage, PiecesInOrderFilledWithZerosToAMultipleOfFive) {
  // A 4-character name, 1234, a 2-character P and no country: 46 characters, 4 zeros added.
  TScoreMessage four{"ABCD", 1234, 'V', "xy", ""};
  const std::string m4 = BuildScoreMessage(four);
  EXPECT_EQ(m4, "type=0|name=ABCD|score=1234|key=V|p=xy|add=|z=0000");
  EXPECT_EQ(m4.size(), 50u);
  // A 3-character name: 45 characters already, nothing added.
  const std::string m3 = BuildScoreMessage({"ABC", 1234, 'V', "xy", ""});
  EXPECT_EQ(m3, "type=0|name=ABC|score=1234|key=V|p=xy|add=|z=");
  EXPECT_EQ(m3.size(), 45u);
  EXPECT_EQ(BuildScoreMessage({"N", -7, 'k', "", "Wales"}), "type=0|name=N|score=-7|key=k|p=|add=Wales|z=0");
}

TEST(ScoreMessage, EveryMessageSurvivesEncodingAndParsing) {
  const TScoreMessage messages[] = {
      {"ABCD", 1234, 'V', "xy", ""},
      {"ABC", 1234, 'V', "xy", ""},
      {"Z", 0, '!', "", ""},
      {"Player1234", 2147483647, '~', "0123456789abcdef01234567", "New Zealand"},
      {"q", -2147483647 - 1, 'V', "p", "X"},
  };
  for (const auto& message : messages) {
    const std::string m = BuildScoreMessage(message);
    ASSERT_EQ(m.size() % 5, 0u) << m;
    // The game's encoding gives the text back exactly, without a leading code 0.
    ASSERT_EQ(DecodeText(EncodeText(m)), m);
    std::string why;
    const auto parsed = ParseScoreMessage(m, &why);
    ASSERT_TRUE(parsed.has_value()) << m << ": " << why;
    EXPECT_EQ(*parsed, message) << m;
  }
}

TEST(ScoreMessage, MalformedMessagesAreRefused) {
  const char* refused[] = {
      "",
      "type=0|name=ABC|score=1234|key=V|p=xy|add=|z=0",      // 46: not a multiple of 5
      "type=1|name=ABC|score=1234|key=V|p=xy|add=|z=",       // type
      "name=ABCD|type=0|score=1234|key=V|p=xy|add=|z=0000",  // order
      "type=0|name=ABCD|score=12a4|key=V|p=xy|add=|z=0000",  // score not decimal
      "type=0|name=ABCD|score=+123|key=V|p=xy|add=|z=0000",
      "type=0|name=ABCD|score=0123|key=V|p=xy|add=|z=0000",  // leading zero
      "type=0|name=ABCDE|score=-0|key=V|p=xy|add=|z=0000",
      "type=0|name=AB|score=2147483648|key=V|p=xy|add=|z=0",  // past 32 bits
      "type=0|name=AB|score=-2147483649|key=V|p=xy|add=|z=",
      "type=0|name=AB|score=99999999999999999999|key=V|p=x|add=|z=00",
      "type=0|name=ABCD|score=1234|key=VV|p=xy|add=|z=000",    // key of two characters
      "type=0|name=ABCDE|score=1234|key=|p=xy|add=|z=0000",    // no key
      "type=0|name=ABCD|score=1234|key=V|p=xy|add=|z=00001",   // fill not zeros
      "type=0|name=ABC|score=1234|key=V|p=xy|add=|z=00000",    // a whole 5 zeros too many
      "type=0|name=ABCD|score=1234|key=V|p=xy|add=|x=|z=000",  // an extra field
      "type=0|name=ABCD|score=1234|key=V|p=xy|z=0000000000",   // a missing field
      "type=0|name=A|B|score=1234|key=V|p=xy|add=|z=0000",     // a "|" inside the name
  };
  for (const char* text : refused) {
    std::string why;
    EXPECT_FALSE(ParseScoreMessage(text, &why).has_value()) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST(ScoreAddresses, AllOnTheServiceHost) {
  const std::string service = "http://scores.example.org:8470";
  EXPECT_EQ(VersionCheckAddress(service), service + "/cgi/version.pl?version&prg=Vexhollow");
  EXPECT_EQ(SubmissionAddress(service, "ABC234"), service + "/cgi/version.pl?hs&prg=Vexhollow&inf=ABC234");
  EXPECT_EQ(OnlineTableAddress(service), service + "/cgi/version.pl?prg=Vexhollow&show&type=0");
  EXPECT_EQ(WebSiteAddress(service), service + "/");
}

}  // namespace
}  // namespace vh

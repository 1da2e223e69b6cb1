/*
 * Tests how the game's online score settings are read. Service addresses must be a root http or
 * https address and are normalized by dropping trailing slashes; the key must be one printable
 * character other than bar and space. A settings text is applied line by line, with each bad line
 * reported and left without effect. LoadScoreSettings layers the defaults, a settings file and
 * environment values read through a supplied lookup, with the environment winning. It reports, and
 * skips, a file that is unreadable, larger than 64 KiB or a FIFO.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <stdlib.h>

#include "net/score_settings.h"

namespace vh {
namespace {

// Trailing slashes go, doubled ones included, while a path is kept. Refused: no scheme or another
// scheme, an empty host, a port that is 0, above 65535, not numeric or empty, a space, a query, a
// fragment, user information, a line break, an underscore, an unclosed bracket.
TEST(ServiceAddress, RootAddressesAreNormalizedOthersRefused) {
  const std::pair<const char*, const char*> accepted[] = {
      {"http://127.0.0.1:8470", "http://127.0.0.1:8470"},
      {"http://127.0.0.1:8470/", "http://127.0.0.1:8470"},
      {"https://scores.example.org", "https://scores.example.org"},
      {"http://example.org/games/vexhollow//", "http://example.org/games/vexhollow"},
      {"http://[::1]:8470", "http://[::1]:8470"},
  };
  for (const auto& [in, out] : accepted)
    EXPECT_EQ(NormalizeServiceAddress(in), std::optional<std::string>(out)) << in;
  for (const char* refused :
       {"", "127.0.0.1:8470", "ftp://example.org", "file:///etc/passwd", "http://", "http://:8470",
        "http://example.org:0", "http://example.org:65536", "http://example.org:80a", "http://example.org:",
        "http://exa mple.org", "http://example.org/a?b=c", "http://example.org/#x", "http://user@example.org",
        "http://example.org\n", "http://ex_ample.org", "http://[::1", "javascript:alert(1)"})
    EXPECT_FALSE(NormalizeServiceAddress(refused).has_value()) << refused;
}

TEST(ScoreKey, OnePrintableCharacterOtherThanBarAndSpace) {
  for (const char* ok : {"V", "0", "~", "!", "%"}) EXPECT_TRUE(ValidScoreKey(ok)) << ok;
  // Only printable ASCII passes: a tab, DEL and an 8-bit byte are refused along with "|" and
  // space.
  for (const char* bad : {"", "VV", "|", " ", "\t", "\x7f", "\xc3"}) EXPECT_FALSE(ValidScoreKey(bad)) << bad;
}

TEST(OnlineSettingsFile, GoodLinesApplyBadLinesAreReportedAndChangeNothing) {
  TScoreSettings settings;
  // Comment lines, blank lines, CRLF endings and spaces around "=" are all accepted. Five lines
  // fail: 6 is below the minimum, 7 is a bad key, 8 has an unknown name, 9 has no "=", 10 is a bad
  // address. Problems are reported in line order.
  const auto problems = ApplyOnlineSettings(
      "# the club's server\r\n"
      "service = https://scores.example.org/\r\n"
      "\n"
      "key=Q\n"
      "connect_timeout_ms = 1500\n"
      "total_timeout_ms = 99\n"  // below the minimum
      "key = ||\n"               // refused, Q stays
      "colour = green\n"
      "just words\n"
      "service = http://bad host\n",  // refused, the first address stays
      settings);
  EXPECT_EQ(settings.Service, "https://scores.example.org");
  EXPECT_EQ(settings.Key, 'Q');
  EXPECT_EQ(settings.ConnectTimeoutMs, 1500);
  // A value below the minimum is refused and the default kept, not raised to the minimum.
  EXPECT_EQ(settings.TotalTimeoutMs, TScoreSettings{}.TotalTimeoutMs);
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_NE(problems[0].find("line 6"), std::string::npos) << problems[0];
  EXPECT_NE(problems[3].find("line 9"), std::string::npos) << problems[3];
}

class LoadScoreSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vh_net_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = (folder_ / "Online.cfg").string();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void Write(const std::string& text) {
    std::ofstream out(file_, std::ios::binary);
    out << text;
  }
  // The lookup reads env_ on each call, so a test can change env_ between loads and reuse Env().
  TEnvLookup Env() const {
    return [this](const std::string& name) -> std::optional<std::string> {
      auto found = env_.find(name);
      if (found == env_.end()) return std::nullopt;
      return found->second;
    };
  }

  std::filesystem::path folder_;
  std::string file_;
  std::map<std::string, std::string> env_;
  // Collects problems across loads; a test clears it before counting anew.
  std::vector<std::string> problems_;
};

TEST_F(LoadScoreSettingsTest, DefaultsWithoutFileOrEnvironment) {
  // file_ does not exist yet in the new folder, and a missing file gives the defaults without any
  // problem.
  EXPECT_EQ(LoadScoreSettings(file_, Env(), &problems_), TScoreSettings{});
  EXPECT_EQ(TScoreSettings{}.Service, "http://127.0.0.1:8470");
  EXPECT_TRUE(problems_.empty());
}

TEST_F(LoadScoreSettingsTest, EnvironmentOverridesTheFileWhichOverridesTheDefaults) {
  Write("service = http://file.example.org\nkey = F\nconnect_timeout_ms = 700\n");
  TScoreSettings fromFile = LoadScoreSettings(file_, Env(), &problems_);
  EXPECT_EQ(fromFile.Service, "http://file.example.org");
  EXPECT_EQ(fromFile.Key, 'F');
  EXPECT_EQ(fromFile.ConnectTimeoutMs, 700);

  env_["VEXHOLLOW_SCORE_SERVICE"] = "http://env.example.org:9000/";
  env_["VEXHOLLOW_SCORE_KEY"] = "E";
  TScoreSettings fromEnv = LoadScoreSettings(file_, Env(), &problems_);
  EXPECT_EQ(fromEnv.Service, "http://env.example.org:9000");
  EXPECT_EQ(fromEnv.Key, 'E');
  // Only the service and key have variables here, so the connect timeout still comes from the
  // file.
  EXPECT_EQ(fromEnv.ConnectTimeoutMs, 700);
  EXPECT_TRUE(problems_.empty());
}

TEST_F(LoadScoreSettingsTest, BadEnvironmentValuesAreReportedAndIgnored) {
  Write("key = F\n");
  env_["VEXHOLLOW_SCORE_SERVICE"] = "gopher://x";
  env_["VEXHOLLOW_SCORE_KEY"] = "too long";
  TScoreSettings settings = LoadScoreSettings(file_, Env(), &problems_);
  // The refused variable falls back to the next layer: the file names no service, so the default
  // remains, while the file's key F is kept over the bad key variable. One problem is reported for
  // each variable.
  EXPECT_EQ(settings.Service, TScoreSettings{}.Service);
  EXPECT_EQ(settings.Key, 'F');
  EXPECT_EQ(problems_.size(), 2u);
}

TEST_F(LoadScoreSettingsTest, AFileThatIsNotReadableOrTooLargeIsReportedAndSkipped) {
  std::filesystem::create_directory(file_);  // a folder by that name cannot be read as a file
  EXPECT_EQ(LoadScoreSettings(file_, Env(), &problems_), TScoreSettings{});
  EXPECT_EQ(problems_.size(), 1u);
  std::filesystem::remove(file_);

  problems_.clear();
  // 100 KiB of '#' pushes the file past 64 KiB. The whole file is then skipped, so even its valid
  // first line "key = F" is not applied.
  Write("key = F\n" + std::string(100 * 1024, '#'));
  EXPECT_EQ(LoadScoreSettings(file_, Env(), &problems_).Key, DefaultScoreKey);
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("larger than 64 KiB"), std::string::npos) << problems_[0];
  std::filesystem::remove(file_);

  // A FIFO is named and skipped at once instead of waiting for a writer that never comes.
  problems_.clear();
  // Mode 0600 lets only the owner open the FIFO; LoadScoreSettings must not block on it.
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  EXPECT_EQ(LoadScoreSettings(file_, Env(), &problems_), TScoreSettings{});
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("it is a FIFO"), std::string::npos) << problems_[0];
}

}  // namespace
}  // namespace vh

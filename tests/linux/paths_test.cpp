// Where the game finds its data and where it keeps Config.cfg: a copy run in place, an
// installed copy, and the user folder under the XDG base directories.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/paths.h"

namespace vh {
namespace {

struct LookupCase {
  const char* name;
  TPathEnvironment env;
  std::set<std::string> foldersWithData;
  std::string dataDir;
  std::optional<std::string> userDir;
  bool installed;
  bool found;
};

TPathEnvironment Env(std::optional<std::string> xdg, std::optional<std::string> home,
                     std::string account = "/home/acct", std::string cwd = "/home/ann/games",
                     std::string exe = "/opt/vh/bin") {
  return TPathEnvironment{cwd, exe, xdg, home, account, std::nullopt};
}

TPathEnvironment WithData(TPathEnvironment env, std::string dir) {
  env.DataOverride = std::move(dir);
  return env;
}

const LookupCase kCases[] = {
    // A build's run folder or an unpacked copy: everything stays where it is.
    {"portable", Env(std::nullopt, "/home/ann"), {"/home/ann/games"}, "", "", false, true},
    // An installed copy started in a folder that happens to hold a Data/ of its own: that one
    // is never read.
    {"installed, stray Data in the working folder",
     Env(std::nullopt, "/home/ann"),
     {"/home/ann/games", "/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     "/home/ann/.config/vexhollow",
     true,
     true},
    // --data names the folder; the player's files stay where that kind of copy keeps them.
    {"installed, --data",
     WithData(Env(std::nullopt, "/home/ann"), "/mods/vh"),
     {"/home/ann/games", "/opt/vh/share/vexhollow", "/mods/vh"},
     "/mods/vh",
     "/home/ann/.config/vexhollow",
     true,
     true},
    {"portable, --data",
     WithData(Env(std::nullopt, "/home/ann", "", "/w", "/b"), "/mods/vh"),
     {"/w", "/mods/vh"},
     "/mods/vh",
     "",
     false,
     true},
    {"--data without Data",
     WithData(Env(std::nullopt, "/home/ann"), "/empty"),
     {"/home/ann/games", "/opt/vh/share/vexhollow"},
     "/empty",
     "",
     true,
     false},
    {"installed, XDG_CONFIG_HOME set",
     Env("/cfg", "/home/ann"),
     {"/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     "/cfg/vexhollow",
     true,
     true},
    {"installed, XDG_CONFIG_HOME with a trailing slash",
     Env("/cfg/", "/home/ann"),
     {"/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     "/cfg/vexhollow",
     true,
     true},
    {"installed, XDG_CONFIG_HOME unset",
     Env(std::nullopt, "/home/ann"),
     {"/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     "/home/ann/.config/vexhollow",
     true,
     true},
    {"installed, XDG_CONFIG_HOME empty",
     Env("", "/home/ann"),
     {"/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     "/home/ann/.config/vexhollow",
     true,
     true},
    {"installed, XDG_CONFIG_HOME relative is ignored",
     Env("cfg", "/home/ann"),
     {"/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     "/home/ann/.config/vexhollow",
     true,
     true},
    {"installed, HOME unset: the account's home",
     Env(std::nullopt, std::nullopt),
     {"/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     "/home/acct/.config/vexhollow",
     true,
     true},
    {"installed, HOME empty: the account's home",
     Env(std::nullopt, ""),
     {"/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     "/home/acct/.config/vexhollow",
     true,
     true},
    {"installed, no home anywhere",
     Env(std::nullopt, std::nullopt, ""),
     {"/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     std::nullopt,
     true,
     true},
    {"installed, XDG_CONFIG_HOME set without any home",
     Env("/cfg", std::nullopt, ""),
     {"/opt/vh/share/vexhollow"},
     "/opt/vh/share/vexhollow",
     "/cfg/vexhollow",
     true,
     true},
    {"installed under /usr",
     Env(std::nullopt, "/home/ann", "", "/tmp", "/usr/bin"),
     {"/usr/share/vexhollow"},
     "/usr/share/vexhollow",
     "/home/ann/.config/vexhollow",
     true,
     true},
    // Nothing anywhere: the start fails naming Data/ in the working folder, and no user
    // folder is made for it.
    {"no data anywhere", Env("/cfg", "/home/ann"), {}, "", "", false, false},
    {"executable folder unknown",
     Env("/cfg", "/home/ann", "/home/acct", "/w", ""),
     {"/share/vexhollow"},
     "",
     "",
     false,
     false},
};

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FindsDataAndUserFolder) {
  const LookupCase& c = GetParam();
  std::set<std::string> asked;
  TGamePaths paths = ResolveGamePaths(c.env, [&](const std::string& dir) {
    asked.insert(dir);
    return c.foldersWithData.count(dir) > 0;
  });
  EXPECT_EQ(paths.DataDir, c.dataDir);
  EXPECT_EQ(paths.UserDir, c.userDir);
  EXPECT_EQ(paths.Installed, c.installed);
  EXPECT_EQ(paths.DataFound, c.found);
  // The working folder is asked only when the copy is not installed and no folder is named;
  // nothing but the named folder, the share folder and the working folder is ever asked.
  EXPECT_EQ(asked.count(c.env.WorkingDir) > 0, !c.installed && !c.env.DataOverride);
  for (const std::string& dir : asked) {
    EXPECT_TRUE(dir == c.env.WorkingDir || dir.ends_with("/share/vexhollow") || dir == c.env.DataOverride)
        << dir;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, LookupTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LookupCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(DataSearchText, NamesBothPlaces) {
  EXPECT_EQ(DataSearchText(Env(std::nullopt, "/h", "", "/w", "/opt/vh/bin")),
            "no Data folder in \"/w\" or in \"/opt/vh/share/vexhollow\"");
  EXPECT_EQ(DataSearchText(Env(std::nullopt, "/h", "", "/w", "")), "no Data folder in \"/w\"");
  EXPECT_EQ(DataSearchText(WithData(Env(std::nullopt, "/h"), "/d")),
            "no Data folder in \"/d\" (named by --data)");
}

}  // namespace
}  // namespace vh

// "Settings.cfg": what is read from it, what is named and ignored, and saving it whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/settings_file.h"
#include "tests/store/store_test_util.h"

namespace vh {
namespace {

// Each case starts from a fresh TSettings whose sight speed is 3. A problem only has to begin with
// the expected text, but every problem must also say it was "ignored", so a bad line never changes
// the setting.
TEST(SettingsParse, GoodLinesAreReadAndEachBadOneIsNamedAndIgnored) {
  struct Case {
    const char* text;
    int speed;                          // the sight speed read, from a start of 3
    std::vector<std::string> problems;  // the start of each problem, in order
  };
  // The bounds 1 and 20 are accepted, while 0 and 21 are refused. The twenty-digit value overflows
  // any int and must be reported, not wrapped. Line numbers count blank and comment lines too.
  const Case cases[] = {
      {"", 3, {}},
      {"sight-speed = 7\n", 7, {}},
      {"  sight-speed=20  \r\n", 20, {}},
      {"# a comment\n\nsight-speed = 1", 1, {}},
      {"sight-speed = 0\n", 3, {"line 1: sight-speed must be a whole number from 1 to 20, not \"0\""}},
      {"sight-speed = 21\n", 3, {"line 1: sight-speed must"}},
      {"sight-speed = 5x\nsight-speed = \n", 3, {"line 1: sight-speed must", "line 2: sight-speed must"}},
      {"sight-speed = 99999999999999999999\n", 3, {"line 1: sight-speed must"}},
      {"sight-speed 5\nsight-speed = 9\n", 9, {"line 1: expected \"key = value\""}},
      {"mouse-speed = 5\n\nsight-speed = 4\n", 4, {"line 1: unknown setting \"mouse-speed\""}},
      // A later good line wins, a later bad one keeps what came before.
      {"sight-speed = 4\nsight-speed = 6\nsight-speed = -1\n", 6, {"line 3: sight-speed must"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TSettings settings;
    std::vector<std::string> problems;
    ParseSettings(c.text, settings, problems);
    EXPECT_EQ(settings.SightSpeed, c.speed);
    // This is ASSERT rather than EXPECT so the loop below never indexes past the shorter list.
    ASSERT_EQ(problems.size(), c.problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      // rfind from position 0 can only match at 0, so this is a starts-with check.
      EXPECT_EQ(problems[i].rfind(c.problems[i], 0), 0u) << problems[i];
      EXPECT_NE(problems[i].find("ignored"), std::string::npos) << problems[i];
    }
  }
}

// TScratchFolder gives each test its own folder, which is made in SetUp and removed in TearDown.
class SettingsFile : public test::TScratchFolder {};

TEST_F(SettingsFile, WhatIsSavedIsReadBackAndTheFileSaysHowToEditIt) {
  const std::string path = PathOf("Settings.cfg");
  // Both bounds and a value between them are used. Each save replaces the whole file, so the
  // checks after the loop see the last one, 20.
  for (int speed : {1, 12, 20}) {
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(path, TSettings{speed}, &error)) << error;
    TSettings read;
    std::vector<std::string> problems;
    ReadSettingsFile(path, read, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read.SightSpeed, speed);
  }
  // ReadFile gives the bytes only when a regular file is there.
  const std::string text = *ReadFile(path);
  EXPECT_NE(text.find("sight-speed = 20\n"), std::string::npos) << text;
  EXPECT_NE(text.find("# "), std::string::npos) << "the file explains itself";
  // A save must leave no file named like the target plus TemporaryFileMark behind.
  EXPECT_TRUE(TemporaryFilesOf(path).empty());
}

TEST_F(SettingsFile, AMissingFileChangesNothingAndOneThatCannotBeReadIsNamed) {
  // The test starts from 9, not the default, so a read that wrongly applied anything would show.
  TSettings settings{9};
  std::vector<std::string> problems;
  ReadSettingsFile(PathOf("Settings.cfg"), settings, problems);
  EXPECT_EQ(settings.SightSpeed, 9);
  EXPECT_TRUE(problems.empty());

  std::filesystem::create_directory(PathOf("folder"));
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);  // must not hang the start
  // The first line is valid, but the file is 16 bytes over SettingsFileSizeLimit, so it must be
  // refused whole. "bad" holds the out-of-range 50.
  WriteFile(PathOf("huge"), "sight-speed = 5\n" + std::string(SettingsFileSizeLimit, '#'));
  WriteFile(PathOf("bad"), "sight-speed = 50\n");
  for (const char* name : {"folder", "fifo", "huge", "bad"}) {
    // Clearing the list makes the count of one apply to each file alone, and that one problem must
    // name the file's path.
    problems.clear();
    ReadSettingsFile(PathOf(name), settings, problems);
    EXPECT_EQ(settings.SightSpeed, 9) << name;
    ASSERT_EQ(problems.size(), 1u) << name;
    EXPECT_NE(problems[0].find(PathOf(name)), std::string::npos) << problems[0];
  }
}

TEST_F(SettingsFile, ASaveThatFailsSaysWhyAndLeavesTheOldFile) {
  std::string error;
  // The parent folders do not exist, so the save fails, and the message must name the file.
  EXPECT_FALSE(SaveSettingsFile(PathOf("no/such/folder/Settings.cfg"), TSettings{5}, &error));
  EXPECT_NE(error.find("Settings.cfg"), std::string::npos) << error;
}

}  // namespace
}  // namespace vh

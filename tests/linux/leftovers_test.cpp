// The temporary files of saves cut short: the next start removes the game's own and nothing
// else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "store/atomic_file.h"
#include "store/config_file.h"
#include "store/leftovers.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder from mkdtemp, which fills in the XXXXXX of the mutable pattern in
// place; TearDown removes the folder and all it holds.
class LeftoversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vh-leftovers-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir); }

  // A file last written `age` ago.
  std::string Make(const std::string& name, std::chrono::seconds age = std::chrono::hours(1)) {
    const fs::path path = dir / name;
    std::ofstream(path) << "1";
    // The file clock's now() minus `age` sets the last write time back, so with the default hour a
    // file is old enough to be removed unless a test asks for less.
    const auto when = fs::file_time_type::clock::now() - age;
    fs::last_write_time(path, when);
    return path.string();
  }
  // Lists bare file names at the top level only, so tests can compare exactly what is left.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path dir;
};

// A leftover is the target's name, case kept, then ".tmp" and exactly six letters or digits: five,
// seven, '-' or '.' in them, another base name or a different case do not match.
TEST(LeftoverName, OnlyTheSaversExactPattern) {
  struct Case {
    const char* name;
    bool leftover;
  } cases[] = {
      {"Config.cfg.tmpAb3xZ9", true},   {"Config.cfg.tmp000000", true},  {"Config.cfg", false},
      {"Config.cfg.tmp", false},        {"Config.cfg.tmpAb3xZ", false},  // five
      {"Config.cfg.tmpAb3xZ90", false},                                  // seven
      {"Config.cfg.tmpAb3-Z9", false},  {"Config.cfg.tmpAb3.Z9", false}, {"Config.cfg.bad", false},
      {"Config.cfg.bad1", false},       {"config.cfg.tmpAb3xZ9", false}, {"XConfig.cfg.tmpAb3xZ9", false},
      {"Other.cfg.tmpAb3xZ9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSaveLeftoverName(c.name, "Config.cfg"), c.leftover) << c.name;
  // An empty target name matches nothing, not even a bare suffix.
  EXPECT_FALSE(IsSaveLeftoverName(".tmpAb3xZ9", ""));
}

TEST_F(LeftoversTest, RemovesOnlyTheGamesOwnLeftovers) {
  const std::string a = Make("Config.cfg.tmpAAAAAA");
  const std::string b = Make("Config.cfg.tmp9zZ9zZ");
  Make("Config.cfg");
  Make("Config.cfg.bad");
  Make("Config.cfg.tmpABC");
  Make("Config.cfg.tmpABCDEFG");
  Make("Notes.txt.tmpAAAAAA");
  fs::create_directory(dir / "Config.cfg.tmpFOLDER");
  fs::create_symlink(dir / "Notes.txt.tmpAAAAAA", dir / "Config.cfg.tmpLINKED");

  // Removed holds full paths in no order the test relies on, so it is compared as a set with the
  // paths Make returned.
  TLeftoverCleanup cleanup = RemoveSaveLeftovers((dir / "Config.cfg").string());
  EXPECT_EQ(std::set<std::string>(cleanup.Removed.begin(), cleanup.Removed.end()),
            (std::set<std::string>{a, b}));
  EXPECT_EQ(cleanup.Error, "");
  // A folder and a symlink with matching names stay, as do wrong lengths and another file's
  // leftovers.
  EXPECT_EQ(Names(), (std::set<std::string>{"Config.cfg", "Config.cfg.bad", "Config.cfg.tmpABC",
                                            "Config.cfg.tmpABCDEFG", "Notes.txt.tmpAAAAAA",
                                            "Config.cfg.tmpFOLDER", "Config.cfg.tmpLINKED"}));
}

TEST_F(LeftoversTest, KeepsAFileASaveMayStillBeWriting) {
  Make("Config.cfg.tmpFRESH1", std::chrono::seconds(0));
  // One second past LeftoverMinimumAge the file goes; the fresh one stays, since a running save
  // may still own it.
  Make("Config.cfg.tmpOLDER1", LeftoverMinimumAge + std::chrono::seconds(1));
  TLeftoverCleanup cleanup = RemoveSaveLeftovers((dir / "Config.cfg").string());
  EXPECT_EQ(cleanup.Removed, std::vector<std::string>{(dir / "Config.cfg.tmpOLDER1").string()});
  EXPECT_EQ(Names(), std::set<std::string>{"Config.cfg.tmpFRESH1"});
}

TEST_F(LeftoversTest, FollowsALinkedConfigToWhereItsSavesWrite) {
  // The save replaces the file the link points to, so its temporary files lie beside that.
  fs::create_directory(dir / "real");
  Make("real/Settings.txt");
  const std::string leftover = Make("real/Settings.txt.tmpqwerty");
  Make("Config.cfg.tmpqwerty");  // beside the link: not one of this file's saves
  // The link's target is relative to the link's folder, so the leftovers looked at are those in
  // real/.
  fs::create_symlink("real/Settings.txt", dir / "Config.cfg");
  TLeftoverCleanup cleanup = RemoveSaveLeftovers((dir / "Config.cfg").string());
  EXPECT_EQ(cleanup.Removed, std::vector<std::string>{leftover});
  EXPECT_TRUE(fs::exists(dir / "Config.cfg.tmpqwerty"));
}

TEST_F(LeftoversTest, AMissingFolderIsNothingToDo) {
  // A folder that is not there yields nothing removed and an empty Error.
  TLeftoverCleanup cleanup = RemoveSaveLeftovers((dir / "nowhere" / "Config.cfg").string());
  EXPECT_TRUE(cleanup.Removed.empty());
  EXPECT_EQ(cleanup.Error, "");
}

// What a save killed between creating and renaming leaves is exactly what the cleanup takes.
class CrashAfterCreate : public TFileOps {
 public:
  // Every rename fails with EIO, so SaveConfig returns false with its temporary file already
  // written.
  int Rename(const char*, const char*) override {
    errno = EIO;
    return -1;
  }
  int Unlink(const char*) override { return 0; }  // the "crash": nothing is cleaned up
};

TEST_F(LeftoversTest, TakesWhatAnInterruptedSaveLeaves) {
  CrashAfterCreate crash;
  const std::string config = (dir / "Config.cfg").string();
  // The test expects three leftovers after three runs, so each run left a file with a name of its
  // own.
  for (int run = 0; run < 3; ++run) {
    ASSERT_FALSE(SaveConfig(config, TConfigData{}, nullptr, crash));
  }
  ASSERT_EQ(Names().size(), 3u);
  // A minimum age of zero lets files written just now count as leftovers.
  EXPECT_TRUE(RemoveSaveLeftovers(config, std::chrono::seconds(0)).Removed.size() == 3);
  EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace vh

// Making the user folder on first use, and refusing one the game cannot write into.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/paths.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder from mkdtemp under the system temp directory. TearDown adds owner
// rights back to that folder before remove_all, so a test that changed its permissions can still
// have it removed.
class UserFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, passed
    // through data().
    std::string pattern = (fs::temp_directory_path() / "vh-userdir-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(UserFolderTest, CreatesMissingFoldersForTheOwnerAlone) {
  const fs::path user = dir / "cfg" / "vexhollow";
  std::string error;
  ASSERT_TRUE(PrepareWritableFolder(user.string(), &error)) << error;
  // Both missing levels, "cfg" and the folder inside it, are checked. The mode is masked with 0777
  // so that the file-type bits of st_mode are left out of the comparison.
  for (const fs::path& made : {dir / "cfg", user}) {
    struct stat st;
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  // A folder already there is used as the user left it.
  fs::permissions(user, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // A second call on a folder that is already there must succeed and leave its mode alone: the
  // 0750 set just above must survive, not be reset to 0700.
  EXPECT_TRUE(PrepareWritableFolder(user.string(), &error)) << error;
  EXPECT_EQ(fs::status(user).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(UserFolderTest, RefusesWhatCannotBeWrittenIntoWithTheReason) {
  std::ofstream(dir / "file") << "x";
  std::string error;
  // A path that runs through a regular file can't be created. The error quotes the full path and
  // ends with the system's ENOTDIR text.
  EXPECT_FALSE(PrepareWritableFolder((dir / "file" / "vexhollow").string(), &error));
  EXPECT_EQ(error, "cannot create \"" + (dir / "file" / "vexhollow").string() + "\": Not a directory");
  EXPECT_FALSE(PrepareWritableFolder((dir / "file").string(), &error));
  EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;

  // Root ignores permission bits, so the locked-folder checks below could not fail; the test skips
  // them instead.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directory(dir / "locked");
  // With read and search rights but no write right, the folder can be entered but nothing can be
  // made in it. Both the folder itself and a child path under it must be refused with EACCES.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(PrepareWritableFolder((dir / "locked").string(), &error));
  EXPECT_EQ(error, "cannot write into \"" + (dir / "locked").string() + "\": Permission denied");
  EXPECT_FALSE(PrepareWritableFolder((dir / "locked" / "vexhollow").string(), &error));
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST(SystemPaths, AnswerForTheRunningTest) {
  EXPECT_EQ(ExecutableFolder(), fs::canonical("/proc/self/exe").parent_path().string());
  EXPECT_EQ(WorkingFolder(), fs::current_path().string());
  ::setenv("VH_PATHS_TEST", "", 1);
  EXPECT_EQ(EnvironmentVariable("VH_PATHS_TEST"), std::optional<std::string>(""));
  ::unsetenv("VH_PATHS_TEST");
  EXPECT_EQ(EnvironmentVariable("VH_PATHS_TEST"), std::nullopt);
  EXPECT_FALSE(AccountHomeFolder().empty());
}

}  // namespace
}  // namespace vh

// "Config.cfg" as something other than a file of the game's: a link to someone else's file or
// to a device, a FIFO, a damaged file. Nothing is disclosed, overwritten or waited on, and
// every file the game makes is the player's alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "store/config_file.h"
#include "store/regular_file.h"
#include "tests/store/store_test_util.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

class HostileConfigTest : public test::TScratchFolder {
 protected:
  void SetUp() override {
    TScratchFolder::SetUp();
    oldMask_ = ::umask(022);  // as on most desktops: new files would be 0644
  }
  void TearDown() override {
    ::umask(oldMask_);
    TScratchFolder::TearDown();
  }

  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }

  // One start of the game: read, then save what was read. The messages of both.
  static std::string Start(const std::string& path, TConfigReadStatus expected, bool saved) {
    TConfigFile config(path);
    TConfigData data;
    std::string error, saveError;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(config.Read(data, &error).Status, expected) << error;
    EXPECT_EQ(config.Save(data, &saveError), saved) << saveError;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    return error + " | " + saveError;
  }

  mode_t oldMask_ = 0;
};

TEST_F(HostileConfigTest, NewFilesArePrivateAndOldOnesKeepTheirBits) {
  const std::string path = PathOf("Config.cfg");
  std::string error;
  ASSERT_TRUE(SaveConfig(path, TConfigData{}, &error)) << error;
  EXPECT_EQ(ModeOf(path), 0600u);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_TRUE(SaveConfig(path, TConfigData{}, &error)) << error;
  EXPECT_EQ(ModeOf(path), 0644u) << "the player's choice stays";
}

// A link to a regular file the player owns is followed, as an editor follows it: that file is
// replaced with its own bits and the link stays. A damaged one is set aside by renaming the
// link, so the file it points to is never copied or written.
TEST_F(HostileConfigTest, LinkToAPrivateFileOfThePlayersIsNeverCopiedOrWritten) {
  const std::string secret = PathOf("secret");
  const std::string secretText = "PASSWORD=hunter2\nTOKEN=abc\n";
  WriteFile(secret, secretText);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const std::string path = PathOf("Config.cfg");
  fs::create_symlink(secret, path);

  const std::string said = Start(path, TConfigReadStatus::Read, true);
  EXPECT_NE(said.find("kept the file as it was in \"" + path + ".bad\""), std::string::npos) << said;
  EXPECT_EQ(ReadFile(secret), secretText);
  EXPECT_EQ(ModeOf(secret), 0600u);
  EXPECT_TRUE(fs::is_symlink(path + ".bad")) << "the link itself was set aside";
  EXPECT_EQ(fs::read_symlink(path + ".bad"), secret);
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(ReadFile(path), FormatConfig(TConfigData{}));
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(said.find("hunter2"), std::string::npos) << "nothing of the file is told";
}

TEST_F(HostileConfigTest, LinksToAnythingButAFileOfThePlayersAreRefused) {
  const std::string other = PathOf("others");
  WriteFile(other, FormatConfig(TConfigData{}));
  // Owned by someone else (root can give it away; others find such a file already).
  const bool canGiveAway = ::chown(other.c_str(), 12345, 12345) == 0;
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string target;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"a FIFO", fifo, "which is not a regular file of yours"},
      {"a device", "/dev/zero", "which is not a regular file of yours"},
      {"a folder", folder_.string(), "which is not a regular file of yours"},
      {"nothing", PathOf("missing"), "a link that leads to no file"},
  };
  if (canGiveAway) cases.push_back({"another user's file", other, "which is not a regular file of yours"});
  const std::string path = PathOf("Config.cfg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    fs::create_symlink(c.target, path);
    const std::string said = Start(path, TConfigReadStatus::Failed, false);
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_NE(said.find("kept as it is"), std::string::npos) << said;
    std::string error;
    EXPECT_FALSE(ReplaceFileContents(path, "x", &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), c.target);
    EXPECT_FALSE(fs::exists(path + ".bad"));
    EXPECT_TRUE(TemporaryFilesOf(path).empty());
  }
  EXPECT_FALSE(fs::exists(PathOf("missing"))) << "a dangling link made nothing";
  EXPECT_EQ(ReadFile(other), FormatConfig(TConfigData{}));
}

TEST_F(HostileConfigTest, AFifoOrFolderUnderTheNameIsNeverWaitedOnOrReplaced) {
  const std::string path = PathOf("Config.cfg");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(ReplaceFileContents(path, "x", &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still there";
}

// Set aside by a rename: the very file (its inode) becomes the .bad one, whatever its size,
// and an existing .bad name, even a link, is neither followed nor replaced.
TEST_F(HostileConfigTest, ADamagedFileIsRenamedAsideNeverCopied) {
  const std::string path = PathOf("Config.cfg");
  WriteFile(path, std::string(1000, '\x01'));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  const std::string elsewhere = PathOf("elsewhere");
  fs::create_symlink(elsewhere, path + ".bad");

  const std::string said = Start(path, TConfigReadStatus::Read, true);
  EXPECT_NE(said.find("kept the file as it was in \"" + path + ".bad1\""), std::string::npos) << said;
  struct stat aside {};
  ASSERT_EQ(::stat((path + ".bad1").c_str(), &aside), 0);
  EXPECT_EQ(aside.st_ino, before.st_ino);
  EXPECT_EQ(aside.st_mode & 07777, 0640u);
  EXPECT_FALSE(fs::exists(elsewhere)) << "the link under .bad was not followed";
  EXPECT_EQ(ReadFile(path), FormatConfig(TConfigData{}));
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(RegularFileRead, RefusesWhatIsNoRegularFileAtOnce) {
  std::string text, error;
  EXPECT_EQ(ReadRegularFile("/dev/zero", 1024, text, error), TRegularFileRead::Failed);
  EXPECT_NE(error.find("it is a device"), std::string::npos) << error;
  EXPECT_EQ(ReadRegularFile("/", 1024, text, error), TRegularFileRead::Failed);
  EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
  EXPECT_EQ(ReadRegularFile("/no/such/file", 1024, text, error), TRegularFileRead::Missing);
  // A regular file whose size says 0 is read to its end, within the limit.
  EXPECT_EQ(ReadRegularFile("/proc/self/status", 1 << 20, text, error), TRegularFileRead::Loaded) << error;
  EXPECT_NE(text.find("Name:"), std::string::npos);
  EXPECT_EQ(ReadRegularFile("/proc/self/status", 16, text, error), TRegularFileRead::Failed);
  EXPECT_NE(error.find("larger than 16 bytes"), std::string::npos) << error;
}

}  // namespace
}  // namespace vh

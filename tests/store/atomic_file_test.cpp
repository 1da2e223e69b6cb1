#include "store/atomic_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "store/config_file.h"
#include "tests/store/store_test_util.h"

namespace vh {
namespace {

// Real file calls that go wrong at call number `fault_at` (0 = the first):
//  - Fail: that call fails with EIO, the others work (a full disk, a
//    failing device);
//  - Crash: that call and every later one do nothing, as if the program or
//    the machine had stopped there;
//  - TornWrite: like Crash, but a write at that point still puts half of
//    its bytes into the file first.
// ShortWrites makes every write take at most 7 bytes, which the system may
// legally do.
class TFaultyOps : public TFileOps {
 public:
  enum class TMode { None, Fail, Crash, TornWrite };

  TFaultyOps(TMode mode, int fault_at, bool short_writes = false)
      : mode_(mode), fault_at_(fault_at), short_writes_(short_writes) {}

  int calls() const { return calls_; }
  // The calls made, by name, in order.
  const std::vector<std::string>& log() const { return log_; }

  int Open(const char* path, int flags, mode_t mode) override {
    return Step("open") ? TFileOps::Open(path, flags, mode) : Broken();
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (short_writes_ && size > 7) size = 7;
    const bool torn = mode_ == TMode::TornWrite && calls_ == fault_at_;
    if (Step("write")) return TFileOps::Write(fd, data, size);
    if (torn) TFileOps::Write(fd, data, size / 2);
    return Broken();
  }
  int Fchmod(int fd, mode_t mode) override { return Step("fchmod") ? TFileOps::Fchmod(fd, mode) : Broken(); }
  int Fsync(int fd) override { return Step("fsync") ? TFileOps::Fsync(fd) : Broken(); }
  int Close(int fd) override {
    // A crashed program's descriptors are closed by the system all the
    // same; closing here only keeps the test from leaking them.
    if (Step("close")) return TFileOps::Close(fd);
    if (mode_ != TMode::Fail) TFileOps::Close(fd);
    return Broken();
  }
  int Rename(const char* from, const char* to) override {
    return Step("rename") ? TFileOps::Rename(from, to) : Broken();
  }
  int Unlink(const char* path) override { return Step("unlink") ? TFileOps::Unlink(path) : Broken(); }

 private:
  // True when this call is to be carried out.
  bool Step(const char* name) {
    log_.push_back(name);
    const int call = calls_++;
    switch (mode_) {
      case TMode::None: return true;
      case TMode::Fail: return call != fault_at_;
      case TMode::Crash:
      case TMode::TornWrite: return call < fault_at_;
    }
    return true;
  }
  static int Broken() {
    errno = EIO;
    return -1;
  }

  TMode mode_;
  int fault_at_;
  bool short_writes_;
  int calls_ = 0;
  std::vector<std::string> log_;
};

class InterruptedSaveTest : public test::TScratchFolder {
 protected:
  TConfigData NewData() const {
    TConfigData data;
    data.Country = "Ukr";
    data.HighScores[0] = {"Zed", 99999};
    return data;
  }
};

TEST_F(InterruptedSaveTest, EveryFaultLeavesTheOldOrTheNewFileWhole) {
  const std::string path = PathOf("Config.cfg");
  const std::string new_file = FormatConfig(NewData());

  // How many calls a save makes when nothing goes wrong.
  WriteFile(path, "old");
  TFaultyOps counter(TFaultyOps::TMode::None, -1);
  ASSERT_TRUE(SaveConfig(path, NewData(), nullptr, counter));
  const int calls = counter.calls();
  ASSERT_GE(calls, 6);  // open, write, fsync, close, rename, ...

  using TMode = TFaultyOps::TMode;
  for (const std::optional<std::string>& old_file :
       {std::optional<std::string>(FormatConfig(TConfigData{})), std::optional<std::string>()}) {
    for (TMode mode : {TMode::Fail, TMode::Crash, TMode::TornWrite}) {
      std::set<std::optional<std::string>> outcomes;
      for (int fault_at = 0; fault_at <= calls; ++fault_at) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + ", fault at call " +
                     std::to_string(fault_at) + (old_file ? ", old file" : ", no old file"));
        for (const std::string& name : TemporaryFilesOf(path)) std::filesystem::remove(folder_ / name);
        if (old_file)
          WriteFile(path, *old_file);
        else
          std::filesystem::remove(path);

        TFaultyOps ops(mode, fault_at);
        std::string error;
        const bool saved = SaveConfig(path, NewData(), &error, ops);
        const std::optional<std::string> now = ReadFile(path);
        outcomes.insert(now);
        EXPECT_TRUE(now == old_file || now == new_file);
        if (mode == TMode::Fail) {
          // The result tells the truth, and a failure cleans up after itself.
          EXPECT_EQ(saved, now == new_file);
          EXPECT_EQ(saved, error.empty()) << error;
          if (!saved) {
            EXPECT_EQ(TemporaryFilesOf(path), std::vector<std::string>());
          }
        }
      }
      // Both outcomes must have occurred, or the loop proved nothing.
      EXPECT_EQ(outcomes.size(), 2u);
    }
  }
}

TEST_F(InterruptedSaveTest, NewFileIsOnDiskBeforeItReplacesTheOldOne) {
  // Without the flush before the rename, a power cut could leave the new
  // name pointing at an empty file.
  const std::string path = PathOf("Config.cfg");
  TFaultyOps ops(TFaultyOps::TMode::None, -1);
  ASSERT_TRUE(SaveConfig(path, NewData(), nullptr, ops));
  const std::vector<std::string>& log = ops.log();
  auto first = [&](const std::string& name) { return std::find(log.begin(), log.end(), name) - log.begin(); };
  auto last = [&](const std::string& name) {
    return log.rend() - std::find(log.rbegin(), log.rend(), name) - 1;
  };
  EXPECT_LT(first("open"), first("write"));
  EXPECT_LT(last("write"), first("fsync"));
  EXPECT_LT(first("fsync"), first("close"));
  EXPECT_LT(first("close"), first("rename"));
  EXPECT_LT(first("rename"), static_cast<std::ptrdiff_t>(log.size()));
  EXPECT_EQ(first("unlink"), static_cast<std::ptrdiff_t>(log.size())) << "nothing to clean up";
}

TEST_F(InterruptedSaveTest, ShortWritesStillWriteEverything) {
  const std::string path = PathOf("Config.cfg");
  TFaultyOps ops(TFaultyOps::TMode::None, -1, /*short_writes=*/true);
  std::string error;
  ASSERT_TRUE(SaveConfig(path, NewData(), &error, ops)) << error;
  EXPECT_EQ(ReadFile(path), FormatConfig(NewData()));
}

TEST_F(InterruptedSaveTest, LeftoversUnderTheOldTemporaryNameAreNeitherUsedNorRemoved) {
  // A file, a symbolic link and a hard link to another file, each left
  // under the name a save once used for its temporary file.
  struct TLeftover {
    const char* what;
    void (*make)(const std::string& temp, const std::string& other);
  } const leftovers[] = {
      {"file", [](const std::string& temp, const std::string&) { WriteFile(temp, "leftover"); }},
      {"symlink", [](const std::string& temp,
                     const std::string& other) { std::filesystem::create_symlink(other, temp); }},
      {"hard link", [](const std::string& temp,
                       const std::string& other) { std::filesystem::create_hard_link(other, temp); }},
  };
  const std::string path = PathOf("Config.cfg");
  const std::string temp = path + ".tmp";
  const std::string other = PathOf("precious");
  for (const TLeftover& leftover : leftovers) {
    SCOPED_TRACE(leftover.what);
    WriteFile(other, "precious");
    leftover.make(temp, other);
    for (int save = 0; save < 2; ++save) {
      std::string error;
      ASSERT_TRUE(SaveConfig(path, NewData(), &error)) << error;
    }
    EXPECT_EQ(ReadFile(path), FormatConfig(NewData()));
    EXPECT_EQ(ReadFile(other), "precious");
    EXPECT_EQ(TemporaryFilesOf(path), std::vector<std::string>{"Config.cfg.tmp"});
    std::filesystem::remove(temp);
  }
}

// Runs a whole second save, of other data, in the middle of this one: the
// first time this save writes, as a second instance of the game might.
class TOverlappingSaveOps : public TFileOps {
 public:
  TOverlappingSaveOps(std::string path, TConfigData other)
      : path_(std::move(path)), other_(std::move(other)) {}
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (!overlapped_) {
      overlapped_ = true;
      std::string error;
      EXPECT_TRUE(SaveConfig(path_, other_, &error)) << error;
    }
    return TFileOps::Write(fd, data, size);
  }

 private:
  std::string path_;
  TConfigData other_;
  bool overlapped_ = false;
};

TEST_F(InterruptedSaveTest, OverlappingSavesEachInstallAWholeFile) {
  const std::string path = PathOf("Config.cfg");
  TConfigData other;
  other.Name = "SomeoneElseEntirely";
  other.HighScores[3] = {"Other", 12345678};
  ASSERT_NE(FormatConfig(other).size(), FormatConfig(NewData()).size());
  TOverlappingSaveOps ops(path, other);
  std::string error;
  ASSERT_TRUE(SaveConfig(path, NewData(), &error, ops)) << error;
  // This save renamed last, so its file is the one in place, whole.
  EXPECT_EQ(ReadFile(path), FormatConfig(NewData()));
  EXPECT_TRUE(TemporaryFilesOf(path).empty());
}

// Pretends that the first `taken` temporary names already exist.
class TTakenNamesOps : public TFileOps {
 public:
  explicit TTakenNamesOps(int taken) : taken_(taken) {}
  int Open(const char* path, int flags, mode_t mode) override {
    if ((flags & O_EXCL) && taken_ > 0) {
      --taken_;
      names_.insert(path);
      errno = EEXIST;
      return -1;
    }
    return TFileOps::Open(path, flags, mode);
  }
  const std::set<std::string>& names() const { return names_; }

 private:
  int taken_;
  std::set<std::string> names_;
};

TEST_F(InterruptedSaveTest, TakenTemporaryNamesAreSkipped) {
  const std::string path = PathOf("Config.cfg");
  {
    TTakenNamesOps ops(5);
    std::string error;
    ASSERT_TRUE(SaveConfig(path, NewData(), &error, ops)) << error;
    EXPECT_EQ(ReadFile(path), FormatConfig(NewData()));
    EXPECT_EQ(ops.names().size(), 5u) << "each try uses another name";
  }
  {
    // Every name taken: the save gives up, says so and leaves the old file.
    WriteFile(path, "old");
    TTakenNamesOps ops(TemporaryNameAttempts);
    std::string error;
    EXPECT_FALSE(SaveConfig(path, NewData(), &error, ops));
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_TRUE(TemporaryFilesOf(path).empty());
  }
}

TEST_F(InterruptedSaveTest, FailureMessageNamesFileStepAndReason) {
  const std::string path = PathOf("Config.cfg");
  TFaultyOps ops(TFaultyOps::TMode::Fail, 2);  // open, fchmod-or-write, ...
  WriteFile(path, "old");
  std::string error;
  ASSERT_FALSE(SaveConfig(path, NewData(), &error, ops));
  EXPECT_NE(error.find("Config.cfg"), std::string::npos) << error;
  EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
}

// The writer the store, the runner's output and the art generator share: what a new or replaced
// file ends up with, and the step a failure names (the temporary file, not the target).
TEST_F(InterruptedSaveTest, SharedWriterGivesTheAskedBitsAndNamesTheFailingStep) {
  struct Case {
    const char* what;
    bool oldFile;
    std::optional<mode_t> mode;
    mode_t expected;
  };
  const Case cases[] = {
      {"new file, no bits asked: the owner's alone", false, std::nullopt, 0600},
      {"new file for everyone to read", false, 0644, 0644},
      {"replacing, no bits asked: still 0600", true, std::nullopt, 0600},
      {"replacing with the old file's bits", true, 0640, 0640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = PathOf("picture.png");
    std::filesystem::remove(path);
    if (c.oldFile) WriteFile(path, "older");
    TWriteFailure failure;
    ASSERT_TRUE(WriteWholeFileAtomically(path, "new bytes", c.mode, &failure)) << failure.step;
    EXPECT_EQ(ReadFile(path), "new bytes");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.expected);
    EXPECT_TRUE(TemporaryFilesOf(path).empty());
  }

  const std::string path = PathOf("picture.png");
  TFaultyOps ops(TFaultyOps::TMode::Fail, 2);  // open, fchmod, write: the write fails
  TWriteFailure failure;
  EXPECT_FALSE(WriteWholeFileAtomically(path, "newer bytes", 0644, &failure, ops));
  EXPECT_EQ(failure.step.rfind("cannot write \"" + path + std::string(TemporaryFileMark), 0), 0u)
      << failure.step;
  EXPECT_EQ(failure.error, EIO);
  EXPECT_EQ(ReadFile(path), "new bytes");
  EXPECT_TRUE(TemporaryFilesOf(path).empty());
}

}  // namespace
}  // namespace vh

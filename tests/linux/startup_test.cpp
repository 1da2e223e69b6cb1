// The real game, headless, as an installed copy or a copy run in place starts it: where
// Config.cfg goes, what an unwritable user folder changes, the cleanup of interrupted saves,
// and the screenshot key.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/screen_table.h"
#include "app/session.h"
#include "platform/keys.h"
#include "tests/app/fixture.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A file last written an hour ago.
void MakeOld(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    // The menu pictures the build draws, so every screen the start passes finds its own.
    fs::copy_file(VEXHOLLOW_MENU_ARCHIVE, data.File("Data/GraphicsMenu.dxg"));
    user = data.Path() / "user";
  }
  // An installed copy: data in one folder, the player's files in another.
  void Start(bool saveSettings = true) {
    TSessionOptions options;
    options.headless = true;
    options.workDir = data.Path().string();
    options.userDir = user.string();
    options.saveSettings = saveSettings;
    session = std::make_unique<TGameSession>(options, GameScreenTable());
    session->Form().FormCreate();
  }
  void Tick() {
    session->Manual()->Advance(static_cast<uint64_t>(session->Form().DXTimer.Interval));
    session->Loop().RunOnce(false);
  }
  void Press(int key) {
    InputEvent down;
    down.kind = EventKind::KeyDown;
    down.key = key;
    InputEvent up = down;
    up.kind = EventKind::KeyUp;
    session->Script()->Push(down);
    session->Script()->Push(up);
    session->Loop().RunOnce(false);
  }

  testing::TempDir data;
  fs::path user;
  std::unique_ptr<TGameSession> session;
};

constexpr int kF12 = VK_F1 + 11;

TEST_F(StartupTest, ConfigGoesToTheUserFolderOnly) {
  fs::create_directories(user);
  Start();
  EXPECT_TRUE(fs::exists(user / "Config.cfg"));
  EXPECT_FALSE(fs::exists(data.Path() / "Config.cfg"));
  EXPECT_EQ(session->Form().UserFolder(), user.string());
}

// The start passes through the high-score screen, which saves "Config.cfg"; a file that already
// holds what would be saved is not written again (two flushes to disk at every start), while a
// missing one is still made (above) and a changed setting still reaches the file.
TEST_F(StartupTest, AGoodConfigIsLeftAloneAtStart) {
  fs::create_directories(user);
  const fs::path config = user / "Config.cfg";
  TConfigData earlier;
  earlier.Music = false;
  earlier.Name = "Zed";
  earlier.HighScores[0] = {"Zed", 4242};
  ASSERT_TRUE(SaveConfig(config.string(), earlier, nullptr));
  struct stat before {};
  ASSERT_EQ(::stat(config.c_str(), &before), 0);
  // A write within the same tick of the file system's clock would keep the times: the inode
  // alone would show it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));

  Start();
  for (int i = 0; i < 3; ++i) Tick();
  session->Form().Settings().SaveConfig();
  struct stat after {};
  ASSERT_EQ(::stat(config.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadBytes(config), FormatConfig(earlier));

  session->Form().Settings().Sound = false;
  session->Form().Settings().SaveConfig();
  earlier.Sound = false;
  EXPECT_EQ(ReadBytes(config), FormatConfig(earlier));
}

TEST_F(StartupTest, AnUnwritableUserFolderIsReadButNeverWritten) {
  // Settings saved by an earlier run (music and sound off) are still used.
  fs::create_directories(user);
  {
    TConfigData earlier;
    earlier.Music = false;
    earlier.Sound = false;
    ASSERT_TRUE(SaveConfig((user / "Config.cfg").string(), earlier, nullptr));
  }
  const std::string before = ReadBytes(user / "Config.cfg");
  MakeOld(user / "Config.cfg.tmpAAAAAA", "x");

  ::testing::internal::CaptureStderr();
  Start(/*saveSettings=*/false);
  session->Form().Settings().SaveConfig();
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(session->Form().Settings().Music);
  EXPECT_FALSE(session->Form().Settings().Sound);
  // The start passes through the high-score screen, which saves; nothing was written, the
  // folder was not tidied, and nothing was said (the game's start says it once).
  EXPECT_EQ(ReadBytes(user / "Config.cfg"), before);
  EXPECT_EQ(Names(user), (std::set<std::string>{"Config.cfg", "Config.cfg.tmpAAAAAA"}));
  EXPECT_EQ(err, "");
}

TEST_F(StartupTest, StartRemovesLeftoversOfInterruptedSaves) {
  fs::create_directories(user);
  MakeOld(user / "Config.cfg.tmpAAAAAA", "half a file");
  MakeOld(user / "Config.cfg.tmpZ9z9Z9", "another");
  MakeOld(user / "Config.cfg.bad", "kept copy");
  MakeOld(user / "Config.cfg.tmpnotours", "not ours");
  ::testing::internal::CaptureStderr();
  Start();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Names(user), (std::set<std::string>{"Config.cfg", "Config.cfg.bad", "Config.cfg.tmpnotours"}));
  EXPECT_NE(err.find("removed \"" + (user / "Config.cfg.tmpAAAAAA").string() + "\""), std::string::npos)
      << err;
}

// The picture in a PNG file as 0xRRGGBB.
std::vector<uint32_t> DecodePng(const fs::path& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  return pixels;
}

TEST_F(StartupTest, F12SavesThePresentedPictureUnderTheNextFreeNumber) {
  fs::create_directories(user);
  Start();
  Tick();  // the splash, presented
  ::testing::internal::CaptureStderr();
  Press(kF12);
  std::string err = ::testing::internal::GetCapturedStderr();
  const fs::path first = user / "vexhollow-0001.png";
  ASSERT_TRUE(fs::exists(first)) << err;
  EXPECT_EQ(err, "Vexhollow: screenshot saved to \"" + first.string() + "\"\n");
  // The player's alone, whatever the umask lets through.
  EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  int width = 0, height = 0;
  std::vector<uint32_t> shot = DecodePng(first, width, height);
  ASSERT_EQ(width, 800);
  ASSERT_EQ(height, 600);
  std::set<uint32_t> colours;
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = shot[static_cast<size_t>(y) * width + x];
      colours.insert(pixel);
      if (pixel != session->Screen().PixelAt(x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GE(colours.size(), 2u);  // the splash's backdrop and its title, not a blank frame

  // Never over a file that is there, whoever made it.
  std::ofstream(user / "vexhollow-0002.png") << "someone else's";
  Press(kF12);
  EXPECT_EQ(ReadBytes(user / "vexhollow-0002.png"), "someone else's");
  EXPECT_TRUE(fs::exists(user / "vexhollow-0003.png"));
  // The key changed nothing of the game.
  EXPECT_EQ(session->Form().CurrentScreen, ScreenSplash);
}

// The keys the splash screen's handler saw.
std::vector<int> splashKeys;
void RecordSplashKey(TScreenContext&, int key, bool) { splashKeys.push_back(key); }

TEST_F(StartupTest, F12NeverReachesTheScreens) {
  fs::create_directories(user);
  TScreenTable screens = GameScreenTable();
  screens.Screens[ScreenSplash].KeyDown = RecordSplashKey;
  TSessionOptions options;
  options.headless = true;
  options.workDir = data.Path().string();
  options.userDir = user.string();
  session = std::make_unique<TGameSession>(options, screens);
  session->Form().FormCreate();
  Tick();
  splashKeys.clear();
  ::testing::internal::CaptureStderr();
  Press(kF12);
  Press('A');
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(splashKeys, std::vector<int>{'A'});
  EXPECT_TRUE(fs::exists(user / "vexhollow-0001.png"));
}

TEST_F(StartupTest, AScreenshotThatCannotBeWrittenIsReportedAndPlayGoesOn) {
  // The user folder is missing (it could not be made at start).
  Start(/*saveSettings=*/false);
  ::testing::internal::CaptureStderr();
  Press(kF12);  // nothing presented yet
  Tick();
  Press(kF12);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot save a screenshot: the picture on screen cannot be read"), std::string::npos)
      << err;
  EXPECT_NE(err.find("cannot save a screenshot in \"" + user.string() + "\": No such file or directory"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(user));
  const uint64_t ticks = session->Form().TickCount();
  Tick();
  EXPECT_EQ(session->Form().TickCount(), ticks + 1);
  EXPECT_EQ(session->Form().CurrentScreen, ScreenSplash);
}

}  // namespace
}  // namespace vh

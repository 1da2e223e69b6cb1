// A headless game in a temporary run folder, with a picture archive made by the test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/pictures.h"
#include "tests/support/picture_fixtures.h"

namespace vh::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexhollow-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(path_ / "Data");
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& relative) const { return (path_ / relative).string(); }

 private:
  std::filesystem::path path_;
};

using vh::test::SolidPicture;

// Every picture the splash and the main menu ask for, in distinct colours.
inline std::vector<PictureImage> MenuFixturePictures() {
  return {
      SolidPicture("mySplash_fon", 64, 64, 0x102030),  SolidPicture("mySplash", 500, 100, 0xC08020),
      SolidPicture("menu", 64, 64, 0x203040),          SolidPicture("Start Game_n", 257, 55, 0x808080),
      SolidPicture("Options_n", 257, 55, 0x808081),    SolidPicture("High Score_n", 257, 55, 0x808082),
      SolidPicture("Help_n", 257, 55, 0x808083),       SolidPicture("Visit Web Site_n", 257, 55, 0x808084),
      SolidPicture("Exit_n", 257, 55, 0x808085),       SolidPicture("kiv_inactiv", 74, 58, 0x40A040),
  };
}

}  // namespace vh::testing

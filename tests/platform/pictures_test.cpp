#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"
#include "tests/platform/fixtures.h"

namespace vh {
namespace {

using test::SolidPatterns;

class PictureListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = test::HeadlessDisplay();
    dir = test::TempFolder("pictures");
    archive = (dir / "GraphicsMenu.dxg").string();
    PictureImage hero = SolidPatterns("Hero", 4, 3, 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00});
    test::SetAlpha(hero, 5, 1, 127);  // pattern 1, pixel (1, 1): just below opaque
    test::SetAlpha(hero, 6, 1, 128);  // pattern 1, pixel (2, 1): just opaque
    WritePictureArchive(archive, {hero, SolidPatterns("Start Game_n", 10, 5, 1, 1, {0x808080})});
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::unique_ptr<Display> display;
  std::filesystem::path dir;
  std::string archive;
};

TEST_F(PictureListTest, LoadsPicturesWithPatternSizesAndIgnoresCase) {
  TPictureList list(*display);
  list.LoadFromFile(archive);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FileName(), archive);

  TPicture* hero = list.FindPicture("hero");
  EXPECT_EQ(hero, list.FindPicture("HERO"));
  EXPECT_EQ(hero->Name(), "Hero");
  EXPECT_EQ(hero->PatternWidth(), 4);
  EXPECT_EQ(hero->PatternHeight(), 3);
  EXPECT_EQ(hero->PatternCount(), 4);
  EXPECT_EQ(hero->Width(), 8);
  EXPECT_EQ(hero->Height(), 6);

  TPicture* start = list.FindPicture("start game_N");
  EXPECT_EQ(start->PatternCount(), 1);
  EXPECT_EQ(start->PatternWidth(), 10);
  EXPECT_EQ(list.TryFindPicture("Start"), nullptr);
}

TEST_F(PictureListTest, PixelOpaqueReadsAlphaOfThePattern) {
  TPictureList list(*display);
  list.LoadFromFile(archive);
  TPicture* hero = list.FindPicture("Hero");
  ASSERT_TRUE(hero->HasPixels());
  EXPECT_TRUE(hero->PixelOpaque(1, 0, 0));
  EXPECT_FALSE(hero->PixelOpaque(1, 1, 1));  // alpha 127
  EXPECT_TRUE(hero->PixelOpaque(1, 2, 1));   // alpha 128
  EXPECT_TRUE(hero->PixelOpaque(0, 1, 1));   // same spot, other pattern
  // Outside the pattern or the pattern range: transparent.
  EXPECT_FALSE(hero->PixelOpaque(0, 4, 0));
  EXPECT_FALSE(hero->PixelOpaque(0, -1, 0));
  EXPECT_FALSE(hero->PixelOpaque(4, 0, 0));
  EXPECT_FALSE(hero->PixelOpaque(-1, 0, 0));
}

TEST_F(PictureListTest, MissingPictureNamesPictureAndArchive) {
  TPictureList list(*display);
  list.LoadFromFile(archive);
  try {
    list.FindPicture("Portal");
    FAIL() << "no error";
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()), "picture \"Portal\" is not in " + archive);
  }
}

TEST_F(PictureListTest, BadArchivesNameTheFileAndKeepThePictures) {
  std::string garbage = (dir / "garbage.dxg").string();
  std::ofstream(garbage) << "this is not a zip file at all";

  std::string truncated = (dir / "truncated.dxg").string();
  std::filesystem::copy_file(archive, truncated);
  std::filesystem::resize_file(truncated, std::filesystem::file_size(truncated) / 2);

  std::string empty = (dir / "empty.dxg").string();
  std::ofstream{empty};

  std::string noPictures = (dir / "nopictures.dxg").string();
  WritePictureArchive(noPictures, {});

  TPictureList list(*display);
  list.LoadFromFile(archive);
  for (const std::string& bad :
       {(dir / "missing.dxg").string(), garbage, truncated, empty}) {
    SCOPED_TRACE(bad);
    try {
      list.LoadFromFile(bad);
      FAIL() << "no error";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FileName(), archive);
    EXPECT_NE(list.TryFindPicture("Hero"), nullptr);
  }
  // An archive listing no pictures is valid, and empty.
  list.LoadFromFile(noPictures);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(PictureListTest, AddRejectsBadPixelsAndDuplicateNames) {
  TPictureList list(*display);
  list.Add(SolidPatterns("One", 2, 2, 1, 1, {0xFFFFFF}));
  EXPECT_THROW(list.Add(SolidPatterns("ONE", 2, 2, 1, 1, {0xFFFFFF})), PlatformError);

  PictureImage uneven = SolidPatterns("Uneven", 3, 3, 1, 1, {0});
  uneven.patternWidth = 2;  // 3 is not a whole number of 2-pixel patterns
  EXPECT_THROW(list.Add(uneven), PlatformError);

  PictureImage shortPixels = SolidPatterns("Short", 2, 2, 1, 1, {0});
  shortPixels.rgba.pop_back();
  EXPECT_THROW(list.Add(shortPixels), PlatformError);
  EXPECT_EQ(list.Count(), 1);

  // The missing-picture error without an archive still names the list.
  EXPECT_THROW(list.FindPicture("Two"), PlatformError);
}

}  // namespace
}  // namespace vh

#include <gtest/gtest.h>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator interface (sanitizer/allocator_interface.h).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/picture_manifest.h"
#include "tests/platform/fixtures.h"

namespace vh {
namespace {

using test::SolidPatterns;

class PictureListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = test::HeadlessDisplay();
    archive = (dir / "GraphicsMenu.dxg").string();
    PictureImage hero = SolidPatterns("Hero", 4, 3, 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00});
    test::SetAlpha(hero, 5, 1, 127);  // pattern 1, pixel (1, 1): just below opaque
    test::SetAlpha(hero, 6, 1, 128);  // pattern 1, pixel (2, 1): just opaque
    WritePictureArchive(archive, {hero, SolidPatterns("Start Game_n", 10, 5, 1, 1, {0x808080})});
  }

  std::unique_ptr<Display> display;
  test::TempDir scratch;
  std::filesystem::path dir = scratch.Path();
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
  for (const std::string& bad : {(dir / "missing.dxg").string(), garbage, truncated, empty}) {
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

TEST_F(PictureListTest, ArchivePicturesDrawTheSamePixelsAsAddedOnes) {
  // Decoded on first use, the archive's Hero must look exactly as the Hero it was made from.
  PictureImage source = SolidPatterns("Hero", 4, 3, 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00});
  test::SetAlpha(source, 5, 1, 127);
  test::SetAlpha(source, 6, 1, 128);
  test::SetAlpha(source, 0, 0, 0);
  WritePictureArchive(archive, {source});
  TPictureList loaded(*display);
  loaded.LoadFromFile(archive);
  TPictureList added(*display);
  added.Add(source);

  display->Fill(0x203040);
  for (int pattern = 0; pattern < 4; ++pattern) {
    loaded.FindPicture("Hero")->DrawPattern(*display, 10 * pattern, 0, pattern);
    added.FindPicture("Hero")->DrawPattern(*display, 10 * pattern, 20, pattern);
  }
  loaded.FindPicture("Hero")->DrawPatternRotatedAlpha(*display, 100, 5, 8, 6, 1, 0.5, 0.5, 40, 200);
  added.FindPicture("Hero")->DrawPatternRotatedAlpha(*display, 100, 25, 8, 6, 1, 0.5, 0.5, 40, 200);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 110; ++x) {
      ASSERT_EQ(display->PixelAt(x, y), display->PixelAt(x, y + 20)) << x << "," << y;
    }
  }
  EXPECT_EQ(display->PixelAt(0, 0), 0x203040u);  // the transparent corner
  EXPECT_EQ(display->PixelAt(1, 0), 0xFF0000u);
}

TEST_F(PictureListTest, UndecodablePngDrawsNothingAndIsReportedOnce) {
  // The header is sound (so loading succeeds), the pixel data is not.
  std::string bad = test::BluePng().substr(0, 33) + "this is not compressed pixel data";
  std::string path = (dir / "damaged.dxg").string();
  test::WriteStoredZip(path, {{"manifest.txt",
                               "vexhollow-pictures 1\nBad\tbad.png\t2\t1\n"
                               "Good\tgood.png\t2\t2\n"},
                              {"bad.png", bad},
                              {"good.png", test::BluePng()}});
  TPictureList list(*display);
  list.LoadFromFile(path);
  TPicture* damaged = list.FindPicture("Bad");
  EXPECT_EQ(damaged->PatternCount(), 2);  // sizes come from the header
  EXPECT_EQ(damaged->Width(), 2);

  display->Fill(0);
  ::testing::internal::CaptureStderr();
  damaged->DrawPattern(*display, 0, 0, 0);
  damaged->DrawPatternRotated(*display, 5, 5, 2, 2, 1, 0.5, 0.5, 10);
  EXPECT_FALSE(damaged->HasPixels());
  EXPECT_FALSE(damaged->PixelOpaque(0, 0, 0));
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"Bad\""), std::string::npos) << said;
  EXPECT_NE(said.find(path), std::string::npos) << said;
  const size_t first = said.find("cannot be drawn");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("cannot be drawn", first + 1), std::string::npos)
      << "reported more than once: " << said;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(display->PixelAt(x, y), 0u) << x << "," << y;
  }
  // The archive's other pictures are unharmed.
  list.FindPicture("Good")->DrawPattern(*display, 20, 20, 0);
  EXPECT_EQ(display->PixelAt(21, 21), 0x0000FFu);
  EXPECT_TRUE(list.FindPicture("Good")->PixelOpaque(0, 1, 1));
}

// A backdrop let go of is freed at once, although the frame on screen was drawn with it: the
// next screen's backdrop is decoded before the next frame is shown, and the two must not be
// held together. The freed pixels are a block of their own, so the allocator's count of such
// blocks shows them go.
TEST_F(PictureListTest, ALetGoPictureIsFreedAtOnceThoughTheShownFrameDrewIt) {
  const std::string path = (dir / "big.dxg").string();
  WritePictureArchive(path, {SolidPatterns("Big", 800, 600, 1, 1, {0x336699})});
  TPictureList list(*display);
  list.LoadFromFile(path);
  // The sanitizer has an allocator of its own, which counts every byte it hands out.
#if defined(__SANITIZE_ADDRESS__)
  const auto blocks = [] { return static_cast<long long>(__sanitizer_get_current_allocated_bytes()); };
#else
  const auto blocks = [] { return static_cast<long long>(mallinfo2().hblkhd); };
#endif
  const long long before = blocks();
  list.FindPicture("Big")->DrawPattern(*display, 0, 0, 0);
  display->Present();
  const long long held = blocks() - before;
  EXPECT_GE(held, 800 * 600 * 4) << "the decoded picture";
  list.ReleasePixels("Big");
  EXPECT_LT(blocks() - before, held - 800 * 600 * 4 + 4096) << "still held by the frame on screen";
  display->Fill(0);
  display->Present();
  list.FindPicture("Big")->DrawPattern(*display, 0, 0, 0);
  EXPECT_EQ(display->PixelAt(400, 300), 0x336699u) << "decoded again when next drawn";
}

// The picture is decoded as its member streams in; bytes past the image's end still count, so
// a member whose check sum fails is refused even when libpng never needed those bytes.
TEST_F(PictureListTest, AMemberWhoseCheckSumFailsPastTheImageDrawsNothing) {
  const std::string path = (dir / "tail.dxg").string();
  test::WriteStoredZip(path, {{"manifest.txt", "vexhollow-pictures 1\nP\tp.png\t2\t2\n"},
                              {"p.png", test::BluePng() + "TAIL"}});
  std::string zip;
  {
    std::ifstream in(path, std::ios::binary);
    zip.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t tail = zip.find("TAIL");
  ASSERT_NE(tail, std::string::npos);
  for (bool damaged : {false, true}) {
    zip[tail + 3] = damaged ? 'M' : 'L';
    std::ofstream(path, std::ios::binary | std::ios::trunc) << zip;
    TPictureList list(*display);
    list.LoadFromFile(path);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(list.FindPicture("P")->HasPixels(), !damaged);
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (damaged)
      EXPECT_NE(said.find("cannot read \"p.png\": its check sum does not match its bytes"), std::string::npos)
          << said;
    else
      EXPECT_EQ(said, "");
  }
}

// A picture made from others is made when first drawn or hit-tested, once, and draws what it
// was made of; one whose making fails, or makes another size, draws nothing and is reported once.
TEST_F(PictureListTest, AMadePictureIsMadeOnFirstUseOnly) {
  TPictureList list(*display);
  int made = 0;
  TPicture& floor = list.AddMade("Floor", 3, 2, [&] {
    ++made;
    return SolidPatterns("Floor", 3, 2, 1, 1, {0x336699});
  });
  EXPECT_EQ(list.FindPicture("floor"), &floor);
  EXPECT_EQ(floor.Width(), 3);
  EXPECT_EQ(floor.PatternHeight(), 2);
  EXPECT_EQ(floor.PatternCount(), 1);
  EXPECT_EQ(made, 0) << "nothing is made before it is used";
  display->Fill(0);
  floor.DrawPattern(*display, 4, 4, 0);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(display->PixelAt(6, 5), 0x336699u);
  EXPECT_EQ(display->PixelAt(7, 5), 0u);
  EXPECT_TRUE(floor.PixelOpaque(0, 2, 1));
  floor.DrawPattern(*display, 10, 10, 0);
  EXPECT_EQ(made, 1) << "made once";
  EXPECT_THROW(list.AddMade("FLOOR", 3, 2, [] { return PictureImage{}; }), PlatformError);

  struct Case {
    const char* name;
    std::function<PictureImage()> make;
    const char* said;
  } failing[] = {
      {"Throws", []() -> PictureImage { throw PlatformError("the archive is gone"); }, "the archive is gone"},
      {"Smaller", [] { return SolidPatterns("Smaller", 2, 2, 1, 1, {0xFFFFFF}); },
       "it was made 2 x 2 instead of 3 x 2"},
  };
  for (Case& c : failing) {
    TPicture& bad = list.AddMade(c.name, 3, 2, c.make);
    display->Fill(0);
    ::testing::internal::CaptureStderr();
    bad.DrawPattern(*display, 0, 0, 0);
    bad.DrawPattern(*display, 0, 0, 0);
    EXPECT_FALSE(bad.HasPixels()) << c.name;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("\"") + c.name + "\" cannot be drawn: " + c.said), std::string::npos)
        << said;
    EXPECT_EQ(said.find("cannot be drawn", said.find("cannot be drawn") + 1), std::string::npos) << said;
    EXPECT_EQ(display->PixelAt(1, 1), 0u) << c.name;
  }
}

// A screen that no longer shows a picture of the archive lets its pixels go; drawn again, it is
// decoded again and draws as before. Pictures with no archive behind them keep their pixels.
TEST_F(PictureListTest, ReleasedPixelsAreDecodedAgainWhenNextDrawn) {
  TPictureList list(*display);
  list.LoadFromFile(archive);
  TPicture* hero = list.FindPicture("Hero");
  EXPECT_FALSE(hero->Decoded()) << "nothing is decoded at load";
  display->Fill(0);
  hero->DrawPattern(*display, 0, 0, 3);
  EXPECT_TRUE(hero->Decoded());
  list.ReleasePixels("HERO");
  EXPECT_FALSE(hero->Decoded());
  EXPECT_FALSE(list.FindPicture("Start Game_n")->Decoded()) << "never drawn, still waiting";
  // The archive's file may be gone by then: the pixels come from the archive as it was opened.
  std::filesystem::remove(archive);
  hero->DrawPattern(*display, 10, 0, 3);
  EXPECT_TRUE(hero->Decoded());
  EXPECT_EQ(display->PixelAt(1, 1), 0xFFFF00u);
  EXPECT_EQ(display->PixelAt(11, 1), 0xFFFF00u);
  EXPECT_TRUE(hero->PixelOpaque(1, 2, 1));
  EXPECT_FALSE(hero->PixelOpaque(1, 1, 1));

  TPicture& added = list.Add(SolidPatterns("Added", 2, 2, 1, 1, {0x00FF00}));
  int made = 0;
  TPicture& floor = list.AddMade("Floor", 2, 2, [&] {
    ++made;
    return SolidPatterns("Floor", 2, 2, 1, 1, {0x0000FF});
  });
  floor.DrawPattern(*display, 20, 0, 0);
  for (const char* name : {"Added", "Floor", "no such picture"}) list.ReleasePixels(name);
  EXPECT_TRUE(added.Decoded());
  EXPECT_TRUE(floor.Decoded());
  floor.DrawPattern(*display, 20, 0, 0);
  EXPECT_EQ(made, 1);
}

TEST_F(PictureListTest, BadHeadersAndSizesStillFailAtLoad) {
  struct Case {
    const char* what;
    std::string manifest;
    std::string png;
  };
  const Case cases[] = {
      {"not a PNG", "Pic\tpic.png\t2\t2\n", "GIF89a and then some more bytes to be long enough"},
      {"too short", "Pic\tpic.png\t2\t2\n", test::BluePng().substr(0, 20)},
      {"uneven patterns", "Pic\tpic.png\t3\t2\n", test::BluePng()},
      {"missing member", "Pic\tother.png\t2\t2\n", test::BluePng()},
  };
  TPictureList list(*display);
  list.LoadFromFile(archive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = (dir / "bad.dxg").string();
    test::WriteStoredZip(path, {{"manifest.txt", "vexhollow-pictures 1\n" + c.manifest}, {"pic.png", c.png}});
    try {
      list.LoadFromFile(path);
      FAIL() << "no error";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(list.FileName(), archive);
    EXPECT_EQ(list.Count(), 2);
  }
}

// A PNG's header declaring width x height (the pixels after it are those of a 2 x 2 picture:
// only the header is read at load).
std::string PngDeclaring(uint32_t width, uint32_t height) {
  std::string png = test::BluePng();
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return png;
}

// Sizes are read from the headers at load, and a picture (or an archive of them) too large to
// hold in memory is refused with its real size and the limit, before anything is decoded.
TEST_F(PictureListTest, PicturesTooLargeToHoldAreRefusedWithTheirSizeAndTheLimit) {
  const struct {
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    std::string message;
  } cases[] = {
      {"huge",
       {{100000, 100000}},
       "picture \"P0\" is 100000 x 100000 pixels, larger than the 4096 x 4096 a picture may be"},
      {"one too wide", {{4097, 1}}, "picture \"P0\" is 4097 x 1 pixels, larger than the 4096 x 4096"},
      {"one too tall", {{1, 4097}}, "is 1 x 4097 pixels"},
      {"no PNG has such sides", {{0x80000000u, 1}}, "\"p0.png\" is not a PNG image"},
      {"too many together",
       {{4096, 4096}, {4096, 4096}, {4096, 4096}},
       "its pictures hold more than the 33554432 pixels an archive may hold (reached at \"P2\")"},
  };
  TPictureList list(*display);
  list.LoadFromFile(archive);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string manifest = "vexhollow-pictures 1\n";
    std::vector<std::pair<std::string, std::string>> members;
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      const std::string n = std::to_string(i);
      manifest += "P" + n + "\tp" + n + ".png\t1\t1\n";
      members.emplace_back("p" + n + ".png", PngDeclaring(c.sizes[i].first, c.sizes[i].second));
    }
    members.insert(members.begin(), {"manifest.txt", manifest});
    const std::string path = (dir / "large.dxg").string();
    test::WriteStoredZip(path, members);
    try {
      list.LoadFromFile(path);
      ADD_FAILURE() << "loaded";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(list.FileName(), archive);
  }
  // Up to the limit a picture is accepted.
  const std::string path = (dir / "limit.dxg").string();
  test::WriteStoredZip(path, {{"manifest.txt", "vexhollow-pictures 1\nP\tp.png\t1\t1\n"},
                              {"p.png", PngDeclaring(4096, 4096)}});
  list.LoadFromFile(path);
  EXPECT_EQ(list.FindPicture("P")->Width(), 4096);
}

// Every picture the game will ask of an archive is looked for at load: all that are missing are
// named in one message, and the pictures loaded before stay.
TEST_F(PictureListTest, PicturesTheGameNeedsAreLookedForAtLoad) {
  TPictureList list(*display);
  const char* enough[] = {"HERO", "start game_n"};
  list.LoadFromFile(archive, enough);
  ASSERT_EQ(list.Count(), 2);

  const std::string other = (dir / "other.dxg").string();
  WritePictureArchive(other, {SolidPatterns("Hero", 2, 2, 1, 1, {0x00FF00})});
  const char* needed[] = {"Hero", "Start Game_n", "Exit_n"};
  try {
    list.LoadFromFile(other, needed);
    ADD_FAILURE() << "loaded an archive that lacks two needed pictures";
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find(other), std::string::npos) << e.what();
    EXPECT_NE(
        std::string(e.what()).find("the game needs 2 pictures that it lacks: \"Start Game_n\", \"Exit_n\""),
        std::string::npos)
        << e.what();
  }
  EXPECT_EQ(list.FileName(), archive);
  EXPECT_NE(list.TryFindPicture("Start Game_n"), nullptr);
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

// The front's splash finds its pictures with the same reader as the picture list: a name in
// any case, its member and pattern size; and a manifest the list refuses, it refuses too.
TEST(PictureManifestTest, TheSplashsLookupReadsAsThePictureListDoes) {
  const std::string text = "vexhollow-pictures 1\r\n\nBack\tback.png\t800\t600\nTitle\tt.png\t500\t100";
  vh::TManifestEntry entry;
  ASSERT_TRUE(vh::FindInPictureManifest(text, "TITLE", entry));
  EXPECT_EQ(entry.name, "Title");
  EXPECT_EQ(entry.member, "t.png");
  EXPECT_EQ(entry.patternWidth, 500);
  EXPECT_EQ(entry.patternHeight, 100);
  EXPECT_FALSE(vh::FindInPictureManifest(text, "missing", entry));

  struct Refused {
    std::string text, message;
  };
  for (const Refused& c : std::vector<Refused>{
           {"", "does not start with"},
           {"other 1\nTitle\tt.png\t1\t1\n", "does not start with"},
           {"vexhollow-pictures 1\nTitle\tt.png\t12abc\t1\n", "line 2: expected name"},
           {"vexhollow-pictures 1\n\nTitle\tt.png\t0\t1\n", "line 3: expected name"},
           {"vexhollow-pictures 1\nTitle\tt.png\t1\n", "line 2: expected name"},
       }) {
    try {
      vh::FindInPictureManifest(c.text, "Title", entry);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const vh::PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

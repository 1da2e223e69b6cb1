// The generator itself: archives are byte-for-byte the same on every run, whatever the
// machine's fontconfig rules, and follow the archive format; a missing font stops it with
// a message that names the font.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>

#include "content/layout.h"
#include "tests/art/archive_reader.h"
#include "tests/support/temp_dir.h"
#include "tools/art/menu.h"
#include "tools/art/pack.h"
#include "tools/art/paint.h"
#include "tools/art/sheet.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RunResult {
  int status;
  std::string output;
};

// Runs the generator through the shell; `environment` is prefixed to the command
// ("NAME='value' ...").
RunResult RunGenerator(const std::string& args, const std::string& environment = "") {
  const std::string command = environment + "'" + VEXHOLLOW_ART_TOOL + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string output;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Generator, ArchivesAreTheSameOnEveryRun) {
  // The build's archives came from another process; drawing them again here must give the
  // very same bytes.
  const struct {
    const char* built;
    art::Book (*book)();
  } archives[] = {{VEXHOLLOW_MENU_ARCHIVE, art::MenuBook}, {VEXHOLLOW_MAIN_ARCHIVE, art::MainBook}};
  const vh::test::TempDir folder;
  for (const auto& archive : archives) {
    SCOPED_TRACE(archive.built);
    const auto path = folder.Path() / "again.dxg";
    art::WriteArchive(archive.book(), path.string());
    const std::string again = Slurp(path.string());
    const std::string built = Slurp(archive.built);
    ASSERT_FALSE(built.empty());
    EXPECT_TRUE(again == built) << "archive differs between runs (" << again.size() << " vs " << built.size()
                                << " bytes)";
  }
}

TEST(Generator, FontconfigRulesOfTheMachineDoNotReachThePictures) {
  // A user's fontconfig may embolden, hint or alias every font it hands out; the archives
  // must come out the same, because the faces are opened from the font files alone.
  const vh::test::TempDir home;
  std::filesystem::create_directories(home.Path() / ".config/fontconfig");
  std::ofstream(home.Path() / ".config/fontconfig/fonts.conf") << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";
  const std::filesystem::path menu = home.Path() / "menu.dxg", main = home.Path() / "main.dxg";
  const std::string h = home.Path().string();
  const RunResult run =
      RunGenerator("--menu '" + menu.string() + "' --main '" + main.string() + "'",
                   "HOME='" + h + "' XDG_CONFIG_HOME='" + h + "/.config' XDG_CACHE_HOME='" + h + "/.cache' ");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const auto& [drawn, built] :
       {std::pair{menu, VEXHOLLOW_MENU_ARCHIVE}, std::pair{main, VEXHOLLOW_MAIN_ARCHIVE}}) {
    SCOPED_TRACE(built);
    const std::string expected = Slurp(built);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(Slurp(drawn.string()) == expected) << "the archive follows the user's fontconfig";
  }
}

TEST(Generator, ArchivesFollowTheFormat) {
  for (const char* path : {VEXHOLLOW_MENU_ARCHIVE, VEXHOLLOW_MAIN_ARCHIVE}) {
    SCOPED_TRACE(path);
    const art_test::Archive archive = art_test::ReadArchive(path);
    EXPECT_EQ(archive.firstMember, "manifest.txt");
    EXPECT_EQ(archive.manifestHeader, "vexhollow-pictures 1");
    EXPECT_FALSE(archive.pictures.empty()) << "the manifest lists no pictures";
    for (const art_test::Picture& p : archive.pictures) {
      SCOPED_TRACE(p.name);
      ASSERT_GT(p.patternWidth, 0);
      ASSERT_GT(p.patternHeight, 0);
      EXPECT_EQ(p.Width() % p.patternWidth, 0);
      EXPECT_EQ(p.Height() % p.patternHeight, 0);
      EXPECT_EQ(cairo_image_surface_get_format(p.image.get()), CAIRO_FORMAT_ARGB32) << "PNG without alpha";
    }
  }
}

TEST(Generator, GameArchiveHoldsThePlayPicturesAndTheExitPrompt) {
  const art_test::Archive archive = art_test::ReadArchive(VEXHOLLOW_MAIN_ARCHIVE);
  for (const char* name : {"Exit_Main", "Exit_Main_Word", "Exit_Main_Yes_d", "Exit_Main_No_d"}) {
    EXPECT_NE(archive.Find(name), nullptr) << name << " (the exit prompt opens over play)";
  }
  // Fails loudly while the play pictures are not drawn yet.
  EXPECT_NE(archive.Find("hero"), nullptr) << "the game archive has no play pictures";
}

// What the game asks of each archive at load (content/layout.h) is there in the archives the
// build draws.
TEST(Generator, ArchivesHoldEveryPictureTheGameAsksFor) {
  const struct {
    const char* path;
    std::span<const char* const> names;
  } archives[] = {{VEXHOLLOW_MENU_ARCHIVE, vh::layout::kMenuArchivePictures},
                  {VEXHOLLOW_MAIN_ARCHIVE, vh::layout::kGameArchivePictures}};
  for (const auto& a : archives) {
    SCOPED_TRACE(a.path);
    const art_test::Archive archive = art_test::ReadArchive(a.path);
    for (const char* name : a.names) EXPECT_NE(archive.Find(name), nullptr) << name;
  }
}

TEST(Generator, MissingFontStopsTheGeneratorAndNamesTheFont) {
  const RunResult run = RunGenerator("--check-font 'Nonexistent Vexhollow Face'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("font family \"Nonexistent Vexhollow Face\" is not installed"), std::string::npos)
      << run.output;
  // A style the family lacks is just as much an error as a missing family.
  EXPECT_THROW(art::FontFace("Liberation Sans:style=Nonexistent"), art::FontError);
  EXPECT_NO_THROW(art::FontFace(art::kLabelFont));
  // Text with a letter the face lacks is refused instead of drawn with a gap.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(surface);
  art::SetFont(cr, "Rusch:style=Gotico-Antiqua 100G", 12);
  EXPECT_THROW(art::TextPath(cr, "YES", 0, 8, art::Align::kLeft), art::FontError) << "Rusch has no Y";
  // Also from inside a glow's mask, which must not leak (the sanitizer build checks).
  EXPECT_THROW(art::GlowingText(cr, "YES", 0, 8, art::Align::kLeft, {1, 1, 1}, {1, 1, 1}, 2, 1),
               art::FontError);
  art::SetFont(cr, art::kCaptionFont, 12);
  EXPECT_NO_THROW(art::TextPath(cr, "YES", 0, 8, art::Align::kLeft));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(Generator, BadInputIsRefusedWithAClearMessage) {
  art::Book book;
  book.Add("Stone", 4, 4, 1, [](cairo_t*, int) {});
  EXPECT_THROW(book.Add("STONE", 4, 4, 1, [](cairo_t*, int) {}), std::invalid_argument)
      << "case-blind duplicate";
  EXPECT_THROW(book.Add("Bad\tName", 4, 4, 1, [](cairo_t*, int) {}), std::invalid_argument);
  EXPECT_THROW(book.Add("Empty", 0, 4, 1, [](cairo_t*, int) {}), std::invalid_argument);
  // A painter that draws nothing fails the archive, which is then not left behind.
  const vh::test::TempDir folder;
  const auto path = folder.Path() / "blank.dxg";
  std::ofstream(path) << "stale";
  try {
    art::WriteArchive(book, path.string());
    ADD_FAILURE() << "a blank picture was packed";
  } catch (const art::ArtError& e) {
    EXPECT_NE(std::string(e.what()).find("\"Stone\""), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(path));

  const RunResult usage = RunGenerator("--menu");
  EXPECT_NE(usage.status, 0);
  EXPECT_NE(usage.output.find("--menu needs a file name"), std::string::npos) << usage.output;
}

TEST(Generator, MockupsOfABookThatLacksAPictureNameIt) {
  // Pictures of the menu book's names and sizes, painted flat, so that only the lookups of
  // the mock-ups are tested. The mock-ups read the sizes of some pictures themselves.
  const art::Book menu = art::MenuBook();
  for (const char* missing : {"menu", "Exit_Main", "Enter_Name"}) {
    SCOPED_TRACE(missing);
    art::Book book;
    for (const art::PictureSpec& p : menu.Pictures()) {
      if (p.name == missing) continue;
      book.Add(p.name, p.patternWidth, p.patternHeight, p.patternCount,
               [](cairo_t* cr, int) { cairo_paint(cr); });
    }
    const vh::test::TempDir folder;
    try {
      art::WriteMockups(book, folder.Path().string());
      ADD_FAILURE() << "mock-ups drawn without a picture they need";
    } catch (const art::ArtError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + missing + "\", which the book lacks"),
                std::string::npos)
          << e.what();
    }
  }
}

// Every output is checked before the drawing, which takes many seconds: a path that cannot be
// written is refused at once and nothing else is written, and an existing folder is never
// replaced by an archive.
TEST(Generator, OutputsThatCannotBeWrittenAreRefusedBeforeAnyDrawing) {
  const vh::test::TempDir folder;
  const std::string f = folder.Path().string();
  std::filesystem::create_directories(folder.Path() / "empty");
  std::ofstream(folder.Path() / "plain.txt") << "a file";
  const struct {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"--main '" + f + "/ok.dxg' --menu '" + f + "/empty'", 1,
       "cannot write " + f + "/empty: it is a folder"},
      {"--menu '" + f + "/x.dxg' --main '" + f + "/./x.dxg'", 2, "--main and --menu both name"},
      {"--main '" + f + "/ok.dxg' --sheet-main '" + f + "/ok.dxg'", 2, "--sheet-main and --main both name"},
      {"--main '" + f + "/ok.dxg' --menu '" + f + "/missing/x.dxg'", 1,
       "there is no folder \"" + f + "/missing\""},
      {"--main '" + f + "/ok.dxg' --menu /dev/null", 1, "cannot write /dev/null: it is not a regular file"},
      {"--main '" + f + "/ok.dxg' --mockups '" + f + "/plain.txt'", 1, "plain.txt: it is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult run = RunGenerator(c.args);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ok.dxg"))
        << "drawn before the outputs were checked";
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "empty"));
  }
}

// A picture of noise: its PNG is about as large as its pixels.
art::Book NoiseBook() {
  art::Book book;
  book.Add("Noise", 256, 256, 1, [](cairo_t* cr, int) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    uint32_t seed = 7;
    for (int y = 0; y < 256; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
      for (int x = 0; x < 256; ++x) {
        seed = seed * 1103515245u + 12345u;
        row[x] = 0xFF000000u | (seed >> 8);
      }
    }
    cairo_surface_mark_dirty(target);
  });
  return book;
}

// Under a file size limit (as on a full disk) an archive or a picture fails with the reason,
// and leaves neither a truncated file nor a scratch file; an older picture stays as it was.
TEST(Generator, AFailedWriteLeavesNoTruncatedFile) {
  const vh::test::TempDir folder;
  const std::string archive = (folder.Path() / "noise.dxg").string();
  const std::string picture = (folder.Path() / "noise.png").string();
  std::ofstream(picture) << "older picture";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{16 << 10, 16 << 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
    int failures = 0;
    const art::Book book = NoiseBook();
    try {
      art::WriteArchive(book, archive);
    } catch (const art::ArtError& e) {
      failures += std::string(e.what()).find("File too large") != std::string::npos;
    }
    cairo_surface_t* image = art::RenderPicture(book.Pictures().front());
    try {
      art::WritePngFile(image, picture);
    } catch (const art::ArtError& e) {
      failures += std::string(e.what()) == "cannot write " + picture + ": File too large";
    }
    cairo_surface_destroy(image);
    _exit(failures);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << "both writes must fail, naming the reason";
  EXPECT_FALSE(std::filesystem::exists(archive));
  EXPECT_EQ(Slurp(picture), "older picture");
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_TRUE(entry.path() == picture) << "left behind: " << entry.path();
  }
  // Without the limit the same picture is written whole.
  const art::Book book = NoiseBook();
  cairo_surface_t* image = art::RenderPicture(book.Pictures().front());
  art::WritePngFile(image, picture);
  cairo_surface_destroy(image);
  cairo_surface_t* back = cairo_image_surface_create_from_png(picture.c_str());
  EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 256);
  cairo_surface_destroy(back);
}

}  // namespace

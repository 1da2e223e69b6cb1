// The archives' ZIP container: what the writer makes reads back member for member and the same
// bytes every time, and every archive that is not what it says is refused with the file, the
// member and the reason named, never read past the size its directory declares.
#include "platform/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/platform/fixtures.h"
#include "tests/support/temp_dir.h"

namespace vh {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spill(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void Put32(std::string& bytes, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// The message of the PlatformError `read` throws; "" when it throws none.
template <typename Read>
std::string Refusal(Read read) {
  try {
    read();
  } catch (const PlatformError& e) {
    return e.what();
  }
  return "";
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::string path = dir.File("a.zip");
};

TEST_F(ZipArchiveTest, WhatIsWrittenReadsBackInOrderAndTheSameEveryTime) {
  // A member larger than a read or write piece (1 MB) and one that is empty.
  std::string big(3u << 20, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 5);
  const TZipMembers members = {
      {"manifest.txt", Bytes("first line\n")}, {"big.bin", Bytes(big)}, {"empty", {}}};
  WriteZipArchive(path, members);
  const std::string first = Slurp(path);
  WriteZipArchive(dir.File("b.zip"), members);
  EXPECT_EQ(Slurp(dir.File("b.zip")), first) << "the bytes depend on the members alone";

  const TZipArchive zip(path, "test archive");
  EXPECT_EQ(zip.Names(), (std::vector<std::string>{"manifest.txt", "big.bin", "empty"}));
  for (const auto& [name, bytes] : members) EXPECT_EQ(zip.Read(name, bytes.size()), bytes) << name;
  EXPECT_EQ(zip.ReadFirst("big.bin", 24, big.size()), std::vector<uint8_t>(big.begin(), big.begin() + 24));
  EXPECT_EQ(zip.ReadFirst("manifest.txt", 100, 100), Bytes("first line\n")) << "shorter than asked";
  // Read in any order, again and again, from the one open file.
  EXPECT_EQ(zip.Read("manifest.txt", 100), Bytes("first line\n"));
  EXPECT_TRUE(zip.Has("empty"));
  EXPECT_FALSE(zip.Has("Manifest.txt")) << "names are exact";
}

TEST_F(ZipArchiveTest, FilesThatAreNoArchiveAreRefusedNamingFileAndReason) {
  Spill(dir.File("text.zip"), "this is not a zip file at all");
  Spill(dir.File("empty.zip"), "");
  WriteZipArchive(path, {{"a", Bytes("aaaa")}});
  std::string cut = Slurp(path);
  Spill(dir.File("half.zip"), cut.substr(0, cut.size() / 2));  // no directory
  Spill(dir.File("cut.zip"), cut.substr(0, cut.size() - 10));  // its end record cut short
  struct Case {
    std::string file;
    const char* reason;
  } cases[] = {
      {dir.File("missing.zip"), "No such file or directory"},
      {dir.File("text.zip"), "it is not a ZIP archive, or a damaged one"},
      {dir.File("empty.zip"), "it is not a ZIP archive, or a damaged one"},
      {dir.File("half.zip"), "it is not a ZIP archive, or a damaged one"},
      {dir.File("cut.zip"), "its directory is damaged"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Refusal([&] { TZipArchive(c.file, "sound archive"); }),
              "cannot read the sound archive \"" + c.file + "\": " + c.reason);
  }
}

// Each member is stored byte for byte, so a test can damage exactly what it wants.
TEST_F(ZipArchiveTest, MembersThatAreNotWhatTheirEntriesSayAreRefused) {
  const std::string data = "0123456789abcdef";
  test::WriteStoredZip(path, {{"m", data}});
  const std::string good = Slurp(path);
  const std::size_t local = good.find("PK\3\4"), central = good.find("PK\1\2");
  ASSERT_NE(central, std::string::npos);
  struct Case {
    const char* what;
    void (*damage)(std::string& zip, std::size_t local, std::size_t central);
    const char* reason;
  } cases[] = {
      {"a flipped data byte", [](std::string& z, std::size_t l, std::size_t) { z[l + 30 + 1 + 3] ^= 1; },
       "cannot read \"m\": its check sum does not match its bytes"},
      {"encrypted", [](std::string& z, std::size_t, std::size_t c) { z[c + 8] |= 1; },
       "cannot read \"m\": it is encrypted"},
      {"compressed by bzip2", [](std::string& z, std::size_t, std::size_t c) { z[c + 10] = 12; },
       "cannot read \"m\": it is compressed by method 12, not stored or deflated"},
      {"local header and directory disagree",
       [](std::string& z, std::size_t l, std::size_t) { z[l + 22] = 3; },
       "cannot read \"m\": its entry is damaged"},
  };
  for (const Case& c : cases) {
    std::string zip = good;
    c.damage(zip, local, central);
    Spill(path, zip);
    const TZipArchive archive(path, "picture archive");
    EXPECT_EQ(Refusal([&] { archive.Read("m", 100); }), "picture archive \"" + path + "\": " + c.reason)
        << c.what;
    // Read a few bytes at a time, as a decoder takes a stream, the member is refused the same.
    EXPECT_EQ(Refusal([&] {
                TZipArchive::Member m = archive.Open("m", 100);
                char piece[3];
                while (m.Read(piece, sizeof piece) != 0) {
                }
                m.Finish();
              }),
              "picture archive \"" + path + "\": " + c.reason)
        << c.what << ", streamed";
  }
  {
    Spill(path, good);
    const TZipArchive intact(path, "picture archive");
    TZipArchive::Member m = intact.Open("m", 100);
    std::string streamed;
    char piece[5];
    for (std::size_t n; (n = m.Read(piece, sizeof piece)) != 0;) streamed.append(piece, n);
    m.Finish();
    EXPECT_EQ(streamed, data);
  }
  const TZipArchive archive(dir.File("a.zip"), "picture archive");
  EXPECT_EQ(Refusal([&] { archive.Read("n", 100); }), "picture archive \"" + path + "\": no member \"n\"");
  EXPECT_EQ(Refusal([&] { archive.Read("m", data.size() - 1); }),
            "picture archive \"" + path + "\": member \"m\" is too large");
}

// A deflated member whose entries declare less than it inflates to (a zip bomb's trick) is
// inflated no further than declared, and refused; one declaring more than it holds is refused.
TEST_F(ZipArchiveTest, ADeclaredSizeIsAllThatIsEverInflated) {
  WriteZipArchive(path, {{"bomb", std::vector<uint8_t>(8u << 20, 'x')}});
  const std::string good = Slurp(path);
  ASSERT_LT(good.size(), 64u * 1024);
  const std::size_t local = good.find("PK\3\4"), central = good.find("PK\1\2");
  for (uint32_t declared : {1000u, (8u << 20) + 1}) {
    std::string zip = good;
    Put32(zip, local + 22, declared);
    Put32(zip, central + 24, declared);
    Spill(path, zip);
    const TZipArchive archive(path, "sound archive");
    const std::string reason = Refusal([&] { archive.Read("bomb", 16u << 20); });
    EXPECT_EQ(reason, "sound archive \"" + path + "\": cannot read \"bomb\": " +
                          (declared == 1000 ? std::string("its check sum does not match its bytes")
                                            : "it holds 8388608 bytes, not the 8388609 its header gives"));
    // Its first bytes are still there to read: the header of a PNG is read that way.
    EXPECT_EQ(archive.ReadFirst("bomb", 4, 16u << 20), Bytes("xxxx"));
  }
}

TEST_F(ZipArchiveTest, AWriteThatCannotBeMadeNamesTheReason) {
  const std::string nowhere = dir.File("no/such/folder/a.zip");
  EXPECT_EQ(Refusal([&] {
              WriteZipArchive(nowhere, {{"a", Bytes("a")}});
            }),
            "cannot write \"" + nowhere + "\": No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace vh

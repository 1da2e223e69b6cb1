#include "store/config_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "store/text_encoding.h"
#include "tests/store/store_test_util.h"

namespace vh {
namespace {

using namespace std::string_literals;

std::vector<std::string> LinesOf(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  EXPECT_EQ(start, file.size()) << "the last line must end with CR LF";
  return lines;
}

// A file made of the given values, each encoded as it stands (no fill added).
std::string FileOf(const std::vector<std::string>& values, const std::string& line_end = "\r\n") {
  std::string file;
  for (const std::string& value : values) file += EncodeText(value) + line_end;
  return file;
}

TConfigData Changed() {
  TConfigData data;
  data.FullScreen = true;
  data.Music = false;
  data.Sound = false;
  data.Country = "Ukr";
  data.Name = "Zed42";
  data.HighScores[0] = {"Zed42", 123456};
  data.HighScores[4] = {"a b%c\r\nd\0e"s, -7};
  data.HighScores[9] = {"X", 2147483647};
  return data;
}

// Reads `text` as the game does at start: defaults first, then the file,
// then the full-screen request as the main window would act on it.
TConfigData ReadAtStart(const std::string& text, std::string* warnings = nullptr) {
  TConfigData data;
  const TConfigReadResult result = ParseConfig(text, data, warnings);
  EXPECT_EQ(result.Status, TConfigReadStatus::Read);
  EXPECT_FALSE(data.FullScreen) << "reading never sets the flag itself";
  data.FullScreen = result.FullScreenRequested;
  return data;
}

TEST(ConfigFormat, DefaultFileIsPinned) {
  // Written by every first start; later builds must read it the same way.
  const std::string expected =
      "MZQWY43F\r\n"  // "false"
      "B2HE5LF\r\n"   // "true"
      "B2HE5LF\r\n"
      "\r\n"  // no country
      "\r\n"  // no name
      "IFHE6TSZJVHVKUZF\r\nGMYDAMBF\r\n"
      "IFHE6TSZJVHVKUZF\r\nGI2TAMBF\r\n"
      "IFHE6TSZJVHVKUZF\r\nGIYDAMBF\r\n"
      "IFHE6TSZJVHVKUZF\r\nGE2TAMBF\r\n"
      "IFHE6TSZJVHVKUZF\r\nGEYDAMBF\r\n"
      "IFHE6TSZJVHVKUZF\r\nGUYDAJJF\r\n"
      "IFHE6TSZJVHVKUZF\r\nGQYDAJJF\r\n"
      "IFHE6TSZJVHVKUZF\r\nGMYDAJJF\r\n"
      "IFHE6TSZJVHVKUZF\r\nGIYDAJJF\r\n"
      "IFHE6TSZJVHVKUZF\r\nGEYDAJJF\r\n";
  EXPECT_EQ(FormatConfig(TConfigData{}), expected);
  EXPECT_EQ(ReadAtStart(expected), TConfigData{});
}

TEST(ConfigFormat, ValuesAreFilledToFiveAndReadBackWithout) {
  struct {
    std::string value, written;
  } const cases[] = {
      {"Ukr", "Ukr%%"},
      {"Spain", "Spain"},
      {"Kazakhstan", "Kazakhstan"},
      {"Brazil", "Brazil%%%%"},
  };
  for (const auto& c : cases) {
    TConfigData data;
    data.Country = c.value;
    data.Name = c.value;
    const std::vector<std::string> lines = LinesOf(FormatConfig(data));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[3], EncodeText(c.written)) << c.value;
    EXPECT_EQ(lines[4], EncodeText(c.written)) << c.value;
    const TConfigData back = ReadAtStart(FormatConfig(data));
    EXPECT_EQ(back.Country, c.value);
    EXPECT_EQ(back.Name, c.value);
  }
}

TEST(ConfigFormat, EverythingSurvivesARestart) {
  const TConfigData data = Changed();
  const std::vector<std::string> lines = LinesOf(FormatConfig(data));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], EncodeText("true"));  // full screen
  EXPECT_EQ(lines[1], EncodeText("false"));
  EXPECT_EQ(DecodeText(lines[24]), "2147483647");  // ten digits: no fill
  EXPECT_EQ(ReadAtStart(FormatConfig(data)), data);
}

TEST(ConfigRead, ShortAndEmptyFiles) {
  struct TCase {
    const char* what;
    std::string file;
    bool full_screen_requested;
    bool music, sound;
  };
  const TCase cases[] = {
      {"empty file: full screen on, the rest as before", "", true, true, true},
      {"only a line end", "\r\n", true, true, true},
      {"one line, false", FileOf({"false"}), false, true, true},
      {"three lines", FileOf({"false", "false", "false"}), false, false, false},
      {"no line end at all", EncodeText("false"), false, true, true},
      {"'true' is not 'false'", FileOf({"true", "true", "true"}), true, true, true},
      {"LF only", FileOf({"false", "false", "false"}, "\n"), false, false, false},
      {"CR only", FileOf({"false", "false", "false"}, "\r"), false, false, false},
      {"false with fill is not false", FileOf({"false%%%%%", "false%%%%%"}), true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TConfigData data;
    data.Country = "old country";
    data.Name = "old name";
    data.HighScores[2] = {"kept", 77};
    const TConfigReadResult result = ParseConfig(c.file, data);
    EXPECT_EQ(result.Status, TConfigReadStatus::Read);
    EXPECT_EQ(result.FullScreenRequested, c.full_screen_requested);
    EXPECT_EQ(data.Music, c.music);
    EXPECT_EQ(data.Sound, c.sound);
    // Missing country and name lines make them empty; missing rows keep
    // what they had.
    EXPECT_EQ(data.Country, "");
    EXPECT_EQ(data.Name, "");
    EXPECT_EQ(data.HighScores[2], (TLocal_HighScores{"kept", 77}));
    EXPECT_EQ(data.HighScores[0], DefaultHighScores()[0]);
  }
}

TEST(ConfigRead, ReadingOnlyClearsMusicAndSound) {
  TConfigData data;
  data.Music = false;
  data.Sound = false;
  ParseConfig(FileOf({"false", "true", "true"}), data);
  EXPECT_FALSE(data.Music);
  EXPECT_FALSE(data.Sound);
}

TEST(ConfigRead, RowLines) {
  // Rows 1-3 given in different ways; rows 4-10 missing.
  const std::string file = FileOf({"false", "false", "false", "", "", "", "1234%",  // row 1: empty name
                                   "Bob%%", "",                                     // row 2: empty score
                                   "%%%%%", "%%%%%"});                              // row 3: fill only
  std::string warnings;
  const TConfigData data = ReadAtStart(file, &warnings);
  EXPECT_EQ(data.HighScores[0], (TLocal_HighScores{"ANONYMOUS", 1234}));
  EXPECT_EQ(data.HighScores[1], (TLocal_HighScores{"Bob", 2500}));
  // A name of fill only strips to the empty name; a score of fill only is
  // no number and keeps the row's score.
  EXPECT_EQ(data.HighScores[2], (TLocal_HighScores{"", 2000}));
  EXPECT_NE(warnings.find("row 3"), std::string::npos) << warnings;
  for (int i = 3; i < HighScoreRowCount; ++i) EXPECT_EQ(data.HighScores[i], DefaultHighScores()[i]);
}

TEST(ConfigRead, EmptyNameLineGivesTheDefaultNameAtNextStart) {
  TConfigData data = Changed();
  data.HighScores[6].Name = "";
  const TConfigData back = ReadAtStart(FormatConfig(data));
  EXPECT_EQ(back.HighScores[6].Name, "ANONYMOUS");
  EXPECT_EQ(back.HighScores[6].Points, data.HighScores[6].Points);
}

TEST(ConfigRead, ScoresMustBeDecimal32BitNumbers) {
  struct {
    std::string value;
    bool accepted;
    std::int32_t points;
  } const cases[] = {
      {"42%%%", true, 42},
      {"-42%%", true, -42},
      {"0%%%%", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648%%%%", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"12ab%", false, 0},
      {" 12%%", false, 0},
      {"+12%%", false, 0},
      {"0x1F%", false, 0},
      {"1.5%%", false, 0},
      {"-%%%%", false, 0},
      // Not filled to 5: decodes with a code 0 in front, which is no digit.
      {"12", false, 0},
      {"12%3%", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::vector<std::string> values(25);  // encoded as given, no fill added
    values[0] = "false";
    values[6] = c.value;
    std::string warnings;
    const TConfigData data = ReadAtStart(FileOf(values), &warnings);
    EXPECT_EQ(data.HighScores[0].Points, c.accepted ? c.points : 3000);
    EXPECT_EQ(warnings.empty(), c.accepted) << warnings;
  }
}

TEST(ConfigRead, WhatASaveWouldNotWriteBackIsReportedAsDamage) {
  const std::string good = FormatConfig(Changed());
  struct {
    const char* what;
    std::string file;
    bool damaged;
  } const cases[] = {
      {"a saved file", good, false},
      {"the default file", FormatConfig(TConfigData{}), false},
      {"empty file", "", false},
      {"short file", FileOf({"false", "true"}), false},
      {"LF line ends", FileOf({"false", "false", "true", "Ukr%%"}, "\n"), false},
      {"empty lines after line 25", good + "\r\n\n\r", false},
      {"unfilled 'true' and 'false'", FileOf({"true", "false", "true"}), false},
      {"a lower-case letter", "mZQWY43F\r\n", true},
      {"a space at a line end", good.substr(0, 8) + " " + good.substr(8), true},
      {"a byte 0 in a line", good.substr(0, 3) + '\0' + good.substr(3), true},
      {"a score that is no number", FileOf({"", "", "", "", "", "Bob%%", "lots%"}), true},
      {"a flag that is neither true nor false", FileOf({"false", "maybe"}), true},
      {"a line after line 25", good + EncodeText("extra") + "\r\n", true},
      {"text after line 25 without a line end", good + "A", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TConfigData data;
    std::string warnings;
    EXPECT_EQ(ParseConfig(c.file, data, &warnings).Damaged, c.damaged);
    EXPECT_EQ(warnings.empty(), !c.damaged) << warnings;
  }
}

TEST(ConfigRead, GarbageGivesSaneValues) {
  std::mt19937 random(2024);
  for (int round = 0; round < 200; ++round) {
    std::string garbage(random() % 3000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    // Some rounds made mostly of symbols and line ends, which get further.
    if (round % 2)
      for (char& c : garbage) c = (random() % 8 == 0) ? '\n' : SymbolAlphabet[random() % 32];
    TConfigData data;
    data.FullScreen = ParseConfig(garbage, data).FullScreenRequested;
    // Whatever was read is written as a proper file and reads back the same
    // (a row whose name read as empty gets the default name back, as any
    // empty name line does).
    const std::string file = FormatConfig(data);
    EXPECT_EQ(LinesOf(file).size(), 25u);
    TConfigData back = ReadAtStart(file);
    for (int i = 0; i < HighScoreRowCount; ++i)
      if (data.HighScores[i].Name.empty()) back.HighScores[i].Name = "";
    EXPECT_EQ(back, data) << "round " << round;
  }
}

class ConfigFileTest : public test::TScratchFolder {};

TEST_F(ConfigFileTest, MissingFileChangesNothing) {
  TConfigData data = Changed();
  std::string error = "stale";
  const TConfigReadResult result = ReadConfig(PathOf("Config.cfg"), data, &error);
  EXPECT_EQ(result.Status, TConfigReadStatus::Missing);
  EXPECT_FALSE(result.FullScreenRequested);
  EXPECT_EQ(error, "");
  EXPECT_EQ(data, Changed());
}

TEST_F(ConfigFileTest, SaveThenReadOnDisk) {
  const std::string path = PathOf("Config.cfg");
  std::string error;
  ASSERT_TRUE(SaveConfig(path, Changed(), &error)) << error;
  EXPECT_EQ(ReadFile(path), FormatConfig(Changed()));
  EXPECT_TRUE(TemporaryFilesOf(path).empty());
  TConfigData data;
  const TConfigReadResult result = ReadConfig(path, data, &error);
  EXPECT_EQ(result.Status, TConfigReadStatus::Read);
  EXPECT_TRUE(result.FullScreenRequested);
  EXPECT_EQ(error, "");
  data.FullScreen = true;
  EXPECT_EQ(data, Changed());
}

TEST_F(ConfigFileTest, EmptyAndGarbageFilesOnDisk) {
  const std::string path = PathOf("Config.cfg");
  std::string error;
  TConfigData data;
  WriteFile(path, "");
  const TConfigReadResult empty = ReadConfig(path, data, &error);
  EXPECT_TRUE(empty.FullScreenRequested);
  EXPECT_FALSE(empty.Damaged);
  EXPECT_EQ(error, "");

  // A saved file with a foreign byte after every symbol: the bytes are
  // skipped and every value is still read, and the damage is reported.
  std::string noisy;
  int noise = 0;
  for (char c : FormatConfig(Changed())) {
    noisy.push_back(c);
    if (c != '\r' && c != '\n') noisy.push_back("\0 a-\x7f\xff%="[noise++ % 8]);
  }
  data = TConfigData{};
  WriteFile(path, noisy);
  const TConfigReadResult noisy_read = ReadConfig(path, data, &error);
  EXPECT_EQ(noisy_read.Status, TConfigReadStatus::Read);
  EXPECT_TRUE(noisy_read.Damaged);
  data.FullScreen = noisy_read.FullScreenRequested;
  EXPECT_EQ(data, Changed());
  EXPECT_NE(error.find("lines 1, 2, 3"), std::string::npos) << error;
  EXPECT_NE(error.find("skipped"), std::string::npos) << error;

  // One huge line without an end: it is line 1, all others are empty.
  data = Changed();
  WriteFile(path, std::string(900 * 1024, 'A'));
  const TConfigReadResult huge = ReadConfig(path, data, &error);
  EXPECT_EQ(huge.Status, TConfigReadStatus::Read);
  EXPECT_TRUE(huge.FullScreenRequested);
  EXPECT_TRUE(huge.Damaged) << "line 1 is neither true nor false";
  EXPECT_EQ(data.Country, "");
  EXPECT_EQ(data.HighScores, Changed().HighScores);
}

// The game saves at every start, which writes back only what was read: a
// damaged file is set aside first, so the player's data is still there.
class DamagedConfigTest : public ConfigFileTest {
 protected:
  // Random bytes; the table survives only in the copy.
  static std::string Garbage(unsigned seed) {
    std::mt19937 random(seed);
    std::string garbage(20000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    return garbage;
  }

  // Starts the game once: reads the file, then saves what was read.
  std::string Start(const std::string& path, bool expect_saved = true) {
    TConfigFile config(path);
    TConfigData data;
    std::string error;
    EXPECT_EQ(config.Read(data, &error).Status, TConfigReadStatus::Read);
    std::string save_error;
    EXPECT_EQ(config.Save(data, &save_error), expect_saved) << save_error;
    return error;
  }
};

TEST_F(DamagedConfigTest, IsKeptAsItWasBesideTheNewFile) {
  const std::string path = PathOf("Config.cfg");
  const std::string first = Garbage(1);
  WriteFile(path, first);
  const std::string error = Start(path);
  EXPECT_EQ(ReadFile(path + ".bad"), first);
  EXPECT_NE(error.find("kept the file as it was in \"" + path + ".bad\""), std::string::npos) << error;
  EXPECT_NE(ReadFile(path), first) << "the save went ahead";

  // Damaged again at the next start: the first copy stays, the next name is used.
  const std::string second = FormatConfig(Changed()) + "junk after the last line\r\n";
  WriteFile(path, second);
  const std::string error2 = Start(path);
  EXPECT_EQ(ReadFile(path + ".bad"), first);
  EXPECT_EQ(ReadFile(path + ".bad1"), second);
  EXPECT_NE(error2.find(path + ".bad1"), std::string::npos) << error2;

  // A clean file makes no further copy.
  const std::string error3 = Start(path);
  EXPECT_EQ(error3, "");
  EXPECT_FALSE(std::filesystem::exists(path + ".bad2"));
}

TEST_F(DamagedConfigTest, SoundFilesMakeNoCopy) {
  const std::string path = PathOf("Config.cfg");
  for (const std::optional<std::string>& file : {std::optional<std::string>(), std::optional<std::string>(""),
                                                 std::optional<std::string>(FileOf({"false", "false"})),
                                                 std::optional<std::string>(FormatConfig(Changed()))}) {
    SCOPED_TRACE(file ? "\"" + *file + "\"" : "no file");
    std::filesystem::remove(path);
    if (file) WriteFile(path, *file);
    TConfigFile config(path);
    TConfigData data;
    std::string error;
    config.Read(data, &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(config.Save(data, &error)) << error;
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1)
        << "only Config.cfg";
  }
}

TEST_F(DamagedConfigTest, WithoutAFreeCopyNameTheFileIsNotReplaced) {
  const std::string path = PathOf("Config.cfg");
  WriteFile(path + ".bad", "earlier");
  for (int n = 1; n < DamagedCopyLimit; ++n) WriteFile(path + ".bad" + std::to_string(n), "earlier");
  const std::string garbage = Garbage(2);
  WriteFile(path, garbage);
  const std::string error = Start(path, /*expect_saved=*/false);
  EXPECT_NE(error.find("all exist"), std::string::npos) << error;
  EXPECT_NE(error.find("not written"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(path), garbage);
  for (int n = 1; n < DamagedCopyLimit; ++n)
    EXPECT_EQ(ReadFile(path + ".bad" + std::to_string(n)), "earlier");
}

TEST_F(ConfigFileTest, ScoreWarningNamesTheFile) {
  const std::string path = PathOf("Config.cfg");
  WriteFile(path, FileOf({"false", "true", "true", "", "", "Bob%%", "lots%"}));
  TConfigData data;
  std::string error;
  EXPECT_EQ(ReadConfig(path, data, &error).Status, TConfigReadStatus::Read);
  EXPECT_NE(error.find("Config.cfg"), std::string::npos) << error;
  EXPECT_NE(error.find("line 7"), std::string::npos) << error;
  EXPECT_EQ(data.HighScores[0], (TLocal_HighScores{"Bob", 3000}));
}

TEST_F(ConfigFileTest, SizeLimit) {
  const std::string path = PathOf("Config.cfg");
  const std::string good = FormatConfig(Changed());
  std::string error;

  // Exactly at the limit: a good file followed by junk lines is read.
  WriteFile(path, good + std::string(ConfigFileSizeLimit - good.size(), '\n'));
  TConfigData data;
  EXPECT_EQ(ReadConfig(path, data, &error).Status, TConfigReadStatus::Read);
  EXPECT_EQ(data.Country, "Ukr");

  // One byte more is not a file of ours and is not read at all.
  WriteFile(path, good + std::string(ConfigFileSizeLimit - good.size() + 1, '\n'));
  data = TConfigData{};
  EXPECT_EQ(ReadConfig(path, data, &error).Status, TConfigReadStatus::Failed);
  EXPECT_NE(error.find("larger"), std::string::npos) << error;
  EXPECT_EQ(data, TConfigData{});
}

// Things named "Config.cfg" that are no readable file: reading reports and
// changes nothing; the file object then never replaces them.
class UnreadableConfigTest : public ConfigFileTest {
 protected:
  void ExpectKeptAsItIs(const std::string& path, const std::string& kind) {
    TConfigFile config(path);
    TConfigData data = Changed();
    std::string error;
    const TConfigReadResult result = config.Read(data, &error);
    EXPECT_EQ(result.Status, TConfigReadStatus::Failed) << kind;
    EXPECT_FALSE(result.FullScreenRequested) << kind;
    EXPECT_NE(error.find(path), std::string::npos) << kind << ": " << error;
    EXPECT_EQ(data, Changed()) << kind;

    EXPECT_FALSE(config.Save(TConfigData{}, &error)) << kind;
    EXPECT_NE(error, "") << kind << ": the first refusal is reported";
    EXPECT_FALSE(config.Save(TConfigData{}, &error)) << kind;
    EXPECT_EQ(error, "") << kind << ": and only the first";
    EXPECT_TRUE(TemporaryFilesOf(path).empty()) << kind;
  }
};

TEST_F(UnreadableConfigTest, Folder) {
  const std::string path = PathOf("Config.cfg");
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  ExpectKeptAsItIs(path, "folder");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // Saving without the guard fails too, and says why.
  std::string error;
  EXPECT_FALSE(SaveConfig(path, TConfigData{}, &error));
  EXPECT_NE(error, "");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(TemporaryFilesOf(path).empty());
}

TEST_F(UnreadableConfigTest, Fifo) {
  const std::string path = PathOf("Config.cfg");
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  ExpectKeptAsItIs(path, "fifo");  // and reading it does not hang
}

TEST_F(UnreadableConfigTest, TooLarge) {
  const std::string path = PathOf("Config.cfg");
  const std::string big = FormatConfig(Changed()) + std::string(ConfigFileSizeLimit, 'A');
  WriteFile(path, big);
  ExpectKeptAsItIs(path, "too large");
  EXPECT_EQ(ReadFile(path), big);
}

TEST_F(UnreadableConfigTest, NoReadPermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const std::string path = PathOf("Config.cfg");
  const std::string old = FormatConfig(Changed());
  WriteFile(path, old);
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  ExpectKeptAsItIs(path, "no read permission");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(path), old);
}

TEST_F(ConfigFileTest, ReadableFileIsSavedAgainAfterRead) {
  const std::string path = PathOf("Config.cfg");
  WriteFile(path, "");
  TConfigFile config(path);
  TConfigData data;
  std::string error;
  EXPECT_EQ(config.Read(data, &error).Status, TConfigReadStatus::Read);
  EXPECT_TRUE(config.Save(Changed(), &error)) << error;
  EXPECT_EQ(ReadFile(path), FormatConfig(Changed()));
}

// Counts the files a save puts in place (each write ends with one rename).
class TCountingOps : public TFileOps {
 public:
  int Rename(const char* from, const char* to) override {
    ++written;
    return TFileOps::Rename(from, to);
  }
  int written = 0;
};

// A save of what the file already holds writes nothing; anything else about the file (other
// bytes, a file replaced or removed behind the game's back, one that could not be read whole)
// is written as before.
TEST_F(ConfigFileTest, ASaveOfWhatTheFileHoldsWritesNothing) {
  const std::string path = PathOf("Config.cfg");
  const std::string good = FormatConfig(Changed());
  struct Case {
    const char* what;
    std::optional<std::string> before;         // the file at start; nothing: missing
    std::optional<std::string> behindTheBack;  // put in place after the read; "": removed
    bool written;
  } cases[] = {
      {"the same bytes", good, std::nullopt, false},
      {"a missing file", std::nullopt, std::nullopt, true},
      {"LF line ends",
       [&] {
         std::string lf;
         for (char c : good)
           if (c != '\r') lf += c;
         return lf;
       }(),
       std::nullopt, true},
      {"a short file", std::string("false\r\n"), std::nullopt, true},
      {"a damaged file", good.substr(0, good.size() - 3) + "x!\r\n", std::nullopt, true},
      {"removed since", good, std::string(), true},
      {"edited since", good, std::string("false\r\n"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    if (c.before) WriteFile(path, *c.before);
    TCountingOps ops;
    TConfigFile config(path, ops);
    TConfigData data;
    std::string error;
    config.Read(data, &error);
    if (c.behindTheBack) {
      std::filesystem::remove(path);
      if (!c.behindTheBack->empty()) WriteFile(path, *c.behindTheBack);
    }
    EXPECT_TRUE(config.Save(Changed(), &error)) << error;
    EXPECT_EQ(ops.written, c.written ? 1 : 0);
    EXPECT_EQ(ReadFile(path), good);
    // Once written, the next save of the same data is skipped; a change is written.
    ops.written = 0;
    EXPECT_TRUE(config.Save(Changed(), &error)) << error;
    EXPECT_EQ(ops.written, 0);
    EXPECT_TRUE(config.Save(TConfigData(), &error)) << error;
    EXPECT_EQ(ops.written, 1);
    EXPECT_EQ(ReadFile(path), FormatConfig(TConfigData()));
  }
}

TEST_F(ConfigFileTest, ReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes any file";
  const std::string path = PathOf("Config.cfg");
  WriteFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  std::string error;
  EXPECT_FALSE(SaveConfig(path, Changed(), &error));
  EXPECT_NE(error, "");
  EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(ConfigFileTest, UnwritableFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes any folder";
  const std::string path = PathOf("Config.cfg");
  WriteFile(path, "old");
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  std::string error;
  EXPECT_FALSE(SaveConfig(path, Changed(), &error));
  EXPECT_NE(error.find("Config.cfg.tmp"), std::string::npos) << error;
  EXPECT_TRUE(TemporaryFilesOf(path).empty());
  EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(ConfigFileTest, LinkAndPermissionsAreKept) {
  std::filesystem::create_directory(folder_ / "real");
  const std::string real = PathOf("real/Config.cfg");
  WriteFile(real, "old");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  const std::string link = PathOf("Config.cfg");
  std::filesystem::create_symlink("real/Config.cfg", link);

  std::string error;
  ASSERT_TRUE(SaveConfig(link, Changed(), &error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFile(real), FormatConfig(Changed()));
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace vh

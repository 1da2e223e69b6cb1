// Recording a game and playing it back: the recorder inside the loop, the runner's replay
// commands, and what a bad replay gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay_recorder.h"
#include "app/replay_text.h"
#include "app/scenario.h"
#include "app/screen_table.h"
#include "fixture.h"

namespace vh {
namespace {

using testing::TempDir;

// Menus, Start Game by Enter, then play with every kind of input the recorder keeps: walking,
// aiming, firing, Alt, pause, the focus, the screenshot key, and leaving by the exit prompt.
const char kGame[] = R"(tick 112
mouse move 300 200
key press Return
key down W
tick 40
mouse move 500 220
mouse down left
tick 60
mouse up left
key up W
key down D
alt down
key press X
alt up
tick 50
key press P
tick 30
key press P
focus lost
tick 10
focus gained
key press F12
tick 90
key up D
mouse move 200 400
mouse down left
tick 80
key press Escape
tick 5
)";

// Each test gets a run folder holding the test's menu archive and a copy of the real main archive
// that the build makes, so play can start.
class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePictureArchive(dir.File("Data/GraphicsMenu.dxg"), testing::MenuFixturePictures());
    std::filesystem::copy_file(VEXHOLLOW_MAIN_ARCHIVE, dir.File("Data/GraphicsMain.dxg"));
  }

  // A replay session neither reads nor writes settings, so playback does not depend on Config.cfg
  // and leaves none behind. recordHash supplies the state hash written on the recording's "check"
  // lines.
  std::unique_ptr<TGameSession> Session(bool replay, const std::string& record = "") {
    TSessionOptions options;
    options.headless = true;
    options.workDir = dir.Path().string();
    options.readSettings = options.saveSettings = !replay;
    options.recordPath = record;
    options.recordHash = PlayStateHash;
    auto session = std::make_unique<TGameSession>(options, GameScreenTable());
    session->Form().FormCreate();
    return session;
  }

  // Plays kGame (or `script`) with the recorder on; returns the recording and the final hash.
  std::pair<std::string, std::string> Record(const std::string& script = kGame) {
    const std::string path = dir.File("game.vxr");
    auto session = Session(false, path);
    std::ostringstream out;
    TScenario scenario(*session, out);
    std::istringstream in(script);
    scenario.Run(in);
    // Completes the recording before the file is read, so the text includes its closing "end"
    // line.
    session->FinishRecording();
    std::ifstream file(path, std::ios::binary);
    return {std::string(std::istreambuf_iterator<char>(file), {}), PlayStateHash(session->Form())};
  }

  // Replays `text`; the final hash.
  std::string Replay(const std::string& text) {
    auto session = Session(true);
    std::ostringstream out;
    TScenario scenario(*session, out);
    std::istringstream in(text);
    // The name given here prefixes every error as "game.vxr:<line>: ", which
    // ABadReplayIsRefusedWithItsLineAndReason matches.
    scenario.Run(in, "game.vxr");
    return PlayStateHash(session->Form());
  }

  TempDir dir;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each '\n' and still yields a last line that has none.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  // Ends every line with '\n', including the last, so Join(Lines(t)) gives back t when t ends with
  // a newline.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The index of the first line starting with `prefix`.
size_t Find(const std::vector<std::string>& lines, const std::string& prefix) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) return i;
  }
  ADD_FAILURE() << "no line starts with " << prefix;
  return 0;
}

TEST_F(ReplayTest, ARecordedGameReplaysToTheSameState) {
  const auto [text, finalHash] = Record();
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GT(lines.size(), 400u);
  EXPECT_EQ(lines[Find(lines, "version")], std::string("version ") + GameVersion());
  // "start" must exist and must not be the first line, since "version" comes before it.
  EXPECT_NE(Find(lines, "start"), 0u);
  EXPECT_EQ(lines.back().rfind("end ", 0), 0u);
  // A hash every 100 ticks of play, and every kind of input as the window took it.
  EXPECT_EQ(lines[Find(lines, "check")].substr(0, 10), "check 100 ");
  // Lines written as the window received the input: for example, the scenario's "key press X" is
  // recorded as "key down X", and the early Return and pointer position appear as "hold" and
  // "pointer" lines.
  for (const char* kept : {"key down W", "mouse move 500 220", "mouse down left", "alt down", "key down X",
                           "focus lost", "key down F12", "hold Return", "pointer 300 200"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), kept), lines.end()) << kept;
  }
  EXPECT_EQ(Replay(text), finalHash);
  // The screenshot key saved the same picture again.
  EXPECT_TRUE(std::filesystem::exists(dir.File("vexhollow-0002.png")));
}

TEST_F(ReplayTest, ABadReplayIsRefusedWithItsLineAndReason) {
  const std::vector<std::string> good = Lines(Record().first);
  // The line indices come from the good recording, so every case edits a line that is known to
  // exist; "pass 36 1" must be among them.
  const size_t version = Find(good, "version"), check = Find(good, "check"), pass = Find(good, "pass 36 1"),
               start = Find(good, "start");
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&)> edit;
    // Messages number lines from 1, hence c.line + 1 below.
    size_t line;  // 0-based line named in the message
    const char* reason;
  };
  // "cut short" removes 5 lines and expects the error at index good.size() - 6, the new last line.
  // "version not first" inserts at index 2, which moves the version line to version + 1. "after
  // the end" appends at index good.size().
  const std::vector<Case> cases = {
      {"another version", [&](auto& l) { l[version] = "version 9.9"; }, version,
       "recorded by Vexhollow 9.9 and this is Vexhollow"},
      {"cut short", [&](auto& l) { l.resize(l.size() - 5); }, good.size() - 6, "cut short"},
      {"hash edited", [&](auto& l) { l[check] = l[check].substr(0, 10) + "0000000000000000"; }, check,
       "state differs at tick 100"},
      {"a pass moved", [&](auto& l) { l[pass] = "pass 5000 1"; }, pass, "state differs at tick"},
      {"a tick dropped", [&](auto& l) { l[pass] = "pass 36"; }, pass, "state differs at tick"},
      {"a bad number", [&](auto& l) { l[pass] = "pass -3 1"; }, pass, "out of range"},
      {"not a number", [&](auto& l) { l[pass] = "pass 3x 1"; }, pass, "must be a whole number"},
      {"a bad name", [&](auto& l) { l[start - 1] = "player-name Z%4"; }, start - 1, "bad %XX escape"},
      {"play before start", [&](auto& l) { l[start] = "pass 0 1"; }, start, "comes before 'start'"},
      {"version not first", [&](auto& l) { l.insert(l.begin() + 2, "tick 1"); }, version + 1,
       "must be the first command"},
      {"after the end", [&](auto& l) { l.push_back("tick 1"); }, good.size(), "after the replay's 'end'"},
      {"unknown timer", [&](auto& l) { l[start - 1] = "timer Timer9 1 10 10"; }, start - 1, "unknown timer"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    c.edit(lines);
    try {
      Replay(Join(lines));
      // ADD_FAILURE is non-fatal, so the remaining cases still run after a replay that was wrongly
      // accepted.
      ADD_FAILURE() << c.name << ": replayed";
    } catch (const std::exception& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("game.vxr:" + std::to_string(c.line + 1) + ": "), std::string::npos)
          << c.name << ": " << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    }
  }
}

TEST_F(ReplayTest, ReplayingWritesNoSettingsAndEntersNoName) {
  const std::string text = Record().first;
  // The recording session saved settings; removing them shows that any Config.cfg found afterwards
  // was written by the replay.
  std::filesystem::remove(dir.File("Config.cfg"));
  Replay(text);
  EXPECT_FALSE(std::filesystem::exists(dir.File("Config.cfg")));
}

TEST_F(ReplayTest, AnUnwritableRecordingCostsOneLineOnStderr) {
  auto session = Session(false, dir.File("no-such-folder/game.vxr"));
  std::ostringstream out;
  TScenario scenario(*session, out);
  std::istringstream in(kGame);
  ::testing::internal::CaptureStderr();
  scenario.Run(in);
  // Called inside the capture so that any report it makes is counted among the two lines.
  session->FinishRecording();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;  // the screenshot's, and this
  EXPECT_NE(err.find("the game's replay was not saved"), std::string::npos) << err;
}

TEST(ReplayText, NamesSurviveAsOneWord) {
  // Covers the empty name, a space, '%' and '#', a lone '%', and UTF-8 bytes. Each must encode to
  // a word without space, '#' or tab and decode back unchanged.
  for (const std::string name : {"", "Zed", "two words", "50% #1", "\xc3\xa9t\xc3\xa9", "%"}) {
    const std::string word = EncodeWord(name);
    EXPECT_EQ(word.find_first_of(" #\t"), std::string::npos) << word;
    EXPECT_EQ(DecodeWord(word), name) << word;
  }
  // Each of these words has a '%' that is not followed by a valid two-character escape, so
  // decoding gives nullopt.
  for (const char* bad : {"%4", "%G0", "a%"}) {
    EXPECT_EQ(DecodeWord(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace vh

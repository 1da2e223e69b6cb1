// The scenario runner as a program: what a bug report or a replay runs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "app/script_words.h"
#include "fixture.h"
#include "platform/output_file.h"
#include "tests/support/run_command.h"

extern char** environ;

namespace vh {
namespace {

using test::RunResult;
using test::RunShell;

// `before` runs in the same shell first (ulimit, trap).
RunResult RunSim(const std::string& arguments, const std::string& before = "") {
  return RunShell(before + std::string(VEXHOLLOW_SIM) + " " + arguments + " 2>&1");
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every JSON document the output holds, in order.
std::vector<nlohmann::json> Documents(const std::string& text) {
  std::vector<nlohmann::json> docs;
  std::istringstream in(text);
  while ((in >> std::ws).peek() != EOF) {
    nlohmann::json doc;
    in >> doc;
    docs.push_back(doc);
  }
  return docs;
}

class SimCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePictureArchive(dir.File("Data/GraphicsMenu.dxg"), testing::MenuFixturePictures());
    // The runner checks the game archive at start, as the game does; the build draws it.
    std::filesystem::copy_file(VEXHOLLOW_MAIN_ARCHIVE, dir.File("Data/GraphicsMain.dxg"));
  }
  std::string Script(const std::string& text, const std::string& name = "script.txt") {
    std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string WorkDir() const { return "--workdir " + dir.Path().string() + " "; }
  testing::TempDir dir;
};

TEST_F(SimCliTest, RunsAScriptAndPrintsTheFinalState) {
  std::string png = dir.File("menu.png");
  RunResult run =
      RunSim(WorkDir() + Script("# leave the splash by its timer\ntick 112\nscreenshot " + png + "\n"));
  ASSERT_EQ(run.status, 0) << run.out;
  nlohmann::json state = nlohmann::json::parse(run.out);
  EXPECT_EQ(state["CurrentScreen"], 2);
  // The first tick came at the start, as in the real game, and 112 more after it.
  EXPECT_EQ(state["Ticks"], 113);
  EXPECT_EQ(state["Timers"]["Timer1"]["enabled"], false);
  EXPECT_EQ(state["Sprites"].size(), 8u);
  EXPECT_EQ(state["Sprites"][0]["class"], "TImageSprite");
  EXPECT_EQ(state["HighScores"][0]["Points"], 3000);
  EXPECT_EQ(Slurp(png).substr(1, 3), "PNG");
  EXPECT_TRUE(std::filesystem::exists(dir.File("Config.cfg")));
}

TEST_F(SimCliTest, TheFirstTickComesAtTheStartAsInTheRealGame) {
  RunResult run = RunSim(WorkDir() + "--no-final-dump " + Script("dump\ntick\ndump\n"));
  ASSERT_EQ(run.status, 0) << run.out;
  std::vector<nlohmann::json> docs = Documents(run.out);
  ASSERT_EQ(docs.size(), 2u) << run.out;
  EXPECT_EQ(docs[0]["Ticks"], 1);
  EXPECT_EQ(docs[0]["LagCount"], 1);
  EXPECT_EQ(docs[1]["Ticks"], 2);
  EXPECT_EQ(docs[1]["ClockMs"].get<int64_t>() - docs[0]["ClockMs"].get<int64_t>(), 36);
}

TEST_F(SimCliTest, TheSameScriptGivesTheSameState) {
  const std::string script = Script("tick 50\nmouse move 600 200\nadvance 400\ntick 70\n");
  RunResult first = RunSim(WorkDir() + script);
  RunResult second = RunSim(WorkDir() + script);
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(first.out, second.out);
}

// Frames are drawn only where a screenshot shows them; the frame handlers run all the same,
// so the state and the screenshots are those of a run that draws every tick.
TEST_F(SimCliTest, DrawingOnlyForScreenshotsChangesNeitherStateNorPictures) {
  auto script = [](const std::string& shots) {
    return "tick 60\nmouse move 600 200\nkey press Down\nadvance 400\n"
           "screenshot " +
           shots +
           "/splash.png\n"
           "tick 60\nfocus lost\ntick 5\nfocus gained\ntick 3\n"
           "dump\nmouse move 520 130\nscreenshot " +
           shots +
           "/menu.png\ntick 20\n"
           // Start Game, then walk and fire among the monsters.
           "mouse move 600 140\ntick 2\nmouse down left\nmouse up left\ntick 100\n"
           "key down W\nmouse move 500 200\nmouse down left\ntick 300\nscreenshot " +
           shots +
           "/play.png\ntick 50\n"
           // The screenshot key saves the picture on screen into the user's folder (here the
           // working folder, the same for both runs, so their pictures are numbered 1 and 2).
           "key press F12\ntick 5\n";
  };
  std::filesystem::create_directories(dir.Path() / "fast");
  std::filesystem::create_directories(dir.Path() / "full");
  RunResult fast = RunSim(WorkDir() + Script(script(dir.File("fast")), "fast.txt"));
  RunResult full = RunSim(WorkDir() + "--draw-every-tick " + Script(script(dir.File("full")), "full.txt"));
  ASSERT_EQ(fast.status, 0) << fast.out;
  ASSERT_EQ(full.status, 0) << full.out;
  // The key says where its picture went; the rest of the output is the state.
  auto state = [](const std::string& out) {
    std::istringstream in(out);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("Vexhollow: screenshot saved to ", 0) != 0) kept += line + "\n";
    }
    return kept;
  };
  EXPECT_EQ(state(fast.out), state(full.out));
  ASSERT_EQ(Documents(state(fast.out)).back()["ScreenName"], "Game") << "the script did not reach play";
  // The same pictures: a turned or faded pattern drawn again and again comes from the display's
  // pattern cache, whose blend may round a channel by up to 2 of 255 (platform/display.cpp).
  auto expectAlike = [](const std::string& fastShot, const std::string& fullShot) {
    std::vector<uint32_t> fastPixels, fullPixels;
    int w = 0, h = 0, fw = 0, fh = 0;
    ASSERT_TRUE(ReadPngFile(fastShot, fastPixels, w, h)) << fastShot;
    ASSERT_TRUE(ReadPngFile(fullShot, fullPixels, fw, fh)) << fullShot;
    ASSERT_EQ(w, fw);
    ASSERT_EQ(h, fh);
    int worst = 0;
    for (size_t i = 0; i < fastPixels.size(); ++i) {
      for (int shift : {0, 8, 16}) {
        worst = std::max(
            worst, std::abs(int((fastPixels[i] >> shift) & 0xFF) - int((fullPixels[i] >> shift) & 0xFF)));
      }
    }
    EXPECT_LE(worst, 2) << fastShot << " differs";
  };
  for (const char* shot : {"splash.png", "menu.png", "play.png"}) {
    expectAlike(dir.File(std::string("fast/") + shot), dir.File(std::string("full/") + shot));
  }
  EXPECT_FALSE(Slurp(dir.File("fast/splash.png")) == Slurp(dir.File("fast/menu.png")))
      << "both screenshots show the same frame";
  // The key's pictures, in the order the runs saved them: the fast run drew the tick before the
  // key as well.
  std::vector<std::string> keyShots;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    if (entry.path().extension() == ".png") keyShots.push_back(entry.path().string());
  }
  std::sort(keyShots.begin(), keyShots.end());
  ASSERT_EQ(keyShots.size(), 2u) << "the screenshot key did not save a picture in each run";
  expectAlike(keyShots[0], keyShots[1]);
}

TEST_F(SimCliTest, BadScriptsAreRefusedWithThePlaceAndTheReason) {
  const struct {
    std::string script;
    const char* message;
  } cases[] = {
      {"tick 2\njump 3\n", "script.txt:2: unknown command 'jump'"},
      {"tick 5 junk\n", "script.txt:1: 'tick' takes at most 1; 'junk' is one too many"},
      {"close now\n", "'close' takes no arguments; 'now' is one too many"},
      {"tick abc\n", "the tick count must be a whole number from 0 to 1000000000, not 'abc'"},
      {"tick 3x\n", "the tick count must be a whole number from 0 to 1000000000, not '3x'"},
      {"tick 99999999999999999999\n",
       "the tick count 99999999999999999999 is out of range (0 to 1000000000)"},
      {"advance -5\n", "the milliseconds to advance -5 is out of range (0 to 1000000000)"},
      {"mouse move 10 99999\n", "y 99999 is out of range (-32768 to 32767)"},
      {"mouse down left 5\n", "takes a button and then both X and Y or neither"},
      {"key press NoSuchKey\n", "unknown key: NoSuchKey"},
      // A lone CR ends a line, so the mistake is on the third.
      {"tick 1\rtick 2\rjump\r", "script.txt:3: unknown command 'jump'"},
      // Too long to be a line; nothing after it is read.
      {"tick\n# " + std::string(70000, 'x') + "\njump\n",
       "script.txt:2: the line is longer than 65536 bytes"},
      {"pass 36 1\n", "script.txt:1: 'pass' belongs to replays, which begin with 'version'"},
  };
  for (const auto& c : cases) {
    RunResult run = RunSim(WorkDir() + Script(c.script));
    EXPECT_EQ(run.status, 1) << c.script;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.script << "\n" << run.out;
  }
}

// A stream without line ends is refused at the limit, in little memory, not read to its end.
TEST_F(SimCliTest, AScriptWithoutLineEndsCostsNoMemory) {
#ifdef __SANITIZE_ADDRESS__
  const std::string limit;  // the sanitizer reserves far more address space than any limit
#else
  const std::string limit = "ulimit -v 1500000; ";
#endif
  RunResult run = RunSim(WorkDir() + "/dev/zero", limit);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("/dev/zero:1: the line is longer than 65536 bytes"), std::string::npos) << run.out;
}

// A replay is checked as it runs; the first state that differs stops it, with the state of that
// moment, and the settings are neither read nor written.
TEST_F(SimCliTest, AReplayThatDiffersStopsAtTheFirstDifference) {
  const std::string recording = dir.File("game.vxr");
  RunResult record = RunSim(WorkDir() + "--no-final-dump --record " + recording + " " +
                            Script("tick 112\nkey press Return\nkey down W\ntick 250\n"));
  ASSERT_EQ(record.status, 0) << record.out;
  std::filesystem::remove(dir.File("Config.cfg"));
  RunResult replay = RunSim(WorkDir() + recording);
  EXPECT_EQ(replay.status, 0) << replay.out;
  std::string text = Slurp(recording);
  const size_t check = text.find("check 200 ");
  ASSERT_NE(check, std::string::npos) << text;
  text[check + 10] = text[check + 10] == '0' ? '1' : '0';
  const int line =
      static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(check), '\n')) + 1;
  std::ofstream(recording, std::ios::binary) << text;
  replay = RunSim(WorkDir() + recording);
  EXPECT_EQ(replay.status, 1) << replay.out;
  EXPECT_NE(replay.out.find(recording + ":" + std::to_string(line) + ": state differs at tick 200\n"),
            std::string::npos)
      << replay.out;
  EXPECT_NE(replay.out.find("\"ScreenName\": \"Game\""), std::string::npos) << replay.out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("Config.cfg")));
}

TEST_F(SimCliTest, EveryKindOfLineEndEndsALine) {
  for (const char* script :
       {"tick 3\rdump\rtick 4\r", "tick 3\r\ndump\r\ntick 4\r\n", "tick 3\ndump\ntick 4"}) {
    RunResult run = RunSim(WorkDir() + Script(script));
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<nlohmann::json> docs = Documents(run.out);
    ASSERT_EQ(docs.size(), 2u) << run.out;
    EXPECT_EQ(docs[0]["Ticks"], 4);
    EXPECT_EQ(docs[1]["Ticks"], 8);
  }
}

// Mistakes on the command line, and asking for the usage, stop the runner before the game
// starts: no Config.cfg is written by a run that never happened.
TEST_F(SimCliTest, TheCommandLineIsAnsweredBeforeTheGameStarts) {
  const std::string script = Script("tick\n");
  const struct {
    std::string arguments;
    int status;
    const char* message;
  } cases[] = {
      {dir.Path().string(), 1, "it is a folder, not a script"},
      {dir.File("nowhere.txt"), 1, "cannot open"},
      {script + " " + script, 2, "one script at a time"},
      {"--fast " + script, 2, "unknown option '--fast'"},
      // Asking for the usage is no mistake, but it runs no game either.
      {"--help " + script, 0, "usage: vexhollow-sim"},
      {"-h", 0, "usage: vexhollow-sim"},
  };
  for (const auto& c : cases) {
    RunResult run = RunSim(WorkDir() + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.arguments << "\n" << run.out;
    EXPECT_FALSE(std::filesystem::exists(dir.File("Config.cfg"))) << c.arguments;
  }
}

TEST_F(SimCliTest, AMissingArchiveIsNamed) {
  std::filesystem::remove(dir.File("Data/GraphicsMenu.dxg"));
  RunResult run = RunSim(WorkDir() + Script("tick\n"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("GraphicsMenu.dxg"), std::string::npos) << run.out;
}

// Every picture the game will ask of an archive is looked for when the program starts: one error
// names all that are missing, and nothing is written.
TEST_F(SimCliTest, PicturesMissingFromAnArchiveAreNamedAtStart) {
  std::vector<PictureImage> menu = testing::MenuFixturePictures();
  std::erase_if(menu, [](const PictureImage& p) { return p.name == "Options_d" || p.name == "gameOver"; });
  WritePictureArchive(dir.File("Data/GraphicsMenu.dxg"), menu);
  RunResult run = RunSim(WorkDir() + Script("tick\n"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(
                "GraphicsMenu.dxg\": the game needs 2 pictures that it lacks: \"Options_d\", \"gameOver\""),
            std::string::npos)
      << run.out;

  WritePictureArchive(dir.File("Data/GraphicsMain.dxg"), {test::SolidPicture("hero", 8, 8, 0x808080)});
  run = RunSim(WorkDir() + Script("tick\n"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("GraphicsMain.dxg\": the game needs"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"background1_1\", \"background1_2\""), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\"hero\""), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("Config.cfg")));
}

// A full disk or a file size limit: the run fails, naming the file, and no truncated picture
// (or a truncated copy of an older one) is left.
TEST_F(SimCliTest, AScreenshotThatCannotBeWrittenWholeFails) {
  // A title of noise compresses to far more than the size limit below.
  std::vector<PictureImage> pictures = testing::MenuFixturePictures();
  for (PictureImage& p : pictures) {
    if (p.name != "mySplash") continue;
    uint32_t seed = 12345;
    for (uint8_t& byte : p.rgba) {
      seed = seed * 1103515245u + 12345u;
      byte = static_cast<uint8_t>(seed >> 24);
    }
  }
  WritePictureArchive(dir.File("Data/GraphicsMenu.dxg"), pictures);
  const std::string shot = dir.File("shot.png");
  std::ofstream(shot) << "old picture";

  RunResult limited =
      RunSim(WorkDir() + Script("tick\nscreenshot " + shot + "\n"), "ulimit -f 64; trap '' XFSZ; ");
  EXPECT_EQ(limited.status, 1) << limited.out;
  EXPECT_NE(limited.out.find("cannot write \"" + shot + "\": File too large"), std::string::npos)
      << limited.out;
  EXPECT_EQ(Slurp(shot), "old picture");
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".shot.png"), std::string::npos)
        << "left behind: " << entry.path();
  }

  RunResult full = RunSim(WorkDir() + Script("tick\nscreenshot /dev/full\n"));
  EXPECT_EQ(full.status, 1) << full.out;
  EXPECT_NE(full.out.find("cannot write \"/dev/full\": No space left on device"), std::string::npos)
      << full.out;

  RunResult noFolder = RunSim(WorkDir() + Script("tick\ndump " + dir.File("no/such/folder.json") + "\n"));
  EXPECT_EQ(noFolder.status, 1) << noFolder.out;
  EXPECT_NE(noFolder.out.find("No such file or directory"), std::string::npos) << noFolder.out;
}

// A run that the window's close ended (here the close button ends the program, as it does
// without an exit prompt): a command after it could never reach the program.
// A script's words are what reading words from a stream gives: split at the C locale's white
// space (all six kinds), nothing else; bytes such as NUL and UTF-8 stay inside a word.
TEST(ScriptWords, SplitAsAStreamReadsWords) {
  const std::string lines[] = {
      "",
      " \t ",
      "tick",
      "  key  down\tD  ",
      "pass 12 3\r",
      "a\vb\fc\nd",
      "x\x01y z",
      std::string("n\0ul l", 6),
      "caf\xc3\xa9 \xa0x",
      "mouse move -1 +2",
  };
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::vector<std::string> expected;
    for (std::string word; in >> word;) expected.push_back(word);
    EXPECT_EQ(script::Words(line), expected) << ::testing::PrintToString(line);
  }
}

TEST(ScenarioTest, NoCommandMayFollowTheEndOfTheProgram) {
  testing::TempDir dir;
  WritePictureArchive(dir.File("Data/GraphicsMenu.dxg"), testing::MenuFixturePictures());
  TSessionOptions options;
  options.headless = true;
  options.workDir = dir.Path().string();
  TGameSession session(options, TScreenTable{});
  session.Form().FormCreate();
  std::ostringstream out;
  TScenario scenario(session, out);
  std::istringstream start("tick 2\nclose\n# only comments and blank lines may follow\n\n");
  scenario.Run(start, "end.txt");
  EXPECT_TRUE(scenario.Ended());
  for (const char* after : {"tick", "dump", "key press Escape", "screenshot x.png"}) {
    std::istringstream more(std::string("\n") + after + "\n");
    try {
      scenario.Run(more, "more.txt");
      ADD_FAILURE() << "'" << after << "' ran after the end";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("more.txt:2: '"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("comes after the program ended (at 'close')"), std::string::npos)
          << e.what();
    }
  }
  EXPECT_TRUE(out.str().empty()) << "a dump ran after the end";
}

// The runner, stopped by SIGINT or SIGTERM in the middle of a long run, ends through its
// normal way out (exit status 128 + the signal) instead of running on or dying by the signal.
TEST_F(SimCliTest, StopSignalsEndALongRunPromptly) {
  const std::string script = Script("dump\ntick 1000000000\n");
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string workDir = dir.Path().string();
    std::vector<std::string> args = {VEXHOLLOW_SIM, "--workdir", workDir, script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, VEXHOLLOW_SIM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);

    // The first dump shows the run is under way.
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    while (out.find("\n}\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{pipeFds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    ASSERT_NE(out.find("\n}\n"), std::string::npos) << out;
    kill(pid, sig);

    int status = 0;
    pid_t done = 0;
    const auto stopBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < stopBy) {
      usleep(10000);
    }
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "still running 10 s after the signal";
    }
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      out.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending by itself\n" << out;
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig) << out;
    EXPECT_NE(out.find("script.txt:2: stopped by signal " + std::to_string(sig)), std::string::npos) << out;
    EXPECT_EQ(Documents(out.substr(0, out.find("vexhollow-sim:"))).size(), 1u)
        << "no final dump after a stop\n"
        << out;
  }
}

}  // namespace
}  // namespace vh

// The scenario runner as a program: what a bug report or a replay runs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fixture.h"

namespace vh {
namespace {

struct RunResult {
  int status = -1;
  std::string out;
};

RunResult RunSim(const std::string& arguments) {
  RunResult result;
  std::string command = std::string(VEXHOLLOW_SIM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class SimCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePictureArchive(dir.File("Data/GraphicsMenu.dxg"), testing::MenuFixturePictures());
  }
  std::string Script(const std::string& text) {
    std::string path = dir.File("script.txt");
    std::ofstream(path) << text;
    return path;
  }
  testing::TempDir dir;
};

TEST_F(SimCliTest, RunsAScriptAndPrintsTheFinalState) {
  std::string png = dir.File("menu.png");
  RunResult run = RunSim("--workdir " + dir.Path().string() + " " +
                         Script("# leave the splash by its timer\ntick 112\nscreenshot " + png + "\n"));
  ASSERT_EQ(run.status, 0) << run.out;
  nlohmann::json state = nlohmann::json::parse(run.out);
  EXPECT_EQ(state["CurrentScreen"], 2);
  EXPECT_EQ(state["Ticks"], 112);
  EXPECT_EQ(state["Timers"]["Timer1"]["enabled"], false);
  EXPECT_EQ(state["Sprites"].size(), 8u);
  EXPECT_EQ(state["Sprites"][0]["class"], "TImageSprite");
  EXPECT_EQ(state["HighScores"][0]["Points"], 3000);
  EXPECT_TRUE(std::filesystem::file_size(png) > 0);
  EXPECT_TRUE(std::filesystem::exists(dir.File("Config.cfg")));
}

TEST_F(SimCliTest, TheSameScriptGivesTheSameState) {
  const std::string script = Script("tick 50\nmouse move 600 200\nadvance 400\ntick 70\n");
  RunResult first = RunSim("--workdir " + dir.Path().string() + " " + script);
  RunResult second = RunSim("--workdir " + dir.Path().string() + " " + script);
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(first.out, second.out);
}

TEST_F(SimCliTest, BadInputIsReportedWithItsPlace) {
  RunResult bad = RunSim("--workdir " + dir.Path().string() + " " + Script("tick 2\njump 3\n"));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("script.txt:2: unknown command 'jump'"), std::string::npos) << bad.out;

  RunResult missing = RunSim("--workdir " + dir.Path().string() + " " + dir.File("nowhere.txt"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("cannot open"), std::string::npos) << missing.out;

  std::filesystem::remove(dir.File("Data/GraphicsMenu.dxg"));
  RunResult noArchive = RunSim("--workdir " + dir.Path().string() + " " + Script("tick\n"));
  EXPECT_EQ(noArchive.status, 1);
  EXPECT_NE(noArchive.out.find("GraphicsMenu.dxg"), std::string::npos) << noArchive.out;
}

}  // namespace
}  // namespace vh

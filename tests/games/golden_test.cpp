// The golden games: each recorded game in tests/games is replayed by the runner and must come
// to its expected final dump. A difference names the first tick whose state hash differs (the
// runner stops there) and the first field that differs. VEXHOLLOW_REGOLD=1 writes the dumps
// anew instead (a change of play that is meant; say why in the commit).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_command.h"

namespace {

using nlohmann::json;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The path and the two values of the first field that differs ("" when none does).
std::string FirstDifference(const json& got, const json& want, const std::string& path = "") {
  if (got.type() != want.type() || (!got.is_object() && !got.is_array())) {
    return got == want ? "" : path + ": " + got.dump() + " where " + want.dump() + " was expected";
  }
  if (got.is_array()) {
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
      std::string d = FirstDifference(got[i], want[i], path + "[" + std::to_string(i) + "]");
      if (!d.empty()) return d;
    }
    if (got.size() != want.size()) {
      return path + ": " + std::to_string(got.size()) + " entries where " + std::to_string(want.size()) +
             " were expected";
    }
    return "";
  }
  for (const auto& [key, value] : want.items()) {
    if (!got.contains(key)) return path + "." + key + ": missing";
    std::string d = FirstDifference(got[key], value, path + "." + key);
    if (!d.empty()) return d;
  }
  for (const auto& [key, value] : got.items()) {
    if (!want.contains(key)) return path + "." + key + ": not expected";
  }
  return "";
}

class GoldenGame : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenGame, ReplaysToItsExpectedState) {
  const std::filesystem::path games = VEXHOLLOW_GAMES_DIR;
  const std::filesystem::path replay = games / (std::string(GetParam()) + ".vxr");
  const std::filesystem::path expected = games / (std::string(GetParam()) + ".json");
  ASSERT_TRUE(std::filesystem::exists(replay)) << replay;
  // stderr first, then the dump: the runner flushes its message before it prints the state.
  const vh::test::RunResult run = vh::test::RunShell(std::string(VEXHOLLOW_SIM) + " --workdir " +
                                                     VEXHOLLOW_RUN_DIR + " " + replay.string() + " 2>&1");
  const size_t dumpAt = run.out.find('{');
  ASSERT_NE(dumpAt, std::string::npos) << run.out;
  const std::string messages = run.out.substr(0, dumpAt);
  const json got = json::parse(run.out.substr(dumpAt));
  if (std::getenv("VEXHOLLOW_REGOLD")) {
    ASSERT_EQ(run.status, 0) << messages;
    std::ofstream(expected, std::ios::binary) << got.dump(2) << '\n';
    GTEST_SKIP() << "wrote " << expected;
  }
  const json want = json::parse(Slurp(expected));
  const std::string difference = FirstDifference(got, want);
  EXPECT_EQ(run.status, 0) << messages << "first differing field: " << difference;
  EXPECT_EQ(difference, "") << messages;
}

INSTANTIATE_TEST_SUITE_P(TestsGames, GoldenGame, ::testing::Values("short", "boss", "gameover"));

}  // namespace

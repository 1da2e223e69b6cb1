// The golden game that ends in a game over (tests/games/gameover.vxr: 410 points, "BOT" typed
// into the name box, then Enter), as the game sends it when the player has also ticked the send
// mark: the recording up to the Enter that sends the result, the click on the send mark, and
// its end (what TReplayRecorder::SoFar gives at that moment). Shared by the tests of the
// service's checks and their benchmark; VEXHOLLOW_GAMES_DIR names tests/games.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace vh::test {

inline constexpr int32_t GoldenGameOverScore = 410;

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string SentGoldenGameOver() {
  const std::string golden = ReadWholeFile(VEXHOLLOW_GAMES_DIR "/gameover.vxr");
  return golden.substr(0, golden.rfind("key down Return\n")) +
         "mouse move 241 394\npass 0\nmouse down left\npass 0\nmouse up left\npass 0\nend 1340\n";
}

}  // namespace vh::test

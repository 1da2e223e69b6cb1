// The whole way a player sends a result: the real main window and screens, headless, at the
// game-over screen with a good score; the name typed, the send mark ticked, Enter. The result
// lands in a real service on loopback, or, with no service, the game moves on to the table.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include <stdlib.h>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "app/session.h"
#include "net/online.h"
#include "net/scored/service.h"
#include "net/scored/sqlite_store.h"
#include "screens/options.h"
#include "screens/web_links.h"
#include "tests/net/loopback_server.h"
#include "tests/net/running_service.h"
#include "world/layout.h"

namespace vh {
namespace {

class GameSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vh_net_game_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "Data");
    ASSERT_TRUE(std::filesystem::exists(VEXHOLLOW_MENU_ARCHIVE)) << "the build makes " VEXHOLLOW_MENU_ARCHIVE;
    std::filesystem::copy_file(VEXHOLLOW_MENU_ARCHIVE, folder_ / "Data" / "GraphicsMenu.dxg");
  }
  void TearDown() override {
    scenario_.reset();
    session_.reset();
    ::unsetenv("VEXHOLLOW_SCORE_SERVICE");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // A game at the game-over screen with `score`, the service at `service`.
  TMainForm& GameOverWith(int32_t score, const std::string& service) {
    ::setenv("VEXHOLLOW_SCORE_SERVICE", service.c_str(), 1);
    TSessionOptions options;
    options.headless = true;
    options.workDir = folder_.string();
    session_ = std::make_unique<TGameSession>(options, GameScreenTable());
    TMainForm& form = session_->Form();
    form.FormCreate();
    scenario_ = std::make_unique<TScenario>(*session_, out_);
    form.State<TOptionsState>().Country = "Peru";
    form.Score = score;
    form.SwitchScreen(ScreenGameOver);
    return form;
  }
  void Run(const std::string& script) {
    std::istringstream in(script);
    scenario_->Run(in);
  }
  // After the five seconds: types the name, ticks the send mark and presses Enter. Returns how
  // long the Enter took (the result is sent inside it).
  std::chrono::steady_clock::duration EnterAndSend() {
    Run("tick 140\nkey press A\nkey press N\nkey press N\ntick 1\n");
    const int x = (layout::kSendX0 + layout::kSendX1) / 2;
    const int y = (layout::kSendY0 + layout::kSendY1) / 2;
    Run("mouse move " + std::to_string(x) + " " + std::to_string(y) + "\nmouse down left\nmouse up left\ntick 1\n");
    EXPECT_TRUE(session_->Form().GameSendResult);
    const auto start = std::chrono::steady_clock::now();
    Run("key press Return\n");
    return std::chrono::steady_clock::now() - start;
  }

  std::filesystem::path folder_;
  std::ostringstream out_;
  std::unique_ptr<TGameSession> session_;
  std::unique_ptr<TScenario> scenario_;
};

TEST_F(GameSendTest, TheEnteredResultReachesTheServiceAndItsTablePage) {
  SqliteScoreStore store(":memory:");
  test::TRunningService service(store, TScoreServiceOptions{});
  const std::string address = service.Address();

  TMainForm& form = GameOverWith(2700, address);
  EnterAndSend();
  EXPECT_EQ(form.CurrentScreen, ScreenHighScore);
  EXPECT_EQ(form.HighScores[1].Name, "ANN");
  EXPECT_EQ(OnlineOf(form).Settings().Service, address);
  const auto rows = store.ListTable(0, 10);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name, "ANN");
  EXPECT_EQ(rows[0].Score, 2700);
  EXPECT_EQ(rows[0].Country, "Peru");
  // The game's connection goes first, so the service need not wait for it to idle out.
  scenario_.reset();
  session_.reset();
}

TEST_F(GameSendTest, WithoutAServiceTheGameMovesOnWithinItsTimeout) {
  TMainForm& form = GameOverWith(2700, "http://127.0.0.1:" + std::to_string(test::ClosedPort()));
  // The connection is refused at once; a silent service would cost the settings' timeouts.
  EXPECT_LT(EnterAndSend(), std::chrono::seconds(2));
  EXPECT_EQ(form.CurrentScreen, ScreenHighScore);
  EXPECT_EQ(form.HighScores[1].Name, "ANN");
}

}  // namespace
}  // namespace vh

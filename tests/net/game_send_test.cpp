// The whole way a player sends a result: the real main window and screens, headless, at the
// game-over screen with a good score; the name typed, the send mark ticked, Enter. The result
// lands in a real service on loopback, or, with no service, the game moves on to the table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <stdlib.h>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "app/session.h"
#include "content/layout.h"
#include "net/online.h"
#include "net/scored/replay_check.h"
#include "net/scored/service.h"
#include "net/scored/sqlite_store.h"
#include "screens/game_over.h"
#include "screens/options.h"
#include "screens/play_state.h"
#include "screens/web_links.h"
#include "tests/net/loopback_server.h"
#include "tests/net/running_service.h"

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
  // A game at the game-over screen with `score`, the service at `service`. `record`: the game
  // is recorded (to a file in the folder) as the window records it.
  TMainForm& GameOverWith(int32_t score, const std::string& service, bool record = false) {
    Begin(service, record);
    TMainForm& form = session_->Form();
    form.State<TOptionsState>().Country = "Peru";
    WorldOf(form).Score = score;
    form.SwitchScreen(ScreenGameOver);
    return form;
  }
  void Begin(const std::string& service, bool record) {
    ::setenv("VEXHOLLOW_SCORE_SERVICE", service.c_str(), 1);
    TSessionOptions options;
    options.headless = true;
    options.workDir = folder_.string();
    if (record) {
      options.recordPath = (folder_ / "last-game.vxr").string();
      options.recordHash = PlayStateHash;
    }
    session_ = std::make_unique<TGameSession>(options, GameScreenTable());
    session_->Form().FormCreate();
    scenario_ = std::make_unique<TScenario>(*session_, out_);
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
    Run("mouse move " + std::to_string(x) + " " + std::to_string(y) +
        "\nmouse down left\nmouse up left\ntick 1\n");
    EXPECT_TRUE(session_->Form().State<TGameOverState>().SendResult);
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
  EXPECT_EQ(form.Settings().HighScores[1].Name, "ANN");
  EXPECT_EQ(OnlineOf(form.Context()).Settings().Service, address);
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
  EXPECT_EQ(form.Settings().HighScores[1].Name, "ANN");
}

// The service refuses the submission, fails or says nothing: the player is told so, and the
// game goes on to the table all the same.
TEST_F(GameSendTest, ARefusedOrLostSubmissionIsShownAndTheGameMovesOn) {
  std::ofstream(folder_ / "Online.cfg") << "connect_timeout_ms = 500\ntotal_timeout_ms = 1000\n";
  auto answer = [](std::string status, std::string body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  };
  const std::pair<std::string, std::string> cases[] = {
      {answer("400 Bad Request", "ERROR|the name is not 1 to 10 letters and digits"),
       "The score service refused the result: the name is not 1 to 10 letters and digits"},
      {answer("403 Forbidden", "ERROR|wrong key"), "The score service refused the result: wrong key"},
      {answer("500 Internal Server Error", "ERROR|the service cannot answer now"),
       "The score service could not store the result: the service cannot answer now"},
      {"", "Can't connect to server!"},  // no answer at all
  };
  for (const auto& [reply, box] : cases) {
    std::atomic<int> requests{0};
    test::TLoopbackServer server([&](int s, const auto& stopping) {
      test::TLoopbackServer::ReadRequest(s);
      if (requests++ == 0) {
        test::TLoopbackServer::WriteAll(s, answer("200 OK", "OK|Vexhollow|1|600|0123456789abcdef01234567|"));
      } else if (!reply.empty()) {
        test::TLoopbackServer::WriteAll(s, reply);
      } else {
        while (!stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    TMainForm& form = GameOverWith(2700, server.Address());
    ::testing::internal::CaptureStderr();
    EnterAndSend();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Vexhollow: " + box + "\n"), std::string::npos) << said;
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(form.CurrentScreen, ScreenHighScore);
    EXPECT_EQ(form.Settings().HighScores[1].Name, "ANN");
    scenario_.reset();
    session_.reset();
  }
}

// The game hands the service the recording of the game whose result it sends, and the service
// replays it: here the game over and its score were put in place outside play, which the
// replay of what the player did does not come to.
TEST_F(GameSendTest, TheSentResultGoesWithItsGamesRecordingWhichTheServiceReplays) {
  // The game's own pictures, for play.
  std::filesystem::remove_all(folder_ / "Data");
  const auto data = std::filesystem::path(VEXHOLLOW_MENU_ARCHIVE).parent_path();
  std::filesystem::create_directory_symlink(data, folder_ / "Data");
  SqliteScoreStore store(":memory:");
  TScoreServiceOptions options;
  options.Replays.Simulator = VEXHOLLOW_SIM;
  options.Replays.GameData = data.parent_path().string();
  options.Replays.TempRoot = folder_.string();
#ifdef __SANITIZE_ADDRESS__
  options.Replays.AddressSpaceBytes = 0;  // the sanitizer reserves far more than any limit
#endif
  test::TRunningService service(store, options);
  Begin(service.Address(), true);
  TMainForm& form = session_->Form();
  Run("tick 112\nmouse move 420 310\nkey press Return\ntick 150\n");  // the menu's Enter starts a game
  ASSERT_EQ(form.CurrentScreen, ScreenGame);
  form.State<TOptionsState>().Country = "Peru";
  WorldOf(form).Score = 2700;
  form.SwitchScreen(ScreenGameOver);
  EnterAndSend();
  EXPECT_EQ(OnlineOf(form.Context()).LastRecording(), TRecordingOutcome::Accepted);
  std::string check;
  for (int wait = 0; wait < 3000 && (check.empty() || check == CheckingText); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto rows = store.ListRows(0, 10, false);
    if (!rows.empty()) check = rows[0].Verification;
  }
  EXPECT_EQ(check, "failed (state differs at tick 200)");
  scenario_.reset();
  session_.reset();
}

// "View" and the web site with no service there: a box names the address, no page opens.
TEST_F(GameSendTest, AWebLinkToAServiceThatIsNotThereSaysSoInsteadOfOpening) {
  TMainForm& form = GameOverWith(0, "http://127.0.0.1:" + std::to_string(test::ClosedPort()));
  ::testing::internal::CaptureStderr();
  GoOnlineTable(form.Context());
  GoWebSite(form.Context());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("The score service at http://127.0.0.1:"), std::string::npos) << said;
  EXPECT_EQ(OnlineOf(form.Context()).LastOpened(), "");

  SqliteScoreStore store(":memory:");
  test::TRunningService service(store, TScoreServiceOptions{});
  ::setenv("VEXHOLLOW_SCORE_SERVICE", service.Address().c_str(), 1);
  scenario_.reset();
  session_.reset();
  TMainForm& again = GameOverWith(0, service.Address());
  GoOnlineTable(again.Context());
  EXPECT_EQ(OnlineOf(again.Context()).LastOpened(),
            service.Address() + "/cgi/version.pl?prg=Vexhollow&show&type=0");
  scenario_.reset();
  session_.reset();
}

}  // namespace
}  // namespace vh

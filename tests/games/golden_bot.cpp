// Plays a game headless and records it: the maker of the golden games (tests/games/README.md).
// It walks to the portal of each level and shoots the nearest monster, and stops when its goal
// is reached:
//   level2    the second level has begun
//   boss      the first boss level has been won (the level after it has begun)
//   gameover  after some shooting it walks into the monsters until the last life is lost, then
//             types its name into the table
// usage: vh_golden_bot --workdir DIR GOAL FILE.vxr [MENU-TICKS]
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay_text.h"
#include "app/scenario.h"
#include "app/screen_table.h"
#include "platform/system.h"

namespace {

using nlohmann::json;

class TBot {
 public:
  TBot(vh::TGameSession& session, vh::TScenario& scenario) : session_(session), scenario_(scenario) {}

  void Do(const std::string& line) { scenario_.Execute(line); }

  // Keys toward (dx, dy) in the world: D is +x, W is -y.
  void Walk(double dx, double dy) {
    Hold('D', dx > 20);
    Hold('A', dx < -20);
    Hold('S', dy > 20);
    Hold('W', dy < -20);
  }
  void Hold(char key, bool on) {
    bool& held = held_[static_cast<unsigned char>(key)];
    if (held == on) return;
    held = on;
    Do(std::string("key ") + (on ? "down " : "up ") + key);
  }
  // A shot is a click.
  void Fire(bool on) {
    if (!on) return;
    Do("mouse down left");
    Do("mouse up left");
  }
  // The sight onto the nearest living monster (its offset from the hero in dx, dy).
  bool Aim(const json& state, double* dx = nullptr, double* dy = nullptr) {
    double best = 1e18;
    int x = 0, y = 0;
    for (const json& s : state["Sprites"]) {
      const bool boss = s["class"] == "TBoss";
      if ((!s.contains("HitPoints") && !boss) || s.value("Dying", false) || s["Dead"].get<bool>()) continue;
      const double cx = s["PosX"].get<double>() + s["Width"].get<double>() / 2;
      const double cy = s["PosY"].get<double>() + s["Height"].get<double>() / 2;
      const double d = boss ? 0 : std::hypot(cx - 400, cy - 300);
      if (d < best && cx > 0 && cx < 800 && cy > 0 && cy < 600) {
        best = d;
        x = static_cast<int>(cx);
        y = static_cast<int>(cy);
      }
    }
    if (best > 1e17) return false;
    if (dx) *dx = x - 400;
    if (dy) *dy = y - 300;
    Do("mouse move " + std::to_string(x) + " " + std::to_string(y));
    return true;
  }

  json State() { return json::parse(vh::DumpState(session_.Form(), -1)); }

 private:
  vh::TGameSession& session_;
  vh::TScenario& scenario_;
  bool held_[256] = {};
};

}  // namespace

int main(int argc, char** argv) {
  if ((argc != 5 && argc != 6) || std::string(argv[1]) != "--workdir") {
    std::fprintf(stderr, "usage: vh_golden_bot --workdir DIR level2|boss|gameover FILE.vxr [MENU-TICKS]\n");
    return 2;
  }
  const std::string goal = argv[3];
  vh::TPlatformScope platform;
  vh::TSessionOptions options;
  options.headless = true;
  options.workDir = argv[2];
  options.readSettings = false;
  options.saveSettings = false;
  options.recordPath = argv[4];
  options.recordHash = vh::PlayStateHash;
  vh::TGameSession session(options, vh::GameScreenTable());
  session.Form().FormCreate();
  std::ostringstream out;
  vh::TScenario scenario(session, out, vh::TScenario::TDrawing::ForScreenshots);
  TBot bot(session, scenario);
  // Longer in the menu: another clock at the start, so another game.
  bot.Do("tick " + std::string(argc == 6 ? argv[5] : "112"));
  bot.Do("mouse move 420 310");
  bot.Do("key press Return");
  int bossSeen = 0;
  for (int step = 0; step < 40000; ++step) {
    const json s = bot.State();
    const int level = s["Level"];
    const int screen = s["CurrentScreen"];
    if (screen != vh::ScreenGame && screen != vh::ScreenGameOver) break;  // the recording ended
    if (goal == "level2" && level >= 2) break;
    if (s["Play"]["BossLevel"].get<bool>()) bossSeen = level;
    if (goal == "boss" && bossSeen && level > bossSeen) break;
    if (screen == vh::ScreenGameOver) {
      // The name box opens after five seconds; then a name and Enter.
      bot.Walk(0, 0);
      bot.Fire(false);
      bot.Do("tick 160");
      for (const char* key : {"B", "O", "T"}) bot.Do(std::string("key press ") + key);
      bot.Do("tick 10");
      bot.Do("key press Return");
      bot.Do("tick 10");
      continue;
    }
    const bool pacifist = goal == "gameover" && s["Score"].get<int>() > 400;
    if (pacifist) {
      // Into the nearest monster, without a shot.
      double dx = 0, dy = 0;
      bot.Aim(s, &dx, &dy);
      bot.Walk(dx, dy);
    } else if (s["Play"]["BossLevel"].get<bool>()) {
      // The boss charges along a row: keep moving up and down out of its way.
      bot.Walk(0, (step / 40) % 2 ? 100 : -100);
      bot.Fire(bot.Aim(s));
    } else {
      bot.Walk(s["PortalX"].get<double>() - s["HeroWorldX"].get<double>(),
               s["PortalY"].get<double>() - s["HeroWorldY"].get<double>());
      bot.Fire(bot.Aim(s));
    }
    bot.Do("tick 3");
  }
  session.FinishRecording();
  const json s = bot.State();
  std::printf("level %d score %d lives %d ticks %llu\n", s["Level"].get<int>(), s["Score"].get<int>(),
              s["Lives"].get<int>(), static_cast<unsigned long long>(session.Form().TickCount()));
  return 0;
}

// The scenario runner's replay commands: the header a recording starts with (the version, the
// seed, the clock and the timers' phases at the moment play began), the start of play, the
// loop's passes as the real game made them, and the state checks. docs/scenarios.md lists them.
#include <algorithm>
#include <map>
#include <optional>

#include "app/replay_text.h"
#include "app/scenario.h"
#include "app/script_words.h"
#include "screens/game_over.h"
#include "screens/prompts.h"

namespace vh {

using script::ParseKey;
using script::ParseNumber;

namespace {

// The upper bound for every clock and timer time parsed from a header. A larger value is rejected
// by ParseNumber's range.
constexpr int64_t kMostClockMs = int64_t{1} << 50;  // far beyond any run, well inside uint64
// The largest uint32_t. It bounds the seed and the reseed count so the casts to uint32_t keep the
// parsed value.
constexpr int64_t kMostUint32 = 4294967295;

// The range 0 to 1 makes any other number a parse error, so a flag is true only for 1.
bool ParseFlag(const std::string& word, const char* what) { return ParseNumber(word, what, 0, 1) == 1; }

// Maps a `timer` command's name to one of the form's four timers. nullptr for any other name,
// which the `timer` command turns into an "unknown timer" error.
TTimer* TimerNamed(TMainForm& form, const std::string& name) {
  if (name == "Timer1") return &form.Timer1;
  if (name == "Timer_Level") return &form.Timer_Level;
  if (name == "Timer_Weapon") return &form.Timer_Weapon;
  if (name == "Timer_Monster") return &form.Timer_Monster;
  return nullptr;
}

}  // namespace

// Header values wait here until `start` applies them all at once. Optional marks which of them
// were given, since `start` requires seed, clock and frame-timer.
struct TScenario::TReplayState {
  // The header, put in place by `start`.
  std::optional<int> sightSpeed;
  std::optional<std::pair<uint32_t, uint32_t>> seed;  // state, reseeds so far
  std::optional<uint64_t> clockMs;
  std::optional<TDXTimer::TState> frameTimer;
  // A second `timer` line for the same name replaces the first, because the map is keyed by the
  // timer's address.
  std::map<TTimer*, TTimer::TState> timers;
  // The `high-score` command takes rows from 1 and stores them at row-1, so row 1 becomes key 0. A
  // repeated row overwrites the earlier entry.
  std::map<int, TLocal_HighScores> highScores;  // by row, 0-based
  std::optional<std::string> playerName;
  std::vector<int> held;
  int pointerX = 0, pointerY = 0;
  // Play.
  bool started = false;
  bool ended = false;
  uint64_t tickBase = 0;  // the window's tick count when play began
  uint64_t passMs = 0;    // the clock of the last pass
};

// Ticks made since `start`, and 0 before `start` or outside a replay. With tickBase 120 and a form
// tick count of 150 this gives 30. `check`, `end` and the mismatch messages compare against this
// value.
int64_t TScenario::ReplayTicks() const {
  return replay_ && replay_->started ? static_cast<int64_t>(session_.Form().TickCount() - replay_->tickBase)
                                     : 0;
}

// Checks run in a fixed order. Anything after `end` is refused first, then commands that are not
// replay commands go back to the caller, then `version`, then the need for a replay, then the
// header-or-play order. The command itself comes last.
bool TScenario::ExecuteReplay(const std::string& cmd, const std::vector<std::string>& w) {
  static const char* const kCommands[] = {"version", "setting",    "seed",        "clock", "frame-timer",
                                          "timer",   "high-score", "player-name", "hold",  "pointer",
                                          "start",   "pass",       "check",       "end"};
  const bool replayCommand = std::find_if(std::begin(kCommands), std::end(kCommands),
                                          [&](const char* c) { return cmd == c; }) != std::end(kCommands);
  // This runs before the replay-command test, so after `end` even an ordinary command throws
  // instead of returning false.
  if (replay_ && replay_->ended) {
    throw std::invalid_argument("'" + cmd + "' comes after the replay's 'end'");
  }
  if (!replayCommand) return false;
  // n counts the words after the command, so `clock MS` needs w.size() == 2.
  auto count = [&](size_t n, const char* usage) {
    if (w.size() != n + 1) throw std::invalid_argument(std::string("usage: ") + usage);
  };
  if (cmd == "version") {
    count(1, "version VERSION");
    // commandsRun_ > 0 means some earlier line already ran a command, so `version` is accepted
    // only as the script's first command.
    if (replay_ || commandsRun_ > 0) {
      throw std::invalid_argument("'version' must be the first command of a replay");
    }
    if (w[1] != GameVersion()) {
      throw std::invalid_argument("this replay was recorded by Vexhollow " + w[1] +
                                  " and this is Vexhollow " + GameVersion() +
                                  "; only the version that recorded a game can replay it");
    }
    replay_ = std::make_shared<TReplayState>();
    // The settings are marked as replaying from the `version` line on, before any header line is
    // read.
    session_.Form().Settings().Replaying = true;
    return true;
  }
  if (!replay_) {
    throw std::invalid_argument("'" + cmd + "' belongs to replays, which begin with 'version'");
  }
  TReplayState& r = *replay_;
  // The header lines are allowed only before `start`. `pass`, `check` and `end` are allowed only
  // after it.
  const bool header = cmd != "pass" && cmd != "check" && cmd != "end";
  if (header && r.started) throw std::invalid_argument("'" + cmd + "' comes after 'start'");
  if (!header && !r.started) throw std::invalid_argument("'" + cmd + "' comes before 'start'");

  if (cmd == "setting") {
    count(2, "setting sight-speed N");
    if (w[1] != "sight-speed") throw std::invalid_argument("unknown setting '" + w[1] + "'");
    r.sightSpeed = static_cast<int>(ParseNumber(w[2], "the sight speed", 1, 20));
  } else if (cmd == "seed") {
    count(2, "seed STATE RESEEDS");
    r.seed = {static_cast<uint32_t>(ParseNumber(w[1], "the seed", 0, kMostUint32)),
              static_cast<uint32_t>(ParseNumber(w[2], "the reseed count", 0, kMostUint32))};
  } else if (cmd == "clock") {
    count(1, "clock MS");
    r.clockMs = static_cast<uint64_t>(ParseNumber(w[1], "the clock", 0, kMostClockMs));
  } else if (cmd == "frame-timer") {
    count(5, "frame-timer ENABLED ACTIVE TICKED LAST-MS NEXT-MS");
    TDXTimer::TState s;
    s.enabled = ParseFlag(w[1], "enabled (0 or 1)");
    s.active = ParseFlag(w[2], "active (0 or 1)");
    s.ticked = ParseFlag(w[3], "ticked (0 or 1)");
    s.lastTick = static_cast<uint64_t>(ParseNumber(w[4], "the last tick", 0, kMostClockMs));
    s.nextDue = static_cast<uint64_t>(ParseNumber(w[5], "the next tick", 0, kMostClockMs));
    r.frameTimer = s;
  } else if (cmd == "timer") {
    count(4, "timer NAME ENABLED INTERVAL NEXT-MS");
    TTimer* timer = TimerNamed(session_.Form(), w[1]);
    if (!timer) throw std::invalid_argument("unknown timer '" + w[1] + "'");
    TTimer::TState s;
    s.enabled = ParseFlag(w[2], "enabled (0 or 1)");
    s.interval = static_cast<int>(ParseNumber(w[3], "the interval", 0, 1000000));
    s.nextDue = static_cast<uint64_t>(ParseNumber(w[4], "the next time", 0, kMostClockMs));
    r.timers[timer] = s;
  } else if (cmd == "high-score") {
    count(3, "high-score ROW POINTS NAME");
    const int row = static_cast<int>(ParseNumber(w[1], "the row", 1, HighScoreRowCount));
    const auto points = static_cast<int32_t>(ParseNumber(w[2], "the points", 0, 2147483647));
    std::optional<std::string> name = DecodeWord(w[3]);
    if (!name) throw std::invalid_argument("the name '" + w[3] + "' has a bad %XX escape");
    r.highScores[row - 1] = {*name, points};
  } else if (cmd == "player-name") {
    count(1, "player-name NAME");
    r.playerName = DecodeWord(w[1]);
    if (!r.playerName) throw std::invalid_argument("the name '" + w[1] + "' has a bad %XX escape");
  } else if (cmd == "hold") {
    count(1, "hold KEY");
    r.held.push_back(ParseKey(w[1]));
  } else if (cmd == "pointer") {
    count(2, "pointer X Y");
    r.pointerX = static_cast<int>(ParseNumber(w[1], "x", -32768, 32767));
    r.pointerY = static_cast<int>(ParseNumber(w[2], "y", -32768, 32767));
  } else if (cmd == "start") {
    count(0, "start");
    ReplayStart();
  } else if (cmd == "pass") {
    if (w.size() != 2 && w.size() != 3) throw std::invalid_argument("usage: pass MS [LAG]");
    const auto ms = static_cast<uint64_t>(ParseNumber(w[1], "the milliseconds of the pass", 0, 1000000000));
    // An omitted LAG gives 0, meaning the pass must not tick. An explicit lag must be at least 1,
    // so a recorded tick always carries a lag count.
    const int lag = w.size() == 3 ? static_cast<int>(ParseNumber(w[2], "the lag count", 1, 1000000000)) : 0;
    ReplayPass(ms, lag);
  } else if (cmd == "check") {
    count(2, "check TICK HASH");
    const int64_t tick = ParseNumber(w[1], "the tick", 0, 1000000000);
    // Both the tick count and the hash must match. Either one differing throws TReplayDiffers with
    // the current tick.
    if (tick != ReplayTicks() || w[2] != PlayStateHash(session_.Form())) {
      throw TReplayDiffers("state differs at tick " + std::to_string(ReplayTicks()));
    }
  } else if (cmd == "end") {
    count(1, "end TICKS");
    const int64_t ticks = ParseNumber(w[1], "the tick count", 0, 1000000000);
    if (ticks != ReplayTicks()) {
      throw TReplayDiffers("state differs at tick " + std::to_string(ReplayTicks()) +
                           ": the recording ended after " + std::to_string(ticks) + " ticks");
    }
    // Once set, every later line is refused by the check at the top.
    r.ended = true;
  }
  return true;
}

// Applies the stored header to the form and then enters play. The clock is set before the frame
// timer and the timers are restored, and the keys, pointer, scores, name and sight speed are all
// in place before the switch to the game screen.
void TScenario::ReplayStart() {
  TReplayState& r = *replay_;
  // The sight speed, the timers, the high scores, the name and the held keys may be left out.
  // These three may not.
  if (!r.seed || !r.clockMs || !r.frameTimer) {
    throw std::invalid_argument("'start' needs 'seed', 'clock' and 'frame-timer' before it");
  }
  TMainForm& form = session_.Form();
  // Play starts from the main menu (its Start Game or Enter). What the menu left behind is
  // put back as the recording found it.
  if (form.CurrentScreen != ScreenMainMenu) form.SwitchScreen(ScreenMainMenu);
  form.State<TExitPromptState>().Open = false;
  session_.Manual()->Set(*r.clockMs);
  form.Random.Seed(r.seed->first);
  form.Random.SetReseeds(r.seed->second);
  form.DXTimer.Restore(*r.frameTimer);
  for (const auto& [timer, state] : r.timers) timer->Restore(state);
  // The recorded held keys are the only keys pressed. Keys left down by earlier script commands
  // are released first.
  form.DXInput.ReleaseAll();
  for (int key : r.held) form.DXInput.KeyDown(key);
  // mouseX_ and mouseY_ are set together with the form's values, so later pointer commands start
  // from the recorded position.
  form.MouseX = mouseX_ = r.pointerX;
  form.MouseY = mouseY_ = r.pointerY;
  for (const auto& [row, entry] : r.highScores) form.Settings().HighScores[static_cast<size_t>(row)] = entry;
  if (r.playerName) {
    try {
      TGameOverState& gameOver = form.State<TGameOverState>();
      gameOver.Name = gameOver.PlayerName = *r.playerName;
    } catch (const std::logic_error&) {
      // A window without the game-over screen types no name.
    }
  }
  // Play takes the player's sight speed as it starts; the recorded one stands in for it.
  if (r.sightSpeed) form.Settings().SightSpeed = *r.sightSpeed;
  form.SwitchScreen(ScreenGame);
  form.UpdatePointerCapture();
  // Taken after the switch, so ticks made by switching screens do not count toward ReplayTicks.
  r.tickBase = form.TickCount();
  // The first `pass` counts its milliseconds from the recorded start clock.
  r.passMs = *r.clockMs;
  r.started = true;
}

// Each pass is relative to the previous one. With passMs 1000 and ms 16 the clock is set to 1016.
// A target earlier than the clock's current time throws, because the clock cannot move back.
void TScenario::ReplayPass(uint64_t ms, int lagCount) {
  TReplayState& r = *replay_;
  const uint64_t at = r.passMs + ms;
  const uint64_t now = session_.Manual()->NowMs();
  if (at < now) {
    throw std::invalid_argument("the pass at " + std::to_string(at) + " ms comes before the clock's time, " +
                                std::to_string(now) + " ms");
  }
  // The hook receives only the gap still to wait. With the clock at 1010 and the pass due at 1016
  // it gets 6.
  if (BeforeClockMoves) BeforeClockMoves(at - now);
  session_.Manual()->Set(at);
  r.passMs = at;
  const uint64_t ticks = session_.Form().TickCount();
  // drawLastPass_ is the look-ahead's decision whether a screenshot needs this pass drawn.
  Pass(drawLastPass_);
  const bool ticked = session_.Form().TickCount() != ticks;
  // A recorded lag of 0 demands no tick. A positive lag demands a tick whose LastLagCount equals
  // it. Any other outcome throws with both sides described.
  if (ticked != (lagCount > 0) || (ticked && session_.Form().LastLagCount != lagCount)) {
    throw TReplayDiffers("state differs at tick " + std::to_string(ReplayTicks()) + ": " +
                         (lagCount > 0 ? "the recorded tick (lag count " + std::to_string(lagCount) + ")"
                                       : std::string("no tick")) +
                         " was recorded, the replay " +
                         (ticked ? "ticked with lag count " + std::to_string(session_.Form().LastLagCount)
                                 : std::string("did not tick")));
  }
}

// Run's end-of-script check. A replay that never reached `end` is refused, and a non-replay script
// passes.
void TScenario::ReplayEndOfScript() const {
  if (replay_ && !replay_->ended) {
    throw std::invalid_argument("the replay is cut short: it has no 'end' line");
  }
}

}  // namespace vh

#include "app/scenario.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/replay_text.h"
#include "app/scenario_menus.h"
#include "app/scenario_sprites.h"
#include "app/script_words.h"
#include "platform/keys.h"
#include "platform/output_file.h"
#include "platform/signals.h"
#include "screens/cursor.h"
#include "screens/game_over.h"
#include "screens/high_score.h"
#include "screens/options.h"
#include "screens/play_state.h"
#include "screens/prompts.h"

namespace vh {

namespace {

using nlohmann::json;
using script::kMostLineBytes;
using script::ParseKey;
using script::ParseNumber;
using script::ReadLine;
using script::Words;

json TimerJson(const TTimer& timer) { return {{"enabled", timer.Enabled()}, {"interval", timer.Interval()}}; }

// The command of a line: its first word, without the comment.
std::string CommandOf(const std::string& line) {
  std::vector<std::string> w = Words(line.substr(0, line.find('#')));
  return w.empty() ? std::string() : w[0];
}

// Commands whose passes move the clock and so may run frame ticks.
bool MovesTheClock(const std::string& command) {
  return command == "tick" || command == "advance" || command == "pass";
}

// Ticks and milliseconds: the clock never runs backwards; a billion ticks is 417 days of play.
constexpr int64_t kMostTicks = 1000000000;
constexpr int64_t kMostMs = 1000000000;
// Pointer positions: the surface is 800 x 600, and a pointer over the window's border or a
// full-screen margin may lie outside it.
constexpr int64_t kMostCoordinate = 32767;

int ParseCoordinate(const std::string& text, const char* what) {
  return static_cast<int>(ParseNumber(text, what, -kMostCoordinate - 1, kMostCoordinate));
}

// One of the two words; anything else is a mistake in the script.
bool ParseChoice(const std::string& word, const char* yes, const char* no) {
  if (word == yes) return true;
  if (word == no) return false;
  throw std::invalid_argument("expected '" + std::string(yes) + "' or '" + no + "', not '" + word + "'");
}

// Lines that save the picture on screen: the screenshot command, and the screenshot key as the
// game takes it (pressed, not let go). A mistyped line shows nothing; it is refused when it runs.
bool SavesThePicture(const std::string& line) {
  const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
  if (!w.empty() && w[0] == "screenshot") return true;
  if (w.size() != 3 || w[0] != "key" || (w[1] != "down" && w[1] != "press")) return false;
  InputEvent event;
  event.kind = EventKind::KeyDown;
  event.key = VirtualKeyFromName(w[2]);
  return TGameSession::IsScreenshotKey(event);
}

MouseButton ParseButton(const std::string& name) {
  if (name == "left") return MouseButton::Left;
  if (name == "right") return MouseButton::Right;
  if (name == "middle") return MouseButton::Middle;
  throw std::invalid_argument("unknown mouse button: " + name);
}

}  // namespace

namespace {

// A field of the window's state T, or `fallback` when its table lists no such state (a test's).
template <class T, class V, class F>
V FieldOf(TMainForm& form, V fallback, F get) {
  try {
    return get(form.State<T>());
  } catch (const std::logic_error&) {
    return fallback;
  }
}

json SpritesJson(TMainForm& form) {
  json sprites = json::array();
  for (int i = 0; i < form.SpriteEngine.ChildCount(); ++i) {
    TSprite* s = form.SpriteEngine.Child(i);
    sprites.push_back({{"class", s->ClassName()},
                       {"PosX", s->PosX},
                       {"PosY", s->PosY},
                       {"Width", s->Width},
                       {"Height", s->Height},
                       {"Layer", s->Layer()},
                       {"Dead", s->Dead}});
    sprites.back().update(SpriteFields(*s));
  }
  return sprites;
}

// The dump's fields of play: the hero's numbers, the shared state of play and every sprite.
// The state hash covers exactly these, so a drawing-only change cannot alter it.
json PlayJson(TMainForm& form) {
  const TWorld& play = WorldOf(form);
  return {
      {"CurrentScreen", form.CurrentScreen},
      {"GamePaused", play.GamePaused},
      {"GameOverPending", play.GameOverPending},
      {"WorldLive", play.WorldLive},
      {"Level", play.Level()},
      {"Score", play.Score},
      {"Lives", play.Lives},
      {"Health", play.Health},
      {"Armor", play.Armor},
      {"WeaponKind", play.WeaponKind},
      {"HeroWorldX", play.HeroWorldX},
      {"HeroWorldY", play.HeroWorldY},
      {"PortalX", play.PortalX},
      {"PortalY", play.PortalY},
      {"MonsterCount", play.MonsterCount()},
      {"Play", PlayFields(play)},
      {"SpriteCount", form.SpriteEngine.SpriteCount},
      {"Sprites", SpritesJson(form)},
  };
}

}  // namespace

std::string PlayStateHash(TMainForm& form) {
  // FNV-1a over the compact JSON text: the numbers as the dump prints them (shortest exact
  // form), so equal dumps give equal hashes on every machine.
  const std::string text = PlayJson(form).dump(-1, ' ', false, json::error_handler_t::replace);
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

std::string DumpState(TMainForm& form, int indent) {
  const TWorld& play = WorldOf(form);
  const TGameSettings& settings = form.Settings();
  json state = {
      {"CurrentScreen", form.CurrentScreen},
      {"ScreenName", ScreenName(form.CurrentScreen)},
      {"Ticks", form.TickCount()},
      {"ClockMs", form.Clock_.NowMs()},
      {"LagCount", form.LastLagCount},
      {"Caption", form.DXDraw.Caption()},
      {"Flags",
       {{"GameFullScreen", settings.FullScreen},
        {"GameSound", settings.Sound},
        {"GameMusic", settings.Music},
        {"GameMainExit", FieldOf<TExitPromptState>(form, false, [](auto& s) { return s.Open; })},
        {"GameEnterName", FieldOf<TGameOverState>(form, false, [](auto& s) { return s.EnterName; })},
        {"GameSendResult", FieldOf<TGameOverState>(form, false, [](auto& s) { return s.SendResult; })},
        {"GamegoEdit", FieldOf<TCursorBlinkState>(form, false, [](auto& s) { return s.Editing; })},
        {"GameClearHighScore",
         FieldOf<THighScoreState>(form, false, [](auto& s) { return s.ClearPromptOpen; })},
        {"GamePaused", play.GamePaused},
        {"GameOverPending", play.GameOverPending},
        {"WorldLive", play.WorldLive}}},
      {"PlayerCountry", FieldOf<TOptionsState>(form, std::string(), [](auto& s) { return s.PlayerCountry; })},
      {"PlayerName", FieldOf<TGameOverState>(form, std::string(), [](auto& s) { return s.PlayerName; })},
      {"Timers",
       {{"DXTimer", {{"enabled", form.DXTimer.Enabled()}, {"interval", form.DXTimer.Interval}}},
        {"Timer1", TimerJson(form.Timer1)},
        {"Timer_Level", TimerJson(form.Timer_Level)},
        {"Timer_Weapon", TimerJson(form.Timer_Weapon)},
        {"Timer_Monster", TimerJson(form.Timer_Monster)}}},
      {"Menus", MenuFields(form)},
  };
  json fields = PlayJson(form);
  for (const char* shown : {"GamePaused", "GameOverPending", "WorldLive"}) fields.erase(shown);
  state.update(fields);
  json table = json::array();
  for (const TLocal_HighScores& row : settings.HighScores)
    table.push_back({{"Name", row.Name}, {"Points", row.Points}});
  state["HighScores"] = table;
  // Names are free text from the user's files; replace bad UTF-8 rather than fail the dump.
  return state.dump(indent, ' ', false, json::error_handler_t::replace);
}

TScenario::TScenario(TGameSession& session, std::ostream& out, TDrawing drawing)
    : session_(session), out_(out), drawing_(drawing) {
  if (!session.Manual() || !session.Script())
    throw std::logic_error("the scenario runner needs a headless session");
  command_ = "start";
  session_.Loop().Start();
  Pass(true);
}

void TScenario::Pass(bool draw) {
  Display& display = session_.Screen();
  display.SetDrawing(draw || drawing_ == TDrawing::EveryTick);
  const uint64_t ticks = session_.Form().TickCount();
  session_.Loop().RunOnce(false);
  if (session_.Form().TickCount() != ticks) pictureCurrent_ = display.Drawing();
  display.SetDrawing(true);
  if (session_.Loop().Terminated() && endedBy_.empty()) endedBy_ = command_;
}

void TScenario::Push(const InputEvent& event) {
  session_.Script()->Push(event);
  // A replay's events wait for the pass they came in, as the real loop took them.
  if (Replay()) return;
  // Events do not move the clock, so their pass runs no tick: drawing it costs nothing.
  Pass(true);
}

void TScenario::MoveClock(uint64_t ms) {
  if (BeforeClockMoves) BeforeClockMoves(ms);
  session_.Manual()->Advance(ms);
}

void TScenario::TickDrawn(bool draw) {
  MoveClock(static_cast<uint64_t>(session_.Form().DXTimer.Interval));
  Pass(draw);
}

void TScenario::Tick() { TickDrawn(false); }

void TScenario::CheckStop() const {
  if (int signal = StopSignal()) {
    throw TScenarioStopped("stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
  }
}

void TScenario::Run(std::istream& script, const std::string& scriptName) {
  struct Line {
    int number;
    std::string text;
    bool tooLong;
  };
  std::deque<Line> ahead;
  int lastRead = 0;
  bool stopReading = false;  // a line too long was met: nothing after it is read
  uint64_t bytesRead = 0;
  auto readOne = [&]() {
    std::string text;
    bool tooLong = false;
    if (stopReading || !ReadLine(script, text, tooLong)) return false;
    stopReading = tooLong;
    bytesRead += text.size() + 1;
    ahead.push_back({++lastRead, std::move(text), tooLong});
    return true;
  };
  auto where = [&](int number) { return scriptName + ":" + std::to_string(number) + ": "; };
  while (!ahead.empty() || readOne()) {
    Line line = std::move(ahead.front());
    ahead.pop_front();
    try {
      CheckStop();
      if (line.tooLong) {
        throw std::invalid_argument("the line is longer than " + std::to_string(kMostLineBytes) + " bytes");
      }
      if (Replay() && bytesRead > kMostReplayBytes) {
        throw std::invalid_argument("the replay is larger than " +
                                    std::to_string(kMostReplayBytes / (1024 * 1024)) + " MiB");
      }
      drawLastPass_ = false;
      if (drawing_ == TDrawing::ForScreenshots && MovesTheClock(CommandOf(line.text))) {
        // Only this command's last pass can make the picture a screenshot (or the F12 key)
        // before the clock moves again would save; reading ahead stops at that next move.
        for (size_t k = 0; k < ahead.size() || readOne(); ++k) {
          if (SavesThePicture(ahead[k].text)) {
            drawLastPass_ = true;
            break;
          }
          if (MovesTheClock(CommandOf(ahead[k].text))) break;
        }
      }
      Execute(line.text);
    } catch (const TScenarioStopped& stopped) {
      throw TScenarioStopped(where(line.number) + stopped.what());
    } catch (const TReplayDiffers& differs) {
      throw TReplayDiffers(where(line.number) + differs.what());
    } catch (const std::exception& error) {
      throw std::runtime_error(where(line.number) + error.what());
    }
  }
  if (script.bad()) return;  // the caller names the read error
  try {
    ReplayEndOfScript();
  } catch (const std::exception& error) {
    throw std::runtime_error(where(lastRead) + error.what());
  }
}

void TScenario::Execute(const std::string& rawLine) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  std::vector<std::string> w = Words(line);
  if (w.empty()) return;
  const std::string& cmd = w[0];
  if (Ended()) {
    throw std::invalid_argument("'" + cmd + "' comes after the program ended (at '" + endedBy_ +
                                "'); nothing can reach it any more");
  }
  command_ = cmd;
  // The words after the command: from fewest to most.
  auto arguments = [&](size_t fewest, size_t most) {
    const size_t given = w.size() - 1;
    if (given < fewest) throw std::invalid_argument("'" + cmd + "' needs more arguments");
    if (given > most) {
      throw std::invalid_argument(
          "'" + cmd + "' takes " +
          (most == 0 ? std::string("no arguments") : "at most " + std::to_string(most)) + "; '" +
          w[most + 1] + "' is one too many");
    }
  };

  const bool replayCommand = ExecuteReplay(cmd, w);
  ++commandsRun_;
  if (replayCommand) {
    return;
  } else if (cmd == "tick") {
    arguments(0, 1);
    const int64_t count = w.size() > 1 ? ParseNumber(w[1], "the tick count", 0, kMostTicks) : 1;
    for (int64_t i = 0; i < count && !Ended(); ++i) {
      CheckStop();
      TickDrawn(drawLastPass_ && i == count - 1);
    }
  } else if (cmd == "advance") {
    arguments(1, 1);
    const int64_t ms = ParseNumber(w[1], "the milliseconds to advance", 0, kMostMs);
    MoveClock(static_cast<uint64_t>(ms));
    Pass(drawLastPass_);
  } else if (cmd == "key") {
    arguments(2, 2);
    if (w[1] != "down" && w[1] != "up" && w[1] != "press")
      throw std::invalid_argument("key down|up|press NAME");
    InputEvent event;
    event.key = ParseKey(w[2]);
    event.alt = altHeld_;
    if (w[1] == "down" || w[1] == "press") {
      event.kind = EventKind::KeyDown;
      Push(event);
    }
    if ((w[1] == "up" || w[1] == "press") && !Ended()) {
      event.kind = EventKind::KeyUp;
      Push(event);
    }
  } else if (cmd == "alt") {
    arguments(1, 1);
    altHeld_ = ParseChoice(w[1], "down", "up");
  } else if (cmd == "mouse") {
    arguments(1, 4);
    InputEvent event;
    event.alt = altHeld_;
    int x = mouseX_, y = mouseY_;
    if (w[1] == "move") {
      arguments(3, 3);
      x = ParseCoordinate(w[2], "x");
      y = ParseCoordinate(w[3], "y");
      event.kind = EventKind::MouseMove;
    } else if (w[1] == "down" || w[1] == "up") {
      arguments(2, 4);
      if (w.size() == 4)
        throw std::invalid_argument("'mouse " + w[1] + "' takes a button and then both X and Y or neither");
      event.kind = w[1] == "down" ? EventKind::MouseDown : EventKind::MouseUp;
      event.button = ParseButton(w[2]);
      if (w.size() == 5) {
        x = ParseCoordinate(w[3], "x");
        y = ParseCoordinate(w[4], "y");
      }
    } else {
      throw std::invalid_argument("mouse move X Y | mouse down|up BUTTON [X Y]");
    }
    mouseX_ = event.x = x;
    mouseY_ = event.y = y;
    Push(event);
  } else if (cmd == "focus") {
    arguments(1, 1);
    InputEvent event;
    event.kind = ParseChoice(w[1], "lost", "gained") ? EventKind::Deactivate : EventKind::Activate;
    Push(event);
  } else if (cmd == "close") {
    arguments(0, 0);
    InputEvent event;
    event.kind = EventKind::CloseRequest;
    Push(event);
  } else if (cmd == "maximize" || cmd == "restore") {
    arguments(0, 0);
    // The title bar's buttons: the window changes state, then reports its new size.
    if (cmd == "maximize") {
      session_.Screen().Maximize();
    } else {
      session_.Screen().RestoreNormal();
    }
    InputEvent event;
    event.kind = EventKind::Resized;
    Push(event);
  } else if (cmd == "screenshot") {
    arguments(1, 1);
    if (!pictureCurrent_) {
      throw std::logic_error("the last tick was not drawn (a screenshot needs the look-ahead of Run)");
    }
    SaveShownPicture(session_.Screen(), w[1]);
  } else if (cmd == "dump") {
    arguments(0, 1);
    std::string text = DumpState(session_.Form()) + '\n';
    if (w.size() > 1) {
      WriteWholeFile(w[1], text.data(), text.size());
    } else {
      // Flushed: whoever reads the output sees each dump when it is made, not at the end.
      out_ << text << std::flush;
    }
  } else {
    throw std::invalid_argument("unknown command '" + cmd + "'");
  }
}

}  // namespace vh

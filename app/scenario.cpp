#include "app/scenario.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/scenario_sprites.h"
#include "platform/keys.h"

namespace vh {

namespace {

using nlohmann::json;

json TimerJson(const TTimer& timer) {
  return {{"enabled", timer.Enabled()}, {"interval", timer.Interval()}};
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int ParseInt(const std::string& text) {
  size_t used = 0;
  int value = std::stoi(text, &used, 10);
  if (used != text.size()) throw std::invalid_argument("not a number: " + text);
  return value;
}

// Counts and durations: the clock never runs backwards.
int ParseCount(const std::string& text) {
  int value = ParseInt(text);
  if (value < 0) throw std::invalid_argument("not a count: " + text);
  return value;
}

// One of the two words; anything else is a mistake in the script.
bool ParseChoice(const std::string& word, const char* yes, const char* no) {
  if (word == yes) return true;
  if (word == no) return false;
  throw std::invalid_argument("expected '" + std::string(yes) + "' or '" + no + "', not '" + word + "'");
}

int ParseKey(const std::string& name) {
  int key = VirtualKeyFromName(name);
  if (key < 0) throw std::invalid_argument("unknown key: " + name);
  return key;
}

MouseButton ParseButton(const std::string& name) {
  if (name == "left") return MouseButton::Left;
  if (name == "right") return MouseButton::Right;
  if (name == "middle") return MouseButton::Middle;
  throw std::invalid_argument("unknown mouse button: " + name);
}

}  // namespace

std::string DumpState(TMainForm& form, int indent) {
  const TWorld& play = form.World;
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
  json state = {
      {"CurrentScreen", form.CurrentScreen},
      {"ScreenName", ScreenName(form.CurrentScreen)},
      {"Ticks", form.TickCount()},
      {"ClockMs", form.Clock_.NowMs()},
      {"LagCount", form.LastLagCount},
      {"Caption", form.DXDraw.Caption()},
      {"Flags",
       {{"GameFullScreen", form.GameFullScreen},
        {"GameSound", form.GameSound},
        {"GameMusic", form.GameMusic},
        {"GameMainExit", form.GameMainExit},
        {"GameEnterName", form.GameEnterName},
        {"GameSendResult", form.GameSendResult},
        {"GamegoEdit", form.GamegoEdit},
        {"GameClearHighScore", form.GameClearHighScore},
        {"GamePaused", form.GamePaused},
        {"GameOverPending", form.GameOverPending},
        {"WorldLive", play.WorldLive}}},
      {"Level", form.Level},
      {"Score", form.Score},
      {"Lives", play.Lives},
      {"Health", play.Health},
      {"Armor", play.Armor},
      {"WeaponKind", play.WeaponKind},
      {"HeroWorldX", play.HeroWorldX},
      {"HeroWorldY", play.HeroWorldY},
      {"PortalX", play.PortalX},
      {"PortalY", play.PortalY},
      {"MonsterCount", form.MonsterCount},
      {"PlayerCountry", form.PlayerCountry},
      {"PlayerName", form.PlayerName},
      {"Timers",
       {{"DXTimer", {{"enabled", form.DXTimer.Enabled()}, {"interval", form.DXTimer.Interval}}},
        {"Timer1", TimerJson(form.Timer1)},
        {"Timer_Level", TimerJson(form.Timer_Level)},
        {"Timer_Weapon", TimerJson(form.Timer_Weapon)},
        {"Timer_Monster", TimerJson(form.Timer_Monster)}}},
      {"Play", PlayFields(play)},
      {"SpriteCount", form.SpriteEngine.SpriteCount},
      {"Sprites", sprites},
  };
  json table = json::array();
  for (const TLocal_HighScores& row : form.HighScores) table.push_back({{"Name", row.Name}, {"Points", row.Points}});
  state["HighScores"] = table;
  // Names are free text from the user's files; replace bad UTF-8 rather than fail the dump.
  return state.dump(indent, ' ', false, json::error_handler_t::replace);
}

TScenario::TScenario(TGameSession& session, std::ostream& out) : session_(session), out_(out) {
  if (!session.Manual() || !session.Script())
    throw std::logic_error("the scenario runner needs a headless session");
}

void TScenario::Pass() { session_.Loop().RunOnce(false); }

void TScenario::Push(const InputEvent& event) {
  session_.Script()->Push(event);
  Pass();
}

void TScenario::Tick() {
  session_.Manual()->Advance(static_cast<uint64_t>(session_.Form().DXTimer.Interval));
  Pass();
}

void TScenario::Run(std::istream& script, const std::string& scriptName) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      Execute(line);
    } catch (const std::exception& error) {
      throw std::runtime_error(scriptName + ":" + std::to_string(number) + ": " + error.what());
    }
  }
}

void TScenario::Execute(const std::string& rawLine) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  std::vector<std::string> w = Words(line);
  if (w.empty()) return;
  const std::string& cmd = w[0];
  auto need = [&](size_t count) {
    if (w.size() < count) throw std::invalid_argument("'" + cmd + "' needs more arguments");
  };

  if (cmd == "tick") {
    int count = w.size() > 1 ? ParseCount(w[1]) : 1;
    for (int i = 0; i < count; ++i) Tick();
  } else if (cmd == "advance") {
    need(2);
    session_.Manual()->Advance(static_cast<uint64_t>(ParseCount(w[1])));
    Pass();
  } else if (cmd == "key") {
    need(3);
    int key = ParseKey(w[2]);
    InputEvent event;
    event.key = key;
    event.alt = altHeld_;
    if (w[1] == "down" || w[1] == "press") {
      event.kind = EventKind::KeyDown;
      Push(event);
    }
    if (w[1] == "up" || w[1] == "press") {
      event.kind = EventKind::KeyUp;
      Push(event);
    }
    if (w[1] != "down" && w[1] != "up" && w[1] != "press")
      throw std::invalid_argument("key down|up|press NAME");
  } else if (cmd == "alt") {
    need(2);
    altHeld_ = ParseChoice(w[1], "down", "up");
  } else if (cmd == "mouse") {
    need(2);
    InputEvent event;
    event.alt = altHeld_;
    if (w[1] == "move") {
      need(4);
      mouseX_ = ParseInt(w[2]);
      mouseY_ = ParseInt(w[3]);
      event.kind = EventKind::MouseMove;
    } else if (w[1] == "down" || w[1] == "up") {
      need(3);
      event.kind = w[1] == "down" ? EventKind::MouseDown : EventKind::MouseUp;
      event.button = ParseButton(w[2]);
      if (w.size() >= 5) {
        mouseX_ = ParseInt(w[3]);
        mouseY_ = ParseInt(w[4]);
      }
    } else {
      throw std::invalid_argument("mouse move X Y | mouse down|up BUTTON [X Y]");
    }
    event.x = mouseX_;
    event.y = mouseY_;
    Push(event);
  } else if (cmd == "focus") {
    need(2);
    InputEvent event;
    event.kind = ParseChoice(w[1], "lost", "gained") ? EventKind::Deactivate : EventKind::Activate;
    Push(event);
  } else if (cmd == "close") {
    InputEvent event;
    event.kind = EventKind::CloseRequest;
    Push(event);
  } else if (cmd == "maximize" || cmd == "restore") {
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
    need(2);
    session_.Screen().SavePng(w[1]);
  } else if (cmd == "dump") {
    std::string text = DumpState(session_.Form());
    if (w.size() > 1) {
      std::ofstream file(w[1], std::ios::binary);
      file << text << '\n';
      if (!file) throw std::runtime_error("cannot write " + w[1]);
    } else {
      out_ << text << '\n';
    }
  } else {
    throw std::invalid_argument("unknown command '" + cmd + "'");
  }
}

}  // namespace vh

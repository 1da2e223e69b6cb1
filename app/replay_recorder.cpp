/*
 * Builds a replay script in memory during play and writes it when play ends. The loop calls
 * BeforeEvent and AfterEvent around each event and PassEnded after each pass. Outside play,
 * BeforeEvent snapshots what play would start from; when an event brings the screen to ScreenGame,
 * Begin writes that snapshot as the script's header. After that each event adds a line and each
 * busy pass adds a pass line with periodic state-hash checks, and Finish writes the file once the
 * screen leaves play.
 */
#include "app/replay_recorder.h"

#include <iostream>

#include "app/replay_text.h"
#include "platform/keys.h"
#include "platform/loop.h"
#include "screens/play_state.h"
#include "store/atomic_file.h"
#include "world/game_screen.h"

namespace vh {

namespace {

std::string Flag(bool on) { return on ? "1" : "0"; }

const char* const kTimerNames[] = {"Timer1", "Timer_Level", "Timer_Weapon", "Timer_Monster"};

bool InGame(uint8_t screen) { return screen == ScreenGame || screen == ScreenGameOver; }

}  // namespace

TReplayRecorder::TReplayRecorder(TMainForm& form, TMainLoop& loop, std::string path, THash stateHash)
    : form_(form), loop_(loop), path_(std::move(path)), stateHash_(std::move(stateHash)) {}

TReplayRecorder::~TReplayRecorder() = default;

void TReplayRecorder::BeforeEvent() {
  screenBefore_ = form_.CurrentScreen;
  // While recording, or once in play, the snapshot stays as it was: only the state just before
  // play starts is wanted.
  if (recording_ || screenBefore_ == ScreenGame) return;
  // What play will find if this event starts it; cheap, and only outside play.
  TStart& s = start_;
  s.clockMs = form_.Clock_.NowMs();
  s.seed = form_.Random.State();
  s.reseeds = form_.Random.Reseeds();
  s.frameTimer = form_.DXTimer.State();
  const TTimer* timers[] = {&form_.Timer1, &form_.Timer_Level, &form_.Timer_Weapon, &form_.Timer_Monster};
  for (int i = 0; i < 4; ++i) s.timers[i] = timers[i]->State();
  s.pointerX = form_.MouseX;
  s.pointerY = form_.MouseY;
  s.held.clear();
  // Each held key becomes a hold line, so the replay starts with the same keys down.
  for (int key = 1; key < 256; ++key) {
    if (form_.DXInput.Held(key)) s.held += "hold " + VirtualKeyName(key) + "\n";
  }
}

void TReplayRecorder::Begin() {
  recording_ = true;
  altDown_ = false;
  passHadEvents_ = false;
  lastPassMs_ = start_.clockMs;
  // Check and end lines count ticks from this base; passTicks_ starts equal, so a pass reports a
  // tick only if one ran after Begin.
  tickBase_ = form_.TickCount();
  passTicks_ = tickBase_;
  text_.clear();
  const TStart& s = start_;
  text_ += "# Vexhollow replay: `vexhollow-sim FILE` checks it headless, `vexhollow --replay FILE`\n";
  text_ += "# shows it in the window.\n";
  Line(std::string("version ") + GameVersion());
  // The sight's speed as play set it: a replay plays at the recorded speed.
  Line("setting sight-speed " + std::to_string(PlaySightSpeed(WorldOf(form_))));
  Line("seed " + std::to_string(s.seed) + " " + std::to_string(s.reseeds));
  Line("clock " + std::to_string(s.clockMs));
  Line("frame-timer " + Flag(s.frameTimer.enabled) + " " + Flag(s.frameTimer.active) + " " +
       Flag(s.frameTimer.ticked) + " " + std::to_string(s.frameTimer.lastTick) + " " +
       std::to_string(s.frameTimer.nextDue));
  for (int i = 0; i < 4; ++i) {
    Line(std::string("timer ") + kTimerNames[i] + " " + Flag(s.timers[i].enabled) + " " +
         std::to_string(s.timers[i].interval) + " " + std::to_string(s.timers[i].nextDue));
  }
  // The table decides whether the game over asks for a name.
  for (size_t row = 0; row < form_.Settings().HighScores.size(); ++row) {
    Line("high-score " + std::to_string(row + 1) + " " +
         std::to_string(form_.Settings().HighScores[row].Points) + " " +
         EncodeWord(form_.Settings().HighScores[row].Name));
  }
  // The name the game-over screen offers (the screens keep it; the settings show it).
  Line("player-name " + EncodeWord(form_.Settings().ConfigData().Name));
  text_ += s.held;
  Line("pointer " + std::to_string(s.pointerX) + " " + std::to_string(s.pointerY));
  Line("start");
}

void TReplayRecorder::Line(const std::string& line) {
  text_ += line;
  text_ += '\n';
}

void TReplayRecorder::AfterEvent(const InputEvent& event) {
  if (!recording_) {
    // Comparing the screen before and after the window's handling finds the event that entered
    // play.
    if (screenBefore_ != ScreenGame && form_.CurrentScreen == ScreenGame) Begin();
    return;  // the event that started play is the `start` line
  }
  const std::string line = EventLine(event, form_.MouseX, form_.MouseY, form_.DXDraw.IsMaximized());
  if (line.empty()) return;
  if (event.kind == EventKind::KeyDown || event.kind == EventKind::KeyUp) {
    // Alt gets its own line only when it changes, written before the key line, since EventLine
    // leaves Alt out.
    if (event.alt != altDown_) {
      altDown_ = event.alt;
      Line(altDown_ ? "alt down" : "alt up");
    }
  }
  Line(line);
  passHadEvents_ = true;
}

void TReplayRecorder::PassEnded(int lagCount, bool timerFired) {
  if (!recording_) return;
  // The window skips a tick it cannot draw (minimised); the replay checks the ticks that ran.
  const bool ticked = form_.TickCount() != passTicks_;
  passTicks_ = form_.TickCount();
  // Passes with no event, lag or timer add no line; their time lands in the next written pass's
  // gap, since lastPassMs_ moves only here.
  if (passHadEvents_ || lagCount > 0 || timerFired) {
    const uint64_t at = loop_.PassStartMs();
    std::string line = "pass " + std::to_string(at - lastPassMs_);
    // The lag count is added only when a tick ran: "pass 16 0" for a pass with a tick, "pass 16"
    // for one without.
    if (ticked) line += " " + std::to_string(form_.LastLagCount);
    lastPassMs_ = at;
    Line(line);
    const uint64_t ticks = form_.TickCount() - tickBase_;
    // With kReplayCheckEvery at 100, a pass that ran a tick and ends at 200 ticks since the start
    // adds a check line; one ending at 250 does not.
    if (ticked && ticks % kReplayCheckEvery == 0) {
      Line("check " + std::to_string(ticks) + " " + stateHash_(form_));
    }
  }
  passHadEvents_ = false;
  // Past the limit the whole recording is dropped and never written; play goes on unrecorded.
  if (text_.size() > kMostReplayBytes) {
    std::cerr << "Vexhollow: this game is too long to keep as a replay; it is not recorded" << std::endl;
    recording_ = false;
    text_.clear();
    text_.shrink_to_fit();
    return;
  }
  if (!InGame(form_.CurrentScreen)) Finish();
}

std::string TReplayRecorder::SoFar() const {
  if (!recording_) return {};
  // Events of the pass under way get a pass of no time so they run, and the end count uses the
  // ticks as of the last finished pass.
  return text_ + (passHadEvents_ ? "pass 0\n" : "") + "end " + std::to_string(passTicks_ - tickBase_) + "\n";
}

void TReplayRecorder::Finish() {
  if (!recording_) return;
  recording_ = false;
  const uint64_t ticks = form_.TickCount() - tickBase_;
  // How the game ended, for whoever reads the file, and checked by the replay.
  Line("# final: level " + std::to_string(WorldOf(form_).Level()) + " score " +
       std::to_string(WorldOf(form_).Score) + " lives " + std::to_string(WorldOf(form_).Lives));
  Line("check " + std::to_string(ticks) + " " + stateHash_(form_));
  Line("end " + std::to_string(ticks));
  std::string error;
  // On failure only a line on stderr is printed, and the text is freed either way.
  if (!ReplaceFileContents(path_, text_, &error)) {
    std::cerr << "Vexhollow: the game's replay was not saved: " << error << std::endl;
  }
  text_.clear();
  text_.shrink_to_fit();
}

}  // namespace vh

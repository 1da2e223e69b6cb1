#include "app/window_replay.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/scenario.h"
#include "app/screen_table.h"
#include "content/layout.h"
#include "platform/keys.h"
#include "platform/pictures.h"
#include "platform/signals.h"
#include "platform/system.h"

namespace vh {

namespace {

// The player left the replay (Escape, the close button, a stop signal).
struct TLeft {};

// Keeps the replay at the recorded speed and answers the player's keys, before each move of
// the replay's clock.
class TPacer {
 public:
  TPacer(TGameSession& session, EventSource& window) : session_(session), window_(window) {}

  void BeforeClockMoves(uint64_t ms) {
    due_ += static_cast<double>(ms) / speed_;
    for (;;) {
      TakeInput();
      const double now = static_cast<double>(real_.NowMs());
      if (stepping_) {
        // A step runs the passes up to and including one frame tick, at once.
        if (session_.Form().TickCount() == stepFrom_) return;
        stepping_ = false;
        ShowState();
      }
      if (!paused_) {
        if (now >= due_) {
          // Far behind (a stall of the machine): do not race to catch up.
          due_ = std::max(due_, now - 200);
          return;
        }
        window_.Wait(static_cast<int>(std::min(due_ - now, 50.0)) + 1);
      } else {
        window_.Wait(50);
        due_ = static_cast<double>(real_.NowMs());
      }
    }
  }

  // At the end the last picture stays until the player leaves.
  void WaitToLeave() {
    ended_ = true;
    ShowState();
    for (;;) {
      TakeInput();
      window_.Wait(50);
    }
  }

  void ShowState() {
    std::string caption = "Vexhollow [Replay";
    if (ended_)
      caption += ", ended";
    else if (paused_)
      caption += ", paused";
    if (speed_ > 1) caption += ", 4x";
    session_.Screen().SetCaption(caption + "]");
  }

 private:
  void TakeInput() {
    if (StopRequested()) throw TLeft{};
    InputEvent e;
    while (window_.Poll(e)) {
      if (e.kind == EventKind::CloseRequest || e.kind == EventKind::Quit) throw TLeft{};
      if (e.kind == EventKind::Exposed) session_.Screen().Repaint();
      if (e.kind != EventKind::KeyDown) continue;
      if (e.key == VK_ESCAPE) throw TLeft{};
      if (e.key == VK_SPACE || e.key == 'P') {
        paused_ = !paused_;
        due_ = static_cast<double>(real_.NowMs());
      } else if ((e.key == 'N' || e.key == VK_RIGHT) && paused_ && !ended_) {
        stepping_ = true;
        stepFrom_ = session_.Form().TickCount();
      } else if (e.key == 'F' || e.key == '4') {
        speed_ = speed_ > 1 ? 1 : 4;
        due_ = static_cast<double>(real_.NowMs());
      } else {
        continue;
      }
      ShowState();
    }
  }

  TGameSession& session_;
  EventSource& window_;
  RealClock real_;
  double due_ = static_cast<double>(real_.NowMs());
  double speed_ = 1;
  bool paused_ = false;
  bool stepping_ = false;
  bool ended_ = false;
  uint64_t stepFrom_ = 0;
};

}  // namespace

int RunWindowReplay(const std::string& path, TSessionOptions options) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ShowMessage("Vexhollow", "Cannot open the replay \"" + path + "\".");
    return 1;
  }
  // The recording's clock and input drive the game; the window only shows it.
  options.headless = true;
  options.headlessInWindow = true;
  options.readSettings = false;
  options.saveSettings = false;
  options.recordPath.clear();
  try {
    TGameSession session(options, GameScreenTable());
    TPictureList(session.Screen())
        .LoadFromFile(session.Form().PathOf(layout::kGameArchive), layout::kGameArchivePictures);
    session.Form().FormCreate();
    std::unique_ptr<EventSource> window = CreateSystemEventSource();
    TPacer pacer(session, *window);
    std::ostringstream dumps;  // a replay has no dump lines; a hand-edited one goes nowhere
    TScenario scenario(session, dumps, TScenario::TDrawing::EveryTick);
    scenario.BeforeClockMoves = [&](uint64_t ms) { pacer.BeforeClockMoves(ms); };
    pacer.ShowState();
    try {
      scenario.Run(file, path);
      pacer.WaitToLeave();
    } catch (const TLeft&) {
      return StopRequested() ? StopExitStatus() : 0;
    }
  } catch (const std::exception& error) {
    ShowMessage("Vexhollow", std::string("The replay cannot be shown: ") + error.what());
    return 1;
  }
  return 0;
}

}  // namespace vh

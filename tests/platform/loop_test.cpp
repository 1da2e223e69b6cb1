// The main loop on an injected clock and scripted events.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/loop.h"

namespace vh {
namespace {

// Scripted events that also record how long the loop asked to wait (for events or not).
class RecordingEvents final : public EventSource {
 public:
  bool Poll(InputEvent& e) override { return script.Poll(e); }
  void Wait(int timeoutMs) override { waits.push_back(timeoutMs); }
  void Sleep(int timeoutMs) override { sleeps.push_back(timeoutMs); }
  void Push(EventKind kind, int key = 0) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    script.Push(e);
  }
  ScriptedEventSource script;
  std::vector<int> waits;   // ended early by an event
  std::vector<int> sleeps;  // not
};

class LoopTest : public ::testing::Test {
 protected:
  LoopTest() : loop(clock, events, frame) {
    frame.SetEnabled(true, clock.NowMs());
    loop.OnTick = [this](int lag) {
      inTick = true;
      log.push_back("tick" + std::to_string(lag));
      inTick = false;
    };
    loop.OnEvent = [this](const InputEvent&) { log.push_back("event"); };
  }
  void AddTimer(TTimer& t, const std::string& name) {
    t.OnTimer = [this, name] {
      EXPECT_FALSE(inTick) << name << " fired inside a tick";
      log.push_back(name);
    };
    loop.AddTimer(&t);
  }
  // Runs passes without waiting, moving the clock by step before each.
  void Run(int passes, uint64_t step) {
    for (int i = 0; i < passes; ++i) {
      clock.Advance(step);
      loop.RunOnce(false);
    }
  }

  ManualClock clock{0};
  RecordingEvents events;
  TDXTimer frame;
  TMainLoop loop;
  std::vector<std::string> log;
  bool inTick = false;
};

TEST_F(LoopTest, IntervalTimersFireBetweenTicksFromTheSameClock) {
  TTimer monster(300), weapon(100);
  AddTimer(monster, "monster");
  AddTimer(weapon, "weapon");
  monster.SetEnabled(true, 0);
  weapon.SetEnabled(true, 0);

  Run(10, 36);  // 36 .. 360 ms
  // Weapon due at 100, 200, 300 and monster at 300, taken at the passes of 108, 216, 324;
  // timers fire in the order they were added, all before that pass's tick.
  const std::vector<std::string> expected = {"tick1",   "tick1",  "weapon", "tick1", "tick1",
                                             "tick1",   "weapon", "tick1",  "tick1", "tick1",
                                             "monster", "weapon", "tick1",  "tick1"};
  EXPECT_EQ(log, expected);
}

TEST_F(LoopTest, EventsComeFirstThenTimersThenTheTick) {
  TTimer t(36);
  AddTimer(t, "timer");
  t.SetEnabled(true, 0);
  events.Push(EventKind::MouseMove);
  clock.Advance(36);
  loop.RunOnce(false);
  EXPECT_EQ(log, (std::vector<std::string>{"event", "timer", "tick1"}));
}

TEST_F(LoopTest, DeactivateStopsTicksAndReleasesKeys) {
  TDXInput input;
  loop.Input = &input;
  int activations = 0, deactivations = 0;
  loop.OnActivate = [&] { ++activations; };
  loop.OnDeactivate = [&] { ++deactivations; };

  events.Push(EventKind::KeyDown, 'W');
  Run(1, 36);
  input.Update();
  EXPECT_TRUE(input.States(InputButton10));

  events.Push(EventKind::Deactivate);
  log.clear();
  Run(20, 36);
  EXPECT_EQ(deactivations, 1);
  EXPECT_EQ(log, std::vector<std::string>{"event"});  // the Deactivate itself, no tick
  input.Update();
  EXPECT_FALSE(input.States(InputButton10));

  events.Push(EventKind::Activate);
  log.clear();
  Run(1, 10);  // activated; the next tick is due one interval later
  Run(1, 35);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(log, std::vector<std::string>{"event"});
  Run(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"event", "tick1"}));
}

// While frames tick the loop sleeps to the next due time and takes what came in meanwhile
// then; without ticks (inactive) an event ends the wait, or nothing would wake the game.
TEST_F(LoopTest, WaitsUntilTheNextDueTimeInsteadOfSpinning) {
  TTimer t(50);
  AddTimer(t, "timer");

  clock.Advance(36);
  loop.RunOnce(true);  // ticks, then sleeps to the next tick at 72
  ASSERT_EQ(events.sleeps.size(), 1u);
  EXPECT_EQ(events.sleeps.back(), 36);
  clock.Advance(10);
  loop.RunOnce(true);  // nothing due: sleep to the tick at 72
  ASSERT_EQ(events.sleeps.size(), 2u);
  EXPECT_EQ(events.sleeps.back(), 26);
  EXPECT_TRUE(events.waits.empty());

  t.SetEnabled(true, clock.NowMs());  // due 50 ms from now
  frame.SetEnabled(false, clock.NowMs());
  loop.RunOnce(true);
  ASSERT_EQ(events.waits.size(), 1u);
  EXPECT_EQ(events.waits.back(), 50);
  EXPECT_EQ(events.sleeps.size(), 2u);

  // Inactive with nothing due: still a bounded wait for events, never a zero-length spin.
  t.SetEnabled(false, clock.NowMs());
  loop.RunOnce(true);
  EXPECT_GT(events.waits.back(), 0);
  EXPECT_LE(events.waits.back(), 1000);
}

// Start-up work put after the first frame runs once, after that frame's tick and before the
// next pass takes any input; what it throws leaves the loop.
TEST_F(LoopTest, AfterFirstFrameRunsOnceAfterTheFirstTick) {
  loop.AfterFirstFrame = [this] { log.push_back("after"); };
  Run(1, 10);  // the first tick is due 36 ms after the timer was enabled
  EXPECT_TRUE(log.empty());
  events.Push(EventKind::KeyDown, 'W');
  Run(3, 36);
  EXPECT_EQ(log, (std::vector<std::string>{"event", "tick1", "after", "tick1", "tick1"}));

  log.clear();
  loop.AfterFirstFrame = [] { throw std::runtime_error("archive damaged"); };
  events.Push(EventKind::KeyDown, 'W');
  EXPECT_THROW(Run(1, 36), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"event", "tick1"}));
  Run(1, 36);  // not called again
  EXPECT_EQ(log, (std::vector<std::string>{"event", "tick1", "tick1"}));
}

TEST_F(LoopTest, QuitTerminatesAfterTheEventIsSeen) {
  events.Push(EventKind::Quit);
  events.Push(EventKind::KeyDown, 'A');
  loop.Run();  // returns: terminated by the Quit event
  EXPECT_TRUE(loop.Terminated());
  EXPECT_EQ(log, std::vector<std::string>{"event"});
  EXPECT_FALSE(events.script.Empty());
}

}  // namespace
}  // namespace vh

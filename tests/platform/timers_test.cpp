#include <gtest/gtest.h>

#include <limits>

#include "platform/timers.h"

namespace vh {
namespace {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

TEST(FrameTimer, TicksAfterTheIntervalWithLagCountOfElapsedIntervals) {
  TDXTimer t;
  t.SetEnabled(true, 1000);
  EXPECT_EQ(t.NextDue(), 1036u);
  EXPECT_EQ(t.Poll(1035), 0);
  EXPECT_EQ(t.Poll(1036), 1);
  EXPECT_EQ(t.Poll(1036), 0);  // consumed
  // A long frame: 3 intervals and a bit since the previous tick.
  EXPECT_EQ(t.Poll(1036 + 3 * 36 + 5), 3);
  // Three intervals behind: no burst of catch-up ticks, the schedule starts from now.
  EXPECT_EQ(t.NextDue(), 1036u + 3 * 36 + 5 + 36);
  EXPECT_EQ(t.Poll(1036 + 3 * 36 + 6), 0);
}

TEST(FrameTimer, FirstTickNowOnlyBringsTheFirstTickForward) {
  TDXTimer t;
  t.FirstTickNow(0);  // disabled: nothing to bring forward
  EXPECT_EQ(t.NextDue(), kNever);
  t.SetEnabled(true, 1000);
  t.FirstTickNow(1010);
  EXPECT_EQ(t.NextDue(), 1010u);
  EXPECT_EQ(t.Poll(1010), 1);
  EXPECT_EQ(t.NextDue(), 1046u);  // the interval counts from the first tick
  t.FirstTickNow(1020);           // there has been a tick: no effect
  EXPECT_EQ(t.NextDue(), 1046u);
  // Enabled afresh, the next first tick may come at once again.
  t.SetEnabled(false, 1050);
  t.SetEnabled(true, 1060);
  t.FirstTickNow(1061);
  EXPECT_EQ(t.Poll(1061), 1);
}

TEST(FrameTimer, LateTicksDoNotDelayTheSchedule) {
  TDXTimer t;
  t.SetEnabled(true, 0);
  // Every tick is taken 5 ms late (the loop woke late); the due times stay on the 36 ms grid.
  for (uint64_t n = 1; n <= 100; ++n) {
    ASSERT_EQ(t.NextDue(), 36 * n);
    ASSERT_EQ(t.Poll(36 * n + 5), 1) << n;
  }
  // A plain "36 ms after the last tick" timer would be 500 ms behind by now.
}

TEST(FrameTimer, LagCountIsAtLeastOne) {
  TDXTimer t;
  t.SetEnabled(true, 0);
  EXPECT_EQ(t.Poll(40), 1);  // due at 36, taken at 40
  EXPECT_EQ(t.Poll(72), 1);  // due at 72: only 32 ms since the last tick
}

TEST(FrameTimer, NoTicksWhileDisabledOrInactive) {
  TDXTimer t;
  EXPECT_EQ(t.Poll(5000), 0);
  EXPECT_EQ(t.NextDue(), kNever);
  t.SetEnabled(true, 0);
  t.SetActive(false, 10);
  EXPECT_EQ(t.NextDue(), kNever);
  EXPECT_EQ(t.Poll(1000), 0);
  // Back after a long absence: the time away is not lag, and the next tick is one interval on.
  t.SetActive(true, 10000);
  EXPECT_EQ(t.Poll(10035), 0);
  EXPECT_EQ(t.Poll(10036), 1);
  t.SetEnabled(false, 10040);
  EXPECT_EQ(t.Poll(20000), 0);
}

TEST(IntervalTimer, FiresEveryIntervalWhileEnabled) {
  TTimer t(300);
  int fired = 0;
  t.OnTimer = [&] { ++fired; };
  EXPECT_FALSE(t.Poll(10000));
  EXPECT_EQ(t.NextDue(), kNever);

  t.SetEnabled(true, 1000);
  EXPECT_EQ(t.NextDue(), 1300u);
  EXPECT_FALSE(t.Poll(1299));
  EXPECT_TRUE(t.Poll(1310));
  EXPECT_EQ(t.NextDue(), 1600u);  // on its own schedule
  // Far behind: fires once, not once per missed period.
  EXPECT_TRUE(t.Poll(3000));
  EXPECT_FALSE(t.Poll(3000));
  EXPECT_EQ(fired, 2);

  // Enabling again while enabled keeps the period; a new interval starts a new one.
  t.SetEnabled(true, 3100);
  EXPECT_EQ(t.NextDue(), 3300u);
  t.SetInterval(5000, 3200);
  EXPECT_EQ(t.Interval(), 5000);
  EXPECT_EQ(t.NextDue(), 8200u);

  t.SetEnabled(false, 3300);
  EXPECT_FALSE(t.Poll(100000));
  EXPECT_EQ(fired, 2);
}

TEST(IntervalTimer, HandlerMayDisableOrRetimeItsOwnTimer) {
  TTimer t(100);
  t.OnTimer = [&] { t.SetEnabled(false, 0); };
  t.SetEnabled(true, 0);
  EXPECT_TRUE(t.Poll(100));
  EXPECT_FALSE(t.Enabled());
  EXPECT_FALSE(t.Poll(1000));

  TTimer u(100);
  u.OnTimer = [&] { u.SetInterval(50, 100); };
  u.SetEnabled(true, 0);
  EXPECT_TRUE(u.Poll(100));
  EXPECT_EQ(u.NextDue(), 150u);
}

}  // namespace
}  // namespace vh

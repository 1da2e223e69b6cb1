/*
 * Tests TRandom: reseeding from a clock that never moves still gives distinct states, generators
 * reseeded from equal clocks give equal runs, and Next and NextDouble stay in range. Draw collects
 * a run of values so whole runs can be compared.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"

namespace vh {
namespace {

std::vector<int> Draw(TRandom& r, int count, int n) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(r.Next(n));
  return out;
}

TEST(Random, ReseedsWithinOneMillisecondDiffer) {
  ManualClock clock(123456);
  TRandom r;
  std::set<uint32_t> seeds;
  for (int i = 0; i < 50; ++i) {
    r.Reseed(clock);
    seeds.insert(r.State());
  }
  // The clock never advances here, so all 50 states differing shows a reseed does not depend on
  // the time alone.
  EXPECT_EQ(seeds.size(), 50u);
  // Two monsters placed right after two reseeds in one tick do not share a spot.
  r.Reseed(clock);
  std::vector<int> a = Draw(r, 2, 800);
  r.Reseed(clock);
  EXPECT_NE(a, Draw(r, 2, 800));
}

TEST(Random, AnInjectedClockReplaysTheSameRun) {
  ManualClock c1(5000), c2(5000);
  TRandom a, b;
  std::vector<int> runA, runB;
  for (int step = 0; step < 10; ++step) {
    a.Reseed(c1);
    b.Reseed(c2);
    for (int v : Draw(a, 5, 1000)) runA.push_back(v);
    for (int v : Draw(b, 5, 1000)) runB.push_back(v);
    c1.Advance(36);
    c2.Advance(36);
  }
  EXPECT_EQ(runA, runB);
}

TEST(Random, NextStaysInRangeAndCoversIt) {
  TRandom r;
  r.Seed(42);
  std::vector<int> counts(10, 0);
  for (int i = 0; i < 10000; ++i) {
    int v = r.Next(10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    ++counts[v];
  }
  // 10000 draws over 10 values expect about 1000 each, within 150.
  for (int c : counts) EXPECT_NEAR(c, 1000, 150);
  // Sizes of zero or below give 0, as a size of 1 must.
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(-3), 0);
  EXPECT_EQ(r.Next(1), 0);
  for (int i = 0; i < 1000; ++i) {
    double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}

}  // namespace
}  // namespace vh

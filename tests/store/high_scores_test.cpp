#include "store/high_scores.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh {
namespace {

std::vector<std::int32_t> PointsOf(const THighScoreTable& table) {
  std::vector<std::int32_t> points;
  for (const TLocal_HighScores& row : table) points.push_back(row.Points);
  return points;
}

THighScoreTable TableWithPoints(const std::vector<std::int32_t>& points) {
  THighScoreTable table;
  for (int i = 0; i < HighScoreRowCount; ++i) table[i] = {"row" + std::to_string(i + 1), points[i]};
  return table;
}

TEST(HighScores, ResetGivesTheDefaultTable) {
  THighScoreTable table = TableWithPoints({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  ResetHighScores(table);
  EXPECT_EQ(PointsOf(table),
            (std::vector<std::int32_t>{3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200, 100}));
  for (const TLocal_HighScores& row : table) EXPECT_EQ(row.Name, "ANONYMOUS");
  EXPECT_EQ(table, DefaultHighScores());
}

struct TInsertion {
  const char* what;
  THighScoreTable before;
  std::string name;
  std::int32_t score;
  int row;  // 0: nothing entered
  std::vector<std::int32_t> points_after;
};

TEST(HighScores, InsertionTakesTheCountedRowAndMovesTheRestDown) {
  const THighScoreTable defaults = DefaultHighScores();
  // Out of order, as a hand-edited file may leave it. Counting rows 1-9 at or
  // below 1000 finds seven, so the result goes to row 3; searching from the
  // top for the first row at or below the score would have picked row 1.
  const THighScoreTable shuffled = TableWithPoints({500, 3000, 100, 2000, 50, 50, 50, 50, 50, 10});
  const TInsertion cases[] = {
      {"2700 takes row 2, the 2500 moves down, the last 100 drops out",
       defaults,
       "Zed",
       2700,
       2,
       {3000, 2700, 2500, 2000, 1500, 1000, 500, 400, 300, 200}},
      {"3000 equals row 1 and goes above it",
       defaults,
       "Zed",
       3000,
       1,
       {3000, 3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200}},
      {"150 reaches no row of 1-9 and replaces row 10",
       defaults,
       "Zed",
       150,
       10,
       {3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200, 150}},
      {"100 only equals the last row: nothing",
       defaults,
       "Zed",
       100,
       0,
       {3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200, 100}},
      {"empty name: nothing", defaults, "", 5000, 0, {3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200, 100}},
      {"out of order rows are counted, not searched",
       shuffled,
       "Zed",
       1000,
       3,
       {500, 3000, 1000, 100, 2000, 50, 50, 50, 50, 50}},
      {"negative scores compare as signed",
       TableWithPoints({0, 0, 0, 0, 0, 0, 0, 0, 0, -20}),
       "Zed",
       -10,
       10,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, -10}},
  };
  for (const TInsertion& c : cases) {
    SCOPED_TRACE(c.what);
    THighScoreTable table = c.before;
    EXPECT_EQ(InsertHighScore(table, c.name, c.score), c.row);
    EXPECT_EQ(PointsOf(table), c.points_after);
    if (c.row == 0) {
      EXPECT_EQ(table, c.before);
      continue;
    }
    // Rows above stay; the new row; every former row from the target on, one lower.
    for (int i = 0; i < c.row - 1; ++i) EXPECT_EQ(table[i], c.before[i]) << "row " << i + 1;
    EXPECT_EQ(table[c.row - 1], (TLocal_HighScores{c.name, c.score}));
    for (int i = c.row; i < HighScoreRowCount; ++i) EXPECT_EQ(table[i], c.before[i - 1]) << "row " << i + 1;
  }
}

TEST(HighScores, ThresholdTests) {
  const THighScoreTable defaults = DefaultHighScores();
  const THighScoreTable high = TableWithPoints({9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 5000});

  // The name box looks at the default table only: anything above 100.
  EXPECT_FALSE(ScoreOpensNameBox(100));
  EXPECT_TRUE(ScoreOpensNameBox(101));
  EXPECT_FALSE(ScoreOpensNameBox(-5));
  // ... even when the live table's last row is higher, and Enter then
  // enters nothing.
  THighScoreTable table = high;
  EXPECT_FALSE(ScoreBeatsLastRow(table, 101));
  EXPECT_EQ(InsertHighScore(table, "Zed", 101), 0);
  EXPECT_EQ(table, high);

  // Greater than the last row, strictly; less than the last row, strictly.
  struct {
    std::int32_t score;
    bool beats, below;
  } const rows[] = {{99, false, true}, {100, false, false}, {101, true, false}};
  for (const auto& r : rows) {
    EXPECT_EQ(ScoreBeatsLastRow(defaults, r.score), r.beats) << r.score;
    EXPECT_EQ(ScoreBelowLastRow(defaults, r.score), r.below) << r.score;
  }
}

}  // namespace
}  // namespace vh

#include "store/high_scores.h"

namespace vh {

const THighScoreTable& DefaultHighScores() {
  static const THighScoreTable table = [] {
    constexpr std::int32_t kPoints[HighScoreRowCount] = {3000, 2500, 2000, 1500, 1000,
                                                         500,  400,  300,  200,  100};
    THighScoreTable rows;
    for (int i = 0; i < HighScoreRowCount; ++i) rows[i] = {"ANONYMOUS", kPoints[i]};
    return rows;
  }();
  return table;
}

void ResetHighScores(THighScoreTable& table) { table = DefaultHighScores(); }

int HighScoreTargetRow(const THighScoreTable& table, std::int32_t score) {
  int reached = 0;
  for (int i = 0; i < HighScoreRowCount - 1; ++i)
    if (table[i].Points <= score) ++reached;
  return HighScoreRowCount - reached;
}

bool ScoreBeatsLastRow(const THighScoreTable& table, std::int32_t score) {
  return score > table[HighScoreRowCount - 1].Points;
}

bool ScoreBelowLastRow(const THighScoreTable& table, std::int32_t score) {
  return score < table[HighScoreRowCount - 1].Points;
}

bool ScoreOpensNameBox(std::int32_t score) {
  for (const TLocal_HighScores& row : DefaultHighScores())
    if (row.Points < score) return true;
  return false;
}

int InsertHighScore(THighScoreTable& table, const std::string& name, std::int32_t score) {
  if (name.empty() || !ScoreBeatsLastRow(table, score)) return 0;
  const int row = HighScoreTargetRow(table, score);
  // The entry that held the row moves down with every row below it and only the last row
  // drops out, so a good result never pushes a better one out of the table.
  for (int i = HighScoreRowCount - 1; i >= row; --i) table[i] = table[i - 1];
  table[row - 1] = {name, score};
  return row;
}

}  // namespace vh

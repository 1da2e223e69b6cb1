// The ten-row high-score table: its row type, the built-in default table, the
// reset, the insertion of a new result and the threshold tests the screens use.
//
// The table is a plain value owned by the main window; nothing here keeps
// state. Row 1 (index 0) is the top of the table, row 10 (index 9) the
// threshold for entering it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vh {

// One row: a name of any length (typed names are at most 10 letters and
// digits, but "Config.cfg" may hold any text) and a signed 32-bit score.
struct TLocal_HighScores {
  std::string Name;
  std::int32_t Points = 0;

  bool operator==(const TLocal_HighScores&) const = default;
};

inline constexpr int HighScoreRowCount = 10;

using THighScoreTable = std::array<TLocal_HighScores, HighScoreRowCount>;

// The built-in table: "ANONYMOUS" with 3000, 2500, 2000, 1500, 1000, 500,
// 400, 300, 200, 100. A function rather than a global object, so it can be
// used safely from other objects' constructors.
const THighScoreTable& DefaultHighScores();

// The table part of the reset: every row becomes the default row. (The
// game's reset also switches to the high-score screen; that is the caller's.)
void ResetHighScores(THighScoreTable& table);

// The row (1-10) a result of `score` would take: 10 minus the number of rows
// among rows 1-9 whose score is less than or equal to `score`. For a table in
// descending order this is the highest row the score reaches; a table read
// from a hand-edited file may be out of order and is counted just the same.
int HighScoreTargetRow(const THighScoreTable& table, std::int32_t score);

// True when `score` is greater than the last row's score (equal is not
// enough): the result qualifies for the table; the exit prompt's Yes goes to
// the game-over screen.
bool ScoreBeatsLastRow(const THighScoreTable& table, std::int32_t score);

// True when `score` is less than the last row's score: a click on the
// game-over screen goes back to the main menu.
bool ScoreBelowLastRow(const THighScoreTable& table, std::int32_t score);

// True when `score` is greater than some row of the default table (that is,
// greater than 100), whatever the live table holds: the game-over screen
// then opens the name box.
bool ScoreOpensNameBox(std::int32_t score);

// Enters a result: when `name` is not empty and ScoreBeatsLastRow, the row
// HighScoreTargetRow gets `name` and `score`; its former entry and every row
// below it move down one row and the last row drops out. Returns the row
// written (1-10), or 0 when nothing was entered. Sending the result and
// switching screens are the caller's.
int InsertHighScore(THighScoreTable& table, const std::string& name, std::int32_t score);

}  // namespace vh

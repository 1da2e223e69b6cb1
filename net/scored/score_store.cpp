/*
 * Turns spend results into reply text and reduces listed rows to bare results, both on top of the
 * store's virtual methods.
 */
#include "net/scored/score_store.h"

namespace vh {

const char* SpendResultName(TSpendResult result) {
  switch (result) {
    case TSpendResult::Stored: return "stored";
    case TSpendResult::Unknown: return "unknown one-time value";
    case TSpendResult::Used: return "one-time value already used";
    case TSpendResult::Expired: return "one-time value expired";
  }
  // Reached only by a value outside the four named results.
  return "?";
}

std::vector<TScoreRow> ScoreStore::ListTable(int type, int limit) {
  std::vector<TScoreRow> rows;
  // Passing false lists verified and unverified rows alike; each row's id and check are dropped.
  for (auto& listed : ListRows(type, limit, false)) rows.push_back(std::move(listed.Row));
  return rows;
}

}  // namespace vh

// Replays the fuzzer's corpus through the fuzzer's own rules, so that they
// are checked on every build and not only where clang and libFuzzer run.
#include <gtest/gtest.h>

#include "fuzz/store_checks.h"
#include "tests/support/fuzz_corpus.h"

namespace vh {
namespace {

TEST(StoreFuzzCorpus, EveryInputKeepsTheRules) {
  test::ReplayCorpus(VH_STORE_FUZZ_CORPUS, fuzz::BrokenStoreRule);
}

}  // namespace
}  // namespace vh

// Replays the loader fuzzers' corpora through their own rules, so that every input they kept
// is checked on every build and not only where clang and libFuzzer run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/media_checks.h"
#include "fuzz/net_checks.h"
#include "tests/support/fuzz_corpus.h"

namespace vh {
namespace {

struct Corpus {
  const char* folder;
  const char* (*rule)(std::string_view);
};

class LoaderFuzzCorpus : public ::testing::TestWithParam<Corpus> {};

TEST_P(LoaderFuzzCorpus, EveryInputKeepsTheRules) {
  test::ReplayCorpus(std::filesystem::path(VH_FUZZ_CORPORA) / GetParam().folder, GetParam().rule);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, LoaderFuzzCorpus,
                         ::testing::Values(Corpus{"picture_archive", fuzz::BrokenPictureArchiveRule},
                                           Corpus{"sound_archive", fuzz::BrokenSoundArchiveRule},
                                           Corpus{"wav", fuzz::BrokenWavRule},
                                           Corpus{"module", fuzz::BrokenModuleRule},
                                           Corpus{"online_settings", fuzz::BrokenOnlineSettingsRule},
                                           Corpus{"score_protocol", fuzz::BrokenScoreProtocolRule}),
                         [](const ::testing::TestParamInfo<Corpus>& info) {
                           return std::string(info.param.folder);
                         });

}  // namespace
}  // namespace vh

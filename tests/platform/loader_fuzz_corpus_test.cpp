// Replays the loader fuzzers' corpora through their own rules, so that every input they kept
// is checked on every build and not only where clang and libFuzzer run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/media_checks.h"
#include "fuzz/net_checks.h"

namespace vh {
namespace {

struct Corpus {
  const char* folder;
  const char* (*rule)(std::string_view);
};

class LoaderFuzzCorpus : public ::testing::TestWithParam<Corpus> {};

TEST_P(LoaderFuzzCorpus, EveryInputKeepsTheRules) {
  const std::filesystem::path corpus = std::filesystem::path(VH_FUZZ_CORPORA) / GetParam().folder;
  int inputs = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const char* broken = GetParam().rule(bytes.str());
    EXPECT_EQ(broken, nullptr) << entry.path() << ": " << (broken ? broken : "");
    ++inputs;
  }
  // An empty or moved corpus folder would make this pass without checking anything.
  EXPECT_GE(inputs, 2) << corpus;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, LoaderFuzzCorpus,
                         ::testing::Values(Corpus{"picture_archive", fuzz::BrokenPictureArchiveRule},
                                           Corpus{"sound_archive", fuzz::BrokenSoundArchiveRule},
                                           Corpus{"wav", fuzz::BrokenWavRule},
                                           Corpus{"module", fuzz::BrokenModuleRule},
                                           Corpus{"online_settings", fuzz::BrokenOnlineSettingsRule},
                                           Corpus{"score_protocol", fuzz::BrokenScoreProtocolRule}),
                         [](const ::testing::TestParamInfo<Corpus>& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace vh

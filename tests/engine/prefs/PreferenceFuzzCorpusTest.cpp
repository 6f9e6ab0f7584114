// Replays the preference-file fuzz corpora (tests/data/fuzz/prefs for the text reader, tests/data/fuzz/prefs_file
// for the file read at launch) through the fuzz targets' own checks, so every build exercises them without clang
// or libFuzzer.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/PreferenceFuzzBody.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path CorpusDir() { return fs::path(POPPET_TEST_DATA_DIR) / "fuzz" / "prefs"; }
fs::path FileCorpusDir() { return fs::path(POPPET_TEST_DATA_DIR) / "fuzz" / "prefs_file"; }

TEST(PreferenceFuzzCorpus, EverySeedKeepsTheRoundTripPromise)
{
    const std::vector<fuzz::CorpusSeed> seeds = fuzz::ReadCorpus(CorpusDir());
    ASSERT_GE(seeds.size(), 5u) << CorpusDir();
    for (const fuzz::CorpusSeed& seed : seeds) {
        const std::optional<std::string> broken = fuzz::CheckPreferenceText(fuzz::Bytes(seed.bytes), seed.bytes.size());
        EXPECT_FALSE(broken) << seed.file.filename() << ": " << broken.value_or("");
    }
}

TEST(PreferenceFuzzCorpus, EveryFileSeedIsKeptOrKeptAsideAndSurvivesARestart)
{
    const std::vector<fuzz::CorpusSeed> seeds = fuzz::ReadCorpus(FileCorpusDir());
    ASSERT_GE(seeds.size(), 5u) << FileCorpusDir();
    // Each unreadable seed logs that it was kept aside; the check, not the log, is what this test reads.
    Log::SetStderrEnabled(false);
    for (const fuzz::CorpusSeed& seed : seeds) {
        const std::optional<std::string> broken = fuzz::CheckPreferenceFile(fuzz::Bytes(seed.bytes), seed.bytes.size());
        EXPECT_FALSE(broken) << seed.file.filename() << ": " << broken.value_or("");
    }
    Log::SetStderrEnabled(true);
}

// The seeds the store wrote itself are its current format: they read, and write back byte for byte.
TEST(PreferenceFuzzCorpus, FilesTheStoreWroteAreWrittenBackByteForByte)
{
    const std::vector<fuzz::CorpusSeed> seeds = fuzz::ReadCorpus(CorpusDir());
    for (const char* name : {"first_launch.json", "played_with_save_document.json", "extreme_values.json"}) {
        auto seed = std::find_if(seeds.begin(), seeds.end(), [&](const auto& s) { return s.file.filename() == name; });
        ASSERT_NE(seed, seeds.end()) << name;
        PreferenceStore store{fs::path()};
        ASSERT_TRUE(store.Deserialize(seed->bytes)) << name;
        EXPECT_EQ(store.Serialize(), seed->bytes) << name;
    }
}

TEST(PreferenceFuzzCorpus, TornSeedsAreRefused)
{
    for (const fuzz::CorpusSeed& seed : fuzz::ReadCorpus(CorpusDir())) {
        if (seed.file.filename().string().rfind("torn_", 0) != 0) continue;
        PreferenceStore store{fs::path()};
        EXPECT_FALSE(store.Deserialize(seed.bytes)) << seed.file.filename();
    }
}

} // namespace
} // namespace engine

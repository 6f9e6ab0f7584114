// Replays the save-document fuzz corpus (tests/data/fuzz/save_document) through the fuzz target's own check,
// so every build exercises it without clang or libFuzzer.
#include "game/savedata/SaveDocument.h"

#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs stored save documents through SaveDocument and checks that reading and writing agree. The
// first test hands the raw bytes of each corpus file to CheckRoundTrip; the second reads two named
// documents and expects Write to return the same text.
fs::path CorpusDir() { return fs::path(POPPET_TEST_DATA_DIR) / "fuzz" / "save_document"; }

TEST(SaveDocumentCorpus, EverySeedKeepsTheRoundTripPromise)
{
    std::vector<fs::path> seeds;
    for (const auto& entry : fs::directory_iterator(CorpusDir()))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    // Directory iteration has no specified order, so sorting keeps the order of failures the same
    // on each machine.
    std::sort(seeds.begin(), seeds.end());
    // Without a minimum, an empty corpus folder would let the loop below pass without checking
    // anything.
    ASSERT_GE(seeds.size(), 5u) << CorpusDir();
    for (const fs::path& seed : seeds) {
        const std::optional<std::string> bytes = engine::ReadFileToString(seed);
        ASSERT_TRUE(bytes) << seed;
        // The result is empty when the promise holds and otherwise carries the reason, which is
        // why a value means failure.
        const std::optional<std::string> broken =
            SaveDocument::CheckRoundTrip(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
        EXPECT_FALSE(broken) << seed.filename() << ": " << broken.value_or("");
    }
}

TEST(SaveDocumentCorpus, WrittenDocumentsAreWrittenBackByteForByte)
{
    for (const char* name : {"first_launch.json", "two_dolls_placed.json"}) {
        const std::optional<std::string> text = engine::ReadFileToString(CorpusDir() / name);
        ASSERT_TRUE(text) << name;
        SaveDocument::ReadResult read = SaveDocument::Read(*text);
        ASSERT_TRUE(read.data) << name << ": " << read.error;
        EXPECT_TRUE(read.warnings.empty()) << name;
        // Compares text, not parsed values, so a change in key order, spacing or number format
        // fails here.
        EXPECT_EQ(SaveDocument::Write(*read.data), *text) << name;
    }
}

} // namespace
} // namespace game

// Replays the automation-script fuzz corpus (tests/data/fuzz/launch_script) through the fuzz target's own
// check, so every build exercises it without clang or libFuzzer.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/LaunchScriptFuzzBody.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path CorpusDir() { return fs::path(POPPET_TEST_DATA_DIR) / "fuzz" / "launch_script"; }

TEST(ScriptCorpus, EverySeedKeepsTheFuzzTargetsPromises)
{
    const std::vector<fuzz::CorpusSeed> seeds = fuzz::ReadCorpus(CorpusDir());
    ASSERT_GE(seeds.size(), 5u) << CorpusDir();
    for (const fuzz::CorpusSeed& seed : seeds) {
        const std::optional<std::string> broken = fuzz::CheckLaunchScript(fuzz::Bytes(seed.bytes), seed.bytes.size());
        EXPECT_FALSE(broken) << seed.file.filename() << ": " << broken.value_or("");
    }
}

TEST(ScriptCorpus, TheRealisticSeedRunsWithoutErrors)
{
    std::ifstream in(CorpusDir() / "dress_a_doll.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const ParsedScript parsed = ParseScript(text);
    EXPECT_TRUE(parsed.errors.empty()) << (parsed.errors.empty() ? "" : parsed.errors.front());
    EXPECT_GE(parsed.commands.size(), 10u);
}

} // namespace
} // namespace engine

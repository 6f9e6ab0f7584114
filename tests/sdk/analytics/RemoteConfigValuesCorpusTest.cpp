// Replays the remote-config values fuzz corpus (tests/data/ads/fuzz_remote_config_values) through the fuzz
// target's own check, so every build exercises it without clang or libFuzzer.
#include "RemoteConfigValuesFuzzBody.h"

#include "fuzz/FuzzCorpus.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

TEST(RemoteConfigValuesCorpus, EverySeedKeepsTheFuzzTargetsPromises)
{
    const auto seeds = engine::fuzz::ReadCorpus(std::filesystem::path(POPPET_TEST_DATA_DIR) / "ads" / "fuzz_remote_config_values");
    ASSERT_GE(seeds.size(), 6u);
    for (const auto& seed : seeds) {
        const auto broken = fuzz::CheckRemoteConfigValues(engine::fuzz::Bytes(seed.bytes), seed.bytes.size());
        EXPECT_FALSE(broken) << seed.file.filename() << ": " << broken.value_or("");
    }
}

} // namespace
} // namespace sdk

// Replays the ads-placement configuration fuzz corpus (tests/data/fuzz/ads_placement_config) through the fuzz
// target's own check, so every build exercises it without clang or libFuzzer.
#include "fuzz/AdsPlacementConfigFuzzBody.h"
#include "fuzz/FuzzCorpus.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

TEST(AdsPlacementConfigCorpus, EverySeedKeepsTheFuzzTargetsPromises)
{
    const auto seeds = engine::fuzz::ReadCorpus(std::filesystem::path(POPPET_TEST_DATA_DIR) / "fuzz" / "ads_placement_config");
    ASSERT_GE(seeds.size(), 5u);
    for (const auto& seed : seeds) {
        const auto broken =
            Quorvane::AdsMediation::fuzz::CheckAdsPlacementConfig(engine::fuzz::Bytes(seed.bytes), seed.bytes.size());
        EXPECT_FALSE(broken) << seed.file.filename() << ": " << broken.value_or("");
    }
}

} // namespace
} // namespace ads_test

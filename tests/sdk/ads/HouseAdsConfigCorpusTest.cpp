// Replays the house-ads settings fuzz corpus (tests/data/fuzz/ads_config) through the fuzz target's own check,
// so every build exercises it without clang or libFuzzer.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/HouseAdsConfigFuzzBody.h"

#include <gtest/gtest.h>

namespace sdk::ads {
namespace {

TEST(HouseAdsConfigCorpus, EverySeedKeepsTheFuzzTargetsPromises)
{
    const auto seeds = engine::fuzz::ReadCorpus(std::filesystem::path(POPPET_TEST_DATA_DIR) / "fuzz" / "ads_config");
    ASSERT_GE(seeds.size(), 5u);
    for (const auto& seed : seeds) {
        const auto broken = fuzz::CheckHouseAdsConfig(engine::fuzz::Bytes(seed.bytes), seed.bytes.size());
        EXPECT_FALSE(broken) << seed.file.filename() << ": " << broken.value_or("");
    }
}

} // namespace
} // namespace sdk::ads

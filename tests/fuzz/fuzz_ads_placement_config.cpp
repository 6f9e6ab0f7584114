// libFuzzer target for the remote ads-placement configuration (the "ads_placement_config_2" value,
// RemoteConfigAdsPlacementData::ParseConfig): no crash, hang or sanitizer report on any bytes, and the promises
// of CheckAdsPlacementConfig hold. Seeds: tests/data/fuzz/ads_placement_config/.
#include "fuzz/AdsPlacementConfigFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<std::string> broken = Quorvane::AdsMediation::fuzz::CheckAdsPlacementConfig(data, size)) {
        std::fprintf(stderr, "ads placement configuration: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}

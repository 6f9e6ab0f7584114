// libFuzzer target for the house-ads settings file (--ads-config, HouseAdsConfig::ParseJson): no crash, hang or
// sanitizer report on any bytes, and the promises of CheckHouseAdsConfig hold. Seeds: tests/data/fuzz/ads_config/.
#include "fuzz/HouseAdsConfigFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<std::string> broken = sdk::ads::fuzz::CheckHouseAdsConfig(data, size)) {
        std::fprintf(stderr, "house ads settings: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}

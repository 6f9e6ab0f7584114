#pragma once
// What the house-ads settings (--ads-config) fuzz target checks. The corpus replay belongs with the ads
// stand-in's tests (tests/sdk/ads), which can call this header as it is.
#include "sdk/ads/HouseAdsConfig.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::ads::fuzz {

inline nlohmann::json FormatJson(const HouseAdsConfig::Format& f)
{
    return {{"latency", f.latency}, {"outcome", ToString(f.outcome)}, {"errorText", f.errorText},
            {"failureRate", f.failureRate}, {"seed", f.seed}};
}

/// The settings written back with every member.
inline std::string ConfigText(const HouseAdsConfig& c)
{
    const nlohmann::json doc = {{"banner", FormatJson(c.banner)},
                                {"interstitial", FormatJson(c.interstitial)},
                                {"rewarded", FormatJson(c.rewarded)},
                                {"rewardedInterstitial", FormatJson(c.rewardedInterstitial)},
                                {"videoLength", c.videoLength},
                                {"closeDelay", c.closeDelay},
                                {"bannerRefresh", c.bannerRefresh}};
    // Texts come from the parser, so they are valid UTF-8; `replace` only keeps a broken promise from throwing.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

inline bool SameFormat(const HouseAdsConfig::Format& a, const HouseAdsConfig::Format& b)
{
    return a.latency == b.latency && a.outcome == b.outcome && a.errorText == b.errorText &&
           a.failureRate == b.failureRate && a.seed == b.seed;
}

inline bool SameConfig(const HouseAdsConfig& a, const HouseAdsConfig& b)
{
    return SameFormat(a.banner, b.banner) && SameFormat(a.interstitial, b.interstitial) &&
           SameFormat(a.rewarded, b.rewarded) && SameFormat(a.rewardedInterstitial, b.rewardedInterstitial) &&
           a.videoLength == b.videoLength && a.closeDelay == b.closeDelay && a.bannerRefresh == b.bannerRefresh;
}

inline bool InSeconds(double v) { return std::isfinite(v) && v >= 0.0 && v <= 86400.0; }

/// Reads any bytes as an ads settings file (HouseAdsConfig::ParseJson): a refused file says why; accepted
/// settings hold only times of 0 to 86400 seconds, failure rates of 0 to 1 and named outcomes, and written
/// back with every member read again to the same settings. Returns the first broken promise, or nothing.
inline std::optional<std::string> CheckHouseAdsConfig(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    const std::optional<HouseAdsConfig> config = HouseAdsConfig::ParseJson(text, error);
    if (!config) {
        if (error.empty()) return std::string("refused settings gave no reason");
        return std::nullopt;
    }
    for (const HouseAdsConfig::Format* f :
         {&config->banner, &config->interstitial, &config->rewarded, &config->rewardedInterstitial}) {
        if (!InSeconds(f->latency)) return std::string("a latency is out of range");
        if (!(f->failureRate >= 0.0 && f->failureRate <= 1.0)) return std::string("a failure rate is out of range");
        if (std::string_view(ToString(f->outcome)) == "?") return std::string("an outcome has no name");
    }
    if (!InSeconds(config->videoLength) || !InSeconds(config->closeDelay) || !InSeconds(config->bannerRefresh))
        return std::string("a time is out of range");

    const std::string written = ConfigText(*config);
    std::string againError;
    const std::optional<HouseAdsConfig> again = HouseAdsConfig::ParseJson(written, againError);
    if (!again) return "the settings written back are refused (" + againError + "):\n" + written;
    if (!SameConfig(*again, *config)) return "the settings written back read as other settings:\n" + written;
    return std::nullopt;
}

} // namespace sdk::ads::fuzz

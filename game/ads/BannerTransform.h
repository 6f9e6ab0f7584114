#pragma once
#include "game/ads/AdPosition.h"

#include <optional>

namespace Quorvane::AdsMediation {

/// How a banner request places its banner: its position (default Bottom). A request without a record
/// (std::nullopt) uses defaultValue().
class BannerTransform {
public:
    BannerTransform() = default;
    explicit BannerTransform(AdPosition position) : adPosition(position) {}

    AdPosition adPosition = AdPosition::Bottom;

    /// The shared record with position Bottom.
    static const BannerTransform& defaultValue()
    {
        static const BannerTransform value;
        return value;
    }
    /// The record, or defaultValue() when missing.
    static const BannerTransform& OrDefault(const std::optional<BannerTransform>& t) { return t ? *t : defaultValue(); }
};

} // namespace Quorvane::AdsMediation

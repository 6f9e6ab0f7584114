#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace Quorvane::AdsMediation {

/// A placement number (AdPlacement::Type). Converts from and to int32_t freely.
struct AdPlacementType {
    int32_t _Value = 0;
    constexpr AdPlacementType() = default;
    constexpr AdPlacementType(int32_t value) : _Value(value) {}
    constexpr operator int32_t() const { return _Value; }
    /// The decimal number.
    std::string ToString() const { return std::to_string(_Value); }
};

/// Where in the game an ad is shown. Any 32-bit integer is a placement; the game's own are the constants
/// below. A placement's text is its number in decimal ("3"): log lines, the "AdsError_" analytics events and
/// the keys of the remote per-placement settings use it.
class AdPlacement {
public:
    using Type = AdPlacementType;

    /// Banner at the top of the showroom and of the dress room.
    static constexpr Type Banner{1};
    /// Preloaded at start-up; shown when leaving the dress room with the back key.
    static constexpr Type Interstitial{2};
    /// Rewarded video that unlocks one item from the inventory panel.
    static constexpr Type Reward{3};
    /// Shown at the end of the start-up splash.
    static constexpr Type Inter_Splash{4};
    /// Shown after a dress-room picture is taken.
    static constexpr Type ClickButtonSave_Interstitial{5};
    /// Rewarded video that unlocks a collection in the collection shop.
    static constexpr Type Shop_Watchvideo_Unlockitem{6};

private:
    AdPlacement() = delete;
};

} // namespace Quorvane::AdsMediation

/// Log lines format a placement as its number.
template <> struct fmt::formatter<Quorvane::AdsMediation::AdPlacementType> : fmt::formatter<int32_t> {
    template <class Context>
    auto format(Quorvane::AdsMediation::AdPlacement::Type placement, Context& ctx) const
    {
        return fmt::formatter<int32_t>::format(placement._Value, ctx);
    }
};

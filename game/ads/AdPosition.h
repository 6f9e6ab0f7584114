#pragma once
#include <cstdint>

namespace Quorvane::AdsMediation {

/// Where a banner stands. The numbers from Top to Center are the ads SDK's own; Unset (which the game does
/// not use) places a banner like Bottom.
enum class AdPosition : int32_t {
    Unset = -1,
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

} // namespace Quorvane::AdsMediation

#pragma once
#include <cstdint>

namespace sdk::ads {

/// Where the SDK places a banner view on the screen. Numbers as the phone SDK's.
enum class AdPosition : int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

/// "Top", "Bottom", ...; "Unknown" for any other value.
const char* ToString(AdPosition position);

} // namespace sdk::ads

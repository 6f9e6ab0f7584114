#pragma once

namespace engine {

/// Padding inside a layout group's rectangle, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    /// Padding along an axis (0 horizontal, 1 vertical).
    constexpr float along(int axis) const { return axis == 0 ? horizontal() : vertical(); }
    constexpr bool operator==(const RectOffset&) const = default;
};

} // namespace engine

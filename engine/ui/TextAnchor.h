#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Where content sits inside a rectangle: text in its label, children in a layout group.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// Horizontal fraction (0 left, 0.5 centre, 1 right) and vertical fraction from the TOP (0 upper, 0.5
/// middle, 1 lower) of an anchor.
constexpr Vec2 AnchorFractions(TextAnchor a)
{
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

} // namespace engine

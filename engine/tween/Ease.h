#pragma once
#include <string_view>

namespace engine::tween {

/// Robert Penner's easing curves, in, out and in-out of each family. The tweens of this library default to
/// OutQuad. Values are stable: scenes may store them as integers.
enum class Ease {
    Linear = 0,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

/// Number of curves in the enumeration (Linear .. InOutBounce).
inline constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

/// Eased progress for a normalised time t (clamped to 0..1). Every curve maps 0 to 0 and 1 to 1 exactly;
/// Back and Elastic overshoot in between. Pure and cheap (a few flops, one pow or sin at most).
float Evaluate(Ease ease, float t);

/// The curve's name as written here ("OutQuad"), for logs and tests.
std::string_view EaseName(Ease ease);

} // namespace engine::tween

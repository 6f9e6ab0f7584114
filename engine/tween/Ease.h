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
    Spring,   ///< rushes past the end and settles back onto it
};

/// Number of curves in the enumeration (Linear .. Spring).
inline constexpr int EASE_COUNT = static_cast<int>(Ease::Spring) + 1;

/// How the curves treat their ends, for callers that must reproduce curves tuned another way (the screen
/// flow's transitions). The defaults are this library's tweens.
struct EaseForm {
    /// Off: t is used as given and the curves run on past 0 and 1 (Linear and Spring still stop at their
    /// ends; the circular curves have no value there: NaN).
    bool clamp = true;
    /// Off: the exponential curves are their closed forms without end guards, 1/1024 short of each end
    /// (in-out: 1/2048). The other curves land on 0 and 1 exactly either way.
    bool exactExpoEnds = true;
    /// The in-out elastic curve's period, as a share of the unit duration (the in and out curves: 0.3).
    float inOutElasticPeriod = 0.45f;
};

/// Eased progress for a normalised time t (clamped to 0..1). Every curve maps 0 to 0 and 1 to 1 exactly;
/// Back, Elastic and Spring overshoot in between. Pure and cheap (a few flops, two pow or sin at most).
float Evaluate(Ease ease, float t);
/// The same curves in another form (see EaseForm).
float Evaluate(Ease ease, float t, const EaseForm& form);

/// The curve's name as written here ("OutQuad"), for logs and tests.
std::string_view EaseName(Ease ease);

} // namespace engine::tween

/*
 * Maps a progress value t to an eased value for a chosen curve. Evaluate first applies the
 * clamping and the exact end values that the EaseForm asks for, then picks the formula, using the
 * helpers above it for shapes shared by several curves. Curves run from 0 to 1, but the Back and
 * Elastic ones leave that range on the way. EaseName gives the text name of a curve by its
 * position in a table. Nothing here keeps state, so results depend on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {
constexpr float PI = 3.14159265358979323846f;
constexpr float BACK = 1.70158f;            // overshoot of the Back curves (about 10 %)
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float ELASTIC = 2.0f * PI / 3.0f;  // period 0.3 of the unit duration

// Four arcs of the same parabola, each shifted so its low point falls at 0, 0.75, 0.9375 and
// 0.984375, and meeting at 1. For t = 0.5 the second arc applies: t becomes about -0.0455, and the
// result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t)
{
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float OutPow(float t, int p) { return 1.0f - std::pow(1.0f - t, static_cast<float>(p)); }
// The factor 2^(p-1) makes the halves meet at 0.5: for p = 3 and t = 0.5, 4 * 0.125 = 0.5. At t =
// 0.75 the second half gives 1 - 0.125 * 0.5 = 0.9375.
float InOutPow(float t, int p)
{
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(p)) * 0.5f;
}

// Rescales t to u in -1..1, with the swing growing up to the middle and dying away after it. At u
// = 0 the sine is -1 whatever the period, so the curve passes through 0.5. The period is a divisor
// and must not be zero.
float InOutElastic(float t, float period)
{
    const float u = 2.0f * t - 1.0f;
    const float swing = std::sin((u - period * 0.25f) * (2.0f * PI / period));
    return u < 0.0f ? -0.5f * std::pow(2.0f, 10.0f * u) * swing : 0.5f * std::pow(2.0f, -10.0f * u) * swing + 1.0f;
}

// Needs t no greater than 1: the power 2.2 of a negative base is NaN. Evaluate therefore clamps t
// for this curve even when the form does not ask for it.
float Spring(float t)
{
    return (std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
}

bool IsExpo(Ease ease) { return ease == Ease::InExpo || ease == Ease::OutExpo || ease == Ease::InOutExpo; }
} // namespace

float Evaluate(Ease ease, float t) { return Evaluate(ease, t, EaseForm{}); }

float Evaluate(Ease ease, float t, const EaseForm& form)
{
    if (form.clamp || ease == Ease::Linear || ease == Ease::Spring) t = std::clamp(t, 0.0f, 1.0f);
    // The Expo formulas do not quite reach their ends: InExpo at t = 0 gives 2^-10, about 0.00098,
    // and OutExpo at 1 gives about 0.99902. The form chooses between those raw values and exact 0
    // and 1; the other curves get exact ends regardless, free of rounding.
    if (form.exactExpoEnds || !IsExpo(ease)) {
        if (t == 0.0f) return 0.0f;
        if (t == 1.0f) return 1.0f;
    }
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * PI * 0.5f);
    case Ease::OutSine: return std::sin(t * PI * 0.5f);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
    case Ease::InElastic:
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ELASTIC);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ELASTIC) + 1.0f;
    case Ease::InOutElastic: return InOutElastic(t, form.inOutElasticPeriod);
    case Ease::InBack: return (BACK + 1.0f) * t * t * t - BACK * t * t;
    // Works from the end backwards, with u running from -1 to 0. At t = 0.5, u = -0.5 and the
    // result is about 1.088, already past the target before it settles on 1.
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
    }
    // The larger overshoot constant cancels out at the middle, so both halves give 0.5 there for
    // whatever `c` is.
    case Ease::InOutBack: {
        const float c = BACK_IN_OUT;
        if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) * 0.5f;
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
    }
    // OutBounce run backwards and turned upside down. InOutBounce below squeezes this form into
    // the first half and the plain one into the second, joining at 0.5.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::Spring: return Spring(t);
    }
    return t;   // an out-of-range value read from data: linear
}

std::string_view EaseName(Ease ease)
{
    // Indexed by the enum's numeric value, so the order here must follow the declaration of Ease.
    // A surplus name fails to compile, but a missing one would leave an empty entry at the end.
    static constexpr std::string_view NAMES[EASE_COUNT] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InElastic", "OutElastic", "InOutElastic",
        "InBack", "OutBack", "InOutBack",
        "InBounce", "OutBounce", "InOutBounce",
        "Spring",
    };
    const int i = static_cast<int>(ease);
    // Values outside the table are named "Linear", in line with Evaluate, which returns t for a
    // value its switch does not handle.
    return i >= 0 && i < EASE_COUNT ? NAMES[i] : std::string_view("Linear");
}

} // namespace engine::tween

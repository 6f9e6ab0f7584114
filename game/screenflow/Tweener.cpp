/*
 * Turns real time into progress and supplies the curves that shape it. Play records the start
 * time, and each OnUpdate calls UpdateProgress, which measures the time since then, hands a linear
 * progress to ApplyProgress and stops the tween at the end. The base class applies no curve: a
 * subclass picks one, for example through GetEasingFunction, and calls it with the progress. The
 * curves are stateless, so tweens can share them freely.
 */
#include "game/screenflow/Tweener.h"

#include "engine/core/App.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kiln::View {

namespace {

constexpr float PI = 3.14159265358979323846f;
// With this value the back curves overshoot by about 10 percent of the change.
constexpr float BACK_OVERSHOOT = 1.70158f;
// Each half of easeInOutBack covers half the change, so the larger factor, about 2.595, keeps its
// overshoot near 10 percent of the whole.
constexpr float BACK_IN_OUT_FACTOR = 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;   // of the unit duration
constexpr double END_TOLERANCE = 1e-6;   // seconds

double RealNow()
{
    return engine::App::Current().time().realtimeSinceStartup();
}

// Indexed by EaseType's value: keep in the enumeration's order.
constexpr std::array<EasingFunction, EASE_TYPE_COUNT> CURVES = {
    &Tweener::easeInQuad,    &Tweener::easeOutQuad,    &Tweener::easeInOutQuad,
    &Tweener::easeInCubic,   &Tweener::easeOutCubic,   &Tweener::easeInOutCubic,
    &Tweener::easeInQuart,   &Tweener::easeOutQuart,   &Tweener::easeInOutQuart,
    &Tweener::easeInQuint,   &Tweener::easeOutQuint,   &Tweener::easeInOutQuint,
    &Tweener::easeInSine,    &Tweener::easeOutSine,    &Tweener::easeInOutSine,
    &Tweener::easeInExpo,    &Tweener::easeOutExpo,    &Tweener::easeInOutExpo,
    &Tweener::easeInCirc,    &Tweener::easeOutCirc,    &Tweener::easeInOutCirc,
    &Tweener::linear,        &Tweener::spring,
    &Tweener::easeInBounce,  &Tweener::easeOutBounce,  &Tweener::easeInOutBounce,
    &Tweener::easeInBack,    &Tweener::easeOutBack,    &Tweener::easeInOutBack,
    &Tweener::easeInElastic, &Tweener::easeOutElastic, &Tweener::easeInOutElastic,
};

} // namespace

void Tweener::Play()
{
    m_IsPlaying = true;
    // No progress is applied here, so the target keeps its present look until the next update.
    m_StartTime = RealNow();
}

void Tweener::Stop(bool callback)
{
    // The flag is cleared before the callback so that OnEndAnimation may call Play() again; in the
    // reverse order that new run would be cancelled.
    m_IsPlaying = false;
    if (callback) OnEndAnimation();
}

void Tweener::UpdateProgress()
{
    if (!m_IsPlaying) return;
    // This branch also keeps a zero duration away from the division below.
    if (m_AnimationDuration <= 0.0f) {
        // A zero-length tween has nothing to interpolate: land on the end at once.
        ApplyProgress(1.0f);
        Stop(true);
        return;
    }
    // A late frame is cut to the duration: 0.5 s into a 0.3 s tween counts as 0.3 s.
    const double elapsed = std::min(RealNow() - m_StartTime, static_cast<double>(m_AnimationDuration));
    // A microsecond of slack: frame deltas summed in double land a hair short of a float duration, which
    // would cost a whole extra frame stuck at a progress that rounds to 1.
    const bool ended = elapsed + END_TOLERANCE >= m_AnimationDuration;
    // At 0.1 s into a 0.4 s tween the progress is 0.25.
    ApplyProgress(ended ? 1.0f : static_cast<float>(elapsed / m_AnimationDuration));
    if (ended) Stop(true);
}

void Tweener::OnUpdate()
{
    UpdateProgress();
}

EasingFunction Tweener::GetEasingFunction(EaseType easeType)
{
    const int index = static_cast<int>(easeType);
    // The check keeps the table read below within bounds.
    if (index < 0 || index >= EASE_TYPE_COUNT) return &Tweener::linear;
    return CURVES[static_cast<size_t>(index)];
}

float Tweener::linear(float start, float end, float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    return start + (end - start) * value;
}

// Goes through 0/360 when the plain difference is over half a turn. From 350 to 10 it adds 20
// degrees and ends at 370; from 10 to 350 it subtracts 20 and ends at -10. The result is not
// wrapped back into 0..360.
float Tweener::clerp(float start, float end, float value)
{
    constexpr float MIN = 0.0f;
    constexpr float MAX = 360.0f;
    constexpr float HALF = (MAX - MIN) * 0.5f;
    if (end - start < -HALF) return start + ((MAX - start) + end) * value;
    if (end - start > HALF) return start - ((MAX - end) + start) * value;
    return start + (end - start) * value;
}

float Tweener::spring(float start, float end, float value)
{
    // Without the clamp a value above 1 would give std::pow a negative base with a fractional
    // exponent, which yields NaN.
    const float v = std::clamp(value, 0.0f, 1.0f);
    const float shaped =
        (std::sin(v * PI * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * shaped;
}

float Tweener::easeInQuad(float start, float end, float value)
{
    return (end - start) * value * value + start;
}

// Halfway in time it has covered 0.75 of the change.
float Tweener::easeOutQuad(float start, float end, float value)
{
    return -(end - start) * value * (value - 2.0f) + start;
}

float Tweener::easeInOutQuad(float start, float end, float value)
{
    const float change = end - start;
    // Doubling the value gives each half of the curve its own 0..1 run over half the change: 0.25
    // gives 0.125 of the change and 0.75 gives 0.875.
    value /= 0.5f;
    if (value < 1.0f) return change / 2.0f * value * value + start;
    value -= 1.0f;
    return -change / 2.0f * (value * (value - 2.0f) - 1.0f) + start;
}

float Tweener::easeInCubic(float start, float end, float value)
{
    return (end - start) * value * value * value + start;
}

float Tweener::easeOutCubic(float start, float end, float value)
{
    // Shifting to -1..0 makes the cube run from -1 to 0, and the + 1 lifts it to 0..1: a value of
    // 0.5 gives 0.875.
    value -= 1.0f;
    return (end - start) * (value * value * value + 1.0f) + start;
}

float Tweener::easeInOutCubic(float start, float end, float value)
{
    const float change = end - start;
    value /= 0.5f;
    if (value < 1.0f) return change / 2.0f * value * value * value + start;
    // The second half now runs from -1 to 0, so both halves meet at half the change.
    value -= 2.0f;
    return change / 2.0f * (value * value * value + 2.0f) + start;
}

float Tweener::easeInQuart(float start, float end, float value)
{
    return (end - start) * value * value * value * value + start;
}

float Tweener::easeOutQuart(float start, float end, float value)
{
    value -= 1.0f;
    // An even power loses the sign of the shifted value, hence the leading minus and the - 1,
    // where the cubic and quintic forms add 1. A value of 0.5 gives 0.9375.
    return -(end - start) * (value * value * value * value - 1.0f) + start;
}

float Tweener::easeInOutQuart(float start, float end, float value)
{
    const float change = end - start;
    value /= 0.5f;
    if (value < 1.0f) return change / 2.0f * value * value * value * value + start;
    value -= 2.0f;
    return -change / 2.0f * (value * value * value * value - 2.0f) + start;
}

float Tweener::easeInQuint(float start, float end, float value)
{
    return (end - start) * value * value * value * value * value + start;
}

float Tweener::easeOutQuint(float start, float end, float value)
{
    value -= 1.0f;
    // The odd power keeps the sign, so no outer minus is needed; 0.5 gives 0.96875.
    return (end - start) * (value * value * value * value * value + 1.0f) + start;
}

float Tweener::easeInOutQuint(float start, float end, float value)
{
    const float change = end - start;
    value /= 0.5f;
    if (value < 1.0f) return change / 2.0f * value * value * value * value * value + start;
    value -= 2.0f;
    return change / 2.0f * (value * value * value * value * value + 2.0f) + start;
}

float Tweener::easeInSine(float start, float end, float value)
{
    const float change = end - start;
    // The cosine falls from 1 to 0 over a quarter turn, so the result rises from start to end; 0.5
    // gives about 0.293 of the change.
    return -change * std::cos(value * (PI / 2.0f)) + change + start;
}

float Tweener::easeOutSine(float start, float end, float value)
{
    return (end - start) * std::sin(value * (PI / 2.0f)) + start;
}

float Tweener::easeInOutSine(float start, float end, float value)
{
    // Half a cosine turn, from 1 to -1, gives a slow start and a slow end in one formula.
    return -(end - start) / 2.0f * (std::cos(PI * value) - 1.0f) + start;
}

float Tweener::easeInExpo(float start, float end, float value)
{
    // Each 0.1 of value doubles the distance from start; 0.5 gives 1/32 of the change.
    return (end - start) * std::pow(2.0f, 10.0f * (value - 1.0f)) + start;
}

float Tweener::easeOutExpo(float start, float end, float value)
{
    return (end - start) * (1.0f - std::pow(2.0f, -10.0f * value)) + start;
}

float Tweener::easeInOutExpo(float start, float end, float value)
{
    const float change = end - start;
    const float u = value * 2.0f;
    if (u < 1.0f) return change / 2.0f * std::pow(2.0f, 10.0f * (u - 1.0f)) + start;
    // At u = 1 both branches give half the change, so the curve has no jump.
    return change / 2.0f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f))) + start;
}

float Tweener::easeInCirc(float start, float end, float value)
{
    // A value beyond 1 makes the root's argument negative and the result NaN. Within range, 0.6
    // gives 1 - 0.8 = 0.2 of the change.
    return -(end - start) * (std::sqrt(1.0f - value * value) - 1.0f) + start;
}

float Tweener::easeOutCirc(float start, float end, float value)
{
    value -= 1.0f;
    return (end - start) * std::sqrt(1.0f - value * value) + start;
}

float Tweener::easeInOutCirc(float start, float end, float value)
{
    const float change = end - start;
    value /= 0.5f;
    if (value < 1.0f) return -change / 2.0f * (std::sqrt(1.0f - value * value) - 1.0f) + start;
    // The shift maps 1..2 to -1..0, which keeps the root's argument in 0..1.
    value -= 2.0f;
    return change / 2.0f * (std::sqrt(1.0f - value * value) + 1.0f) + start;
}

float Tweener::easeOutBounce(float start, float end, float value)
{
    const float change = end - start;
    // Four parabolas share the factor 7.5625 = 2.75 * 2.75, so this first one reaches the end at
    // value 1 / 2.75. The later ones dip to 0.75, 0.9375 and 0.984375 of the change and return to
    // the end each time.
    if (value < 1.0f / 2.75f) return change * (7.5625f * value * value) + start;
    if (value < 2.0f / 2.75f) {
        value -= 1.5f / 2.75f;
        return change * (7.5625f * value * value + 0.75f) + start;
    }
    if (value < 2.5f / 2.75f) {
        value -= 2.25f / 2.75f;
        return change * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= 2.625f / 2.75f;
    return change * (7.5625f * value * value + 0.984375f) + start;
}

float Tweener::easeInBounce(float start, float end, float value)
{
    const float change = end - start;
    // This is easeOutBounce run backwards and upside down. It is called with start 0 so that the
    // real start is added only once.
    return change - easeOutBounce(0.0f, change, 1.0f - value) + start;
}

float Tweener::easeInOutBounce(float start, float end, float value)
{
    const float change = end - start;
    // The first half plays the in-bounce at double speed and half height: 0.25 gives 0.5 *
    // 0.234375 of the change.
    if (value < 0.5f) return easeInBounce(0.0f, change, value * 2.0f) * 0.5f + start;
    return easeOutBounce(0.0f, change, value * 2.0f - 1.0f) * 0.5f + change * 0.5f + start;
}

float Tweener::easeInBack(float start, float end, float value)
{
    const float s = BACK_OVERSHOOT;
    // The bracket is negative for small values, so the curve first moves away from end: 0.5 gives
    // about -0.088 of the change. The caller must accept results outside start..end.
    return (end - start) * value * value * ((s + 1.0f) * value - s) + start;
}

float Tweener::easeOutBack(float start, float end, float value)
{
    const float s = BACK_OVERSHOOT;
    value -= 1.0f;
    // Passes end before settling on it: 0.5 gives about 1.088 of the change.
    return (end - start) * (value * value * ((s + 1.0f) * value + s) + 1.0f) + start;
}

float Tweener::easeInOutBack(float start, float end, float value)
{
    const float change = end - start;
    const float s = BACK_OVERSHOOT * BACK_IN_OUT_FACTOR;
    value /= 0.5f;
    if (value < 1.0f) return change / 2.0f * (value * value * ((s + 1.0f) * value - s)) + start;
    value -= 2.0f;
    return change / 2.0f * (value * value * ((s + 1.0f) * value + s) + 2.0f) + start;
}

float Tweener::easeInElastic(float start, float end, float value)
{
    const float change = end - start;
    // The guards match exact values only; without them the decaying wave would leave a small
    // offset at 0.
    if (value == 0.0f) return start;
    if (value == 1.0f) return end;
    const float p = ELASTIC_PERIOD;
    // A quarter-period shift puts the sine at -1 when t is 0, so the wave arrives at the full
    // change.
    const float s = p / 4.0f;
    const float t = value - 1.0f;
    return -(change * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * PI) / p)) + start;
}

float Tweener::easeOutElastic(float start, float end, float value)
{
    const float change = end - start;
    if (value == 0.0f) return start;
    if (value == 1.0f) return end;
    const float p = ELASTIC_PERIOD;
    const float s = p / 4.0f;
    // The power halves the swing with each 0.1 of value; results go past end on the way.
    return change * std::pow(2.0f, -10.0f * value) * std::sin((value - s) * (2.0f * PI) / p) + change + start;
}

float Tweener::easeInOutElastic(float start, float end, float value)
{
    const float change = end - start;
    if (value == 0.0f) return start;
    float u = value * 2.0f;
    if (u == 2.0f) return end;
    const float p = ELASTIC_PERIOD;
    const float s = p / 4.0f;
    u -= 1.0f;
    if (u < 0.0f) return -0.5f * (change * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * PI) / p)) + start;
    // At u = 0 this gives change - 0.5 * change, the same midpoint that the first branch
    // approaches.
    return change * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * PI) / p) * 0.5f + change + start;
}

float Tweener::punch(float amplitude, float value)
{
    // At 1 the formula would leave a small remainder, so the guard brings the shake back to rest
    // exactly.
    if (value == 0.0f || value == 1.0f) return 0.0f;
    const float period = 0.3f;
    // The result is an offset for the caller to add to a rest value. The first peak lies near
    // value 0.075, a quarter period, at about 0.59 of the amplitude.
    return amplitude * std::pow(2.0f, -10.0f * value) * std::sin(value * (2.0f * PI) / period);
}

} // namespace Kiln::View

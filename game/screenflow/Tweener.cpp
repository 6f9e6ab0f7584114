/*
 * Runs a tween from the real-time clock: Play() marks the start, and OnUpdate() passes each frame
 * to UpdateProgress(), which turns the elapsed seconds into a fraction for ApplyProgress() and
 * finishes through Stop(true). m_IsPlaying is the shared switch, gating both the updates and the
 * request for another frame. The fraction is linear; a subclass that wants easing puts it through
 * a curve itself.
 */
#include "game/screenflow/Tweener.h"

#include "engine/core/App.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kiln::View {

namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr double END_TOLERANCE = 1e-6;   // seconds

double RealNow()
{
    return engine::App::Current().time().realtimeSinceStartup();
}

// Indexed by EaseType's value: keep in the enumeration's order.
constexpr std::array<EasingFunction, EASE_TYPE_COUNT> CURVES = {
    Tweener::easeInQuad,    Tweener::easeOutQuad,    Tweener::easeInOutQuad,
    Tweener::easeInCubic,   Tweener::easeOutCubic,   Tweener::easeInOutCubic,
    Tweener::easeInQuart,   Tweener::easeOutQuart,   Tweener::easeInOutQuart,
    Tweener::easeInQuint,   Tweener::easeOutQuint,   Tweener::easeInOutQuint,
    Tweener::easeInSine,    Tweener::easeOutSine,    Tweener::easeInOutSine,
    Tweener::easeInExpo,    Tweener::easeOutExpo,    Tweener::easeInOutExpo,
    Tweener::easeInCirc,    Tweener::easeOutCirc,    Tweener::easeInOutCirc,
    Tweener::linear,        Tweener::spring,
    Tweener::easeInBounce,  Tweener::easeOutBounce,  Tweener::easeInOutBounce,
    Tweener::easeInBack,    Tweener::easeOutBack,    Tweener::easeInOutBack,
    Tweener::easeInElastic, Tweener::easeOutElastic, Tweener::easeInOutElastic,
};

} // namespace

// Applies no progress itself: the first value arrives with the next update. The duration is read
// at every update, so changing it during a run rescales the progress.
void Tweener::Play()
{
    m_IsPlaying = true;
    m_StartTime = RealNow();
}

void Tweener::Stop(bool callback)
{
    // Cleared before the callback, so an OnEndAnimation() that calls Play() leaves the new tween
    // running.
    m_IsPlaying = false;
    if (callback) OnEndAnimation();
}

void Tweener::UpdateProgress()
{
    if (!m_IsPlaying) return;
    // Also keeps the division below away from zero.
    if (m_AnimationDuration <= 0.0f) {
        // A zero-length tween has nothing to interpolate: land on the end at once.
        ApplyProgress(1.0f);
        Stop(true);
        return;
    }
    // With a duration of 0.5 s started at 10.0, a frame at 10.2 gives 0.2 / 0.5 = 0.4; a late
    // frame at 10.7 is capped to 0.5 and ends the tween.
    const double elapsed = std::min(RealNow() - m_StartTime, static_cast<double>(m_AnimationDuration));
    // A microsecond of slack: frame deltas summed in double land a hair short of a float duration, which
    // would cost a whole extra frame stuck at a progress that rounds to 1.
    const bool ended = elapsed + END_TOLERANCE >= m_AnimationDuration;
    ApplyProgress(ended ? 1.0f : static_cast<float>(elapsed / m_AnimationDuration));
    if (ended) Stop(true);
}

void Tweener::OnUpdate()
{
    UpdateProgress();
}

engine::FrameDemand Tweener::NextFrameDemand() const
{
    return m_IsPlaying ? engine::FrameDemand::Next() : engine::FrameDemand::None();
}

EasingFunction Tweener::GetEasingFunction(EaseType easeType)
{
    // The range is tested while the index is still signed, so a negative value falls back to
    // linear instead of becoming a huge array index.
    const int index = static_cast<int>(easeType);
    if (index < 0 || index >= EASE_TYPE_COUNT) return linear;
    return CURVES[static_cast<size_t>(index)];
}

// A gap of more than 180 degrees is crossed through 0/360: from 350 to 10 at 0.5 gives 350 + (10 +
// 10) * 0.5 = 360. The result is not wrapped, so the same turn ends at 370.
float Tweener::clerp(float start, float end, float value)
{
    constexpr float MIN = 0.0f;
    constexpr float MAX = 360.0f;
    constexpr float HALF = (MAX - MIN) * 0.5f;
    if (end - start < -HALF) return start + ((MAX - start) + end) * value;
    if (end - start > HALF) return start - ((MAX - end) + start) * value;
    return start + (end - start) * value;
}

float Tweener::punch(float amplitude, float value)
{
    // The formula alone misses zero at value 1, where it leaves about amplitude * 0.0008; the test
    // makes both ends exact.
    if (value == 0.0f || value == 1.0f) return 0.0f;
    const float period = 0.3f;
    return amplitude * std::pow(2.0f, -10.0f * value) * std::sin(value * (2.0f * PI) / period);
}

} // namespace Kiln::View

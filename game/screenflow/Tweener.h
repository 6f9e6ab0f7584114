#pragma once
#include "engine/core/Component.h"
#include "game/screenflow/EaseType.h"

namespace Kiln::View {

/// An easing curve: (start, end, value) -> start + (end - start) * f(value), value being the normalised
/// progress (0..1). A plain function pointer: free to copy and to compare.
using EasingFunction = float (*)(float start, float end, float value);

/// Eased progress over a duration on the real-time clock (App time().realtimeSinceStartup(), which no time
/// scale or pause touches), so transitions keep their pace whatever the game clock does.
///
/// A subclass sets m_AnimationDuration, calls Play(), and receives ApplyProgress(progress) once a frame
/// (progress in 0..1) and OnEndAnimation() when the tween has reached its end. The last ApplyProgress of a
/// tween that runs to its end is always exactly 1, and OnEndAnimation follows it in the same frame. A
/// duration of 0 or less completes at the first update (progress 1). Cost: one division and one virtual call
/// per frame while playing; nothing while idle.
///
/// It is the time base of the host object (ManagerObject), the show/hide triggers (SceneAnimation and its
/// variants) and the tab pages (TabSubController).
class Tweener : public engine::Component {
public:
    /// Starts the tween now (real time). Restarting a running tween starts it over.
    virtual void Play();
    /// Stops the tween; with `callback` true also runs OnEndAnimation().
    virtual void Stop(bool callback);
    /// Advances a running tween: applies the progress and, at the end, stops with the end callback.
    virtual void UpdateProgress();

    bool IsPlaying() const { return m_IsPlaying; }
    float AnimationDuration() const { return m_AnimationDuration; }

    /// The curve `easeType` names; any value outside 0..31 gives `linear`.
    static EasingFunction GetEasingFunction(EaseType easeType);

    // ---- the curves (Robert Penner's equations); value is not clamped unless said ----
    static float linear(float start, float end, float value);   ///< value clamped to 0..1
    static float clerp(float start, float end, float value);    ///< angles in degrees, the short way round 0/360
    static float spring(float start, float end, float value);   ///< value clamped to 0..1
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    /// Not exactly `start` at 0 (start + change / 1024): the closed form without end guards.
    static float easeInExpo(float start, float end, float value);
    /// Not exactly `end` at 1 (end - change / 1024).
    static float easeOutExpo(float start, float end, float value);
    /// The framework's default curve; off its ends by change / 2048 at 0 and 1.
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);     ///< overshoot 1.70158
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);  ///< overshoot 1.70158 * 1.525
    /// Period 0.3, amplitude the change; exactly start at 0 and end at 1.
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);
    /// A decaying shake: 0 at value 0 and 1, swinging by up to `amplitude` in between.
    static float punch(float amplitude, float value);

protected:
    /// Subclass hook: progress in 0..1 (exactly 1 on the last call of a tween that reaches its end).
    virtual void ApplyProgress(float /*progress*/) {}
    /// Subclass hook: the tween has reached its end (or was stopped with the callback).
    virtual void OnEndAnimation() {}
    /// Every frame: UpdateProgress(). Subclasses that replace it call Tweener::OnUpdate first.
    void OnUpdate() override;

    /// A tween is running.
    bool m_IsPlaying = false;
    /// Seconds; set by the subclass before Play(). 0 or less completes at the first update.
    float m_AnimationDuration = 0.0f;
    /// Real time since start (seconds) at which the running tween began.
    double m_StartTime = 0.0;
};

} // namespace Kiln::View

#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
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

    /// One of the engine's curves (engine/tween/Ease.h) in the form these transitions were tuned with, as
    /// start + change * f(value): value is not clamped (but by linear and spring), the exponential curves miss
    /// their ends by change / 1024 (in-out: change / 2048), the in-out elastic has the period 0.3 of the in
    /// and out ones.
    template <engine::tween::Ease E>
    static float Curve(float start, float end, float value)
    {
        return start + (end - start) * engine::tween::Evaluate(E, value, SCREEN_FLOW_FORM);
    }
    static constexpr engine::tween::EaseForm SCREEN_FLOW_FORM{
        .clamp = false, .exactExpoEnds = false, .inOutElasticPeriod = 0.3f};

    // ---- the curves by name (Robert Penner's equations) ----
    static constexpr EasingFunction linear = &Curve<engine::tween::Ease::Linear>;
    static constexpr EasingFunction spring = &Curve<engine::tween::Ease::Spring>;
    static constexpr EasingFunction easeInQuad = &Curve<engine::tween::Ease::InQuad>;
    static constexpr EasingFunction easeOutQuad = &Curve<engine::tween::Ease::OutQuad>;
    static constexpr EasingFunction easeInOutQuad = &Curve<engine::tween::Ease::InOutQuad>;
    static constexpr EasingFunction easeInCubic = &Curve<engine::tween::Ease::InCubic>;
    static constexpr EasingFunction easeOutCubic = &Curve<engine::tween::Ease::OutCubic>;
    static constexpr EasingFunction easeInOutCubic = &Curve<engine::tween::Ease::InOutCubic>;
    static constexpr EasingFunction easeInQuart = &Curve<engine::tween::Ease::InQuart>;
    static constexpr EasingFunction easeOutQuart = &Curve<engine::tween::Ease::OutQuart>;
    static constexpr EasingFunction easeInOutQuart = &Curve<engine::tween::Ease::InOutQuart>;
    static constexpr EasingFunction easeInQuint = &Curve<engine::tween::Ease::InQuint>;
    static constexpr EasingFunction easeOutQuint = &Curve<engine::tween::Ease::OutQuint>;
    static constexpr EasingFunction easeInOutQuint = &Curve<engine::tween::Ease::InOutQuint>;
    static constexpr EasingFunction easeInSine = &Curve<engine::tween::Ease::InSine>;
    static constexpr EasingFunction easeOutSine = &Curve<engine::tween::Ease::OutSine>;
    static constexpr EasingFunction easeInOutSine = &Curve<engine::tween::Ease::InOutSine>;
    static constexpr EasingFunction easeInExpo = &Curve<engine::tween::Ease::InExpo>;
    static constexpr EasingFunction easeOutExpo = &Curve<engine::tween::Ease::OutExpo>;
    static constexpr EasingFunction easeInOutExpo = &Curve<engine::tween::Ease::InOutExpo>;   ///< the default
    static constexpr EasingFunction easeInCirc = &Curve<engine::tween::Ease::InCirc>;
    static constexpr EasingFunction easeOutCirc = &Curve<engine::tween::Ease::OutCirc>;
    static constexpr EasingFunction easeInOutCirc = &Curve<engine::tween::Ease::InOutCirc>;
    static constexpr EasingFunction easeInBounce = &Curve<engine::tween::Ease::InBounce>;
    static constexpr EasingFunction easeOutBounce = &Curve<engine::tween::Ease::OutBounce>;
    static constexpr EasingFunction easeInOutBounce = &Curve<engine::tween::Ease::InOutBounce>;
    static constexpr EasingFunction easeInBack = &Curve<engine::tween::Ease::InBack>;
    static constexpr EasingFunction easeOutBack = &Curve<engine::tween::Ease::OutBack>;
    static constexpr EasingFunction easeInOutBack = &Curve<engine::tween::Ease::InOutBack>;
    static constexpr EasingFunction easeInElastic = &Curve<engine::tween::Ease::InElastic>;
    static constexpr EasingFunction easeOutElastic = &Curve<engine::tween::Ease::OutElastic>;
    static constexpr EasingFunction easeInOutElastic = &Curve<engine::tween::Ease::InOutElastic>;

    /// Angles in degrees, the short way round 0/360 (value not clamped).
    static float clerp(float start, float end, float value);
    /// A decaying shake: 0 at value 0 and 1, swinging by up to `amplitude` in between.
    static float punch(float amplitude, float value);

protected:
    /// Subclass hook: progress in 0..1 (exactly 1 on the last call of a tween that reaches its end).
    virtual void ApplyProgress(float /*progress*/) {}
    /// Subclass hook: the tween has reached its end (or was stopped with the callback).
    virtual void OnEndAnimation() {}
    /// Every frame: UpdateProgress(). Subclasses that replace it call Tweener::OnUpdate first.
    void OnUpdate() override;
    /// The next frame while a tween runs; nothing otherwise.
    engine::FrameDemand NextFrameDemand() const override;

    /// A tween is running.
    bool m_IsPlaying = false;
    /// Seconds; set by the subclass before Play(). 0 or less completes at the first update.
    float m_AnimationDuration = 0.0f;
    /// Real time since start (seconds) at which the running tween began.
    double m_StartTime = 0.0;
};

} // namespace Kiln::View

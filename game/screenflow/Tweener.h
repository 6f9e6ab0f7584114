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

    /// The curve `easeType` names (the engine's curves, engine/tween/Ease.h, as start + change * f(value);
    /// value is not clamped, but by linear and spring; the exponential curves miss their ends by change / 1024,
    /// in-out by change / 2048; the in-out elastic has period 0.3). Any value outside 0..31 gives `linear`.
    static EasingFunction GetEasingFunction(EaseType easeType);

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

    /// A tween is running.
    bool m_IsPlaying = false;
    /// Seconds; set by the subclass before Play(). 0 or less completes at the first update.
    float m_AnimationDuration = 0.0f;
    /// Real time since start (seconds) at which the running tween began.
    double m_StartTime = 0.0;
};

} // namespace Kiln::View

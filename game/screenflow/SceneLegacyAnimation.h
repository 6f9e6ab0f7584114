#pragma once
#include "engine/core/ObjRef.h"
#include "game/screenflow/SceneAnimation.h"

#include <string>

namespace Kiln::View {

class AnimationState;
class LegacyAnimation;

/// A show/hide trigger that plays two authored clips on the LegacyAnimation player of its own object: one to
/// show ("Show"), one to hide ("Hide"). Both are stretched to Manager::SceneAnimationDuration when the
/// trigger is created (speed = clip length / duration; with a duration of 0 or less they keep their speed).
///
/// The clips are advanced by hand on the real-time clock, not by the player: each frame, after the trigger's
/// own work, the current clip's time moves by the real delta times its speed, clamped to its end. The last
/// pose shows in one frame and the end is reported in the next (shown for the show clip, hidden for the hide
/// clip; a current clip that is neither reports nothing).
class SceneLegacyAnimation : public SceneAnimation {
public:
    std::string m_ShowAnimName = "Show";
    std::string m_HideAnimName = "Hide";

    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;

    /// Starts driving `clip` of `animation` by hand from its start (weight 1, blend, play once, enabled).
    void PlayAnimation(LegacyAnimation* animation, const std::string& clip);
    /// The real-time clock step, then the current clip's step.
    void AnimationUpdate();

    /// The clip player on this object; null when it has none.
    LegacyAnimation* Animation();
    bool IsPlayingLegacyAnim() const { return m_IsPlayingLegacyAnim; }
    const std::string& CurrentClipName() const { return m_CurrClipName; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Report();

    double m_TimeAtLastFrame = 0.0;
    double m_TimeAtCurrentFrame = 0.0;
    float m_DeltaTime = 0.0f;
    float m_AccumTime = 0.0f;
    AnimationState* m_CurrState = nullptr;   // owned by the player; valid while it lives
    bool m_IsPlayingLegacyAnim = false;
    bool m_IsEndAnim = false;
    std::string m_CurrClipName;
    engine::ObjRef<LegacyAnimation> m_Animation;
};

} // namespace Kiln::View

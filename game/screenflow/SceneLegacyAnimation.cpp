/*
 * Plays the show or hide clip by setting its normalized time on each update. PlayAnimation selects
 * the clip, AnimationUpdate advances m_AccumTime up to the clip's length, and Report turns the
 * clip's name into OnShown or OnHidden. The clock is stepped even when no clip plays, so a clip's
 * first step does not include the idle time before it.
 */
#include "game/screenflow/SceneLegacyAnimation.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/screenflow/LegacyAnimation.h"
#include "game/screenflow/Manager.h"

namespace Kiln::View {

namespace {
double RealNow()
{
    return engine::App::Current().time().realtimeSinceStartup();
}
} // namespace

LegacyAnimation* SceneLegacyAnimation::Animation()
{
    if (!m_Animation) m_Animation = GetComponent<LegacyAnimation>();
    return m_Animation.Get();
}

void SceneLegacyAnimation::OnCreate()
{
    m_TimeAtLastFrame = m_TimeAtCurrentFrame = RealNow();
    const float duration = Manager::SceneAnimationDuration();
    LegacyAnimation* player = Animation();
    if (!player) {
        engine::Log::Error("Show/hide trigger on {0} has no LegacyAnimation player", gameObject()->name());
        return;
    }
    if (duration <= 0.0f) return;
    // A 0.5 s clip with a duration of 0.25 s gets speed 2; a name the player has no state for is
    // skipped.
    for (const std::string* name : {&m_ShowAnimName, &m_HideAnimName})
        if (AnimationState* state = player->GetState(*name)) state->speed = state->length() / duration;
}

void SceneLegacyAnimation::HideBeforeShowing()
{
    LegacyAnimation* player = Animation();
    if (!player || !player->Play(m_ShowAnimName)) return;
    // Time 0 makes Sample take the show clip's first pose, and Stop comes last so the clip is not
    // left running.
    if (AnimationState* state = player->GetState(m_ShowAnimName)) state->time = 0.0f;
    player->Sample();
    player->Stop();
}

void SceneLegacyAnimation::Show()
{
    PlayAnimation(Animation(), m_ShowAnimName);
}

void SceneLegacyAnimation::Hide()
{
    PlayAnimation(Animation(), m_HideAnimName);
}

void SceneLegacyAnimation::PlayAnimation(LegacyAnimation* animation, const std::string& clip)
{
    m_AccumTime = 0.0f;
    m_CurrClipName = clip;
    m_CurrState = animation ? animation->GetState(clip) : nullptr;
    if (!m_CurrState) {
        // Nothing to play: report at once instead of leaving the screen (and the shield) waiting forever.
        engine::Log::Error("Show/hide trigger on {0} has no clip {1}", gameObject()->name(), clip);
        m_IsPlayingLegacyAnim = false;
        Report();
        return;
    }
    m_CurrState->weight = 1.0f;
    m_CurrState->blendMode = AnimationState::BlendMode::Blend;
    m_CurrState->wrapMode = AnimationState::WrapMode::Once;
    m_CurrState->SetNormalizedTime(0.0f);
    m_CurrState->enabled = true;
    m_IsPlayingLegacyAnim = true;
    m_IsEndAnim = false;
}

void SceneLegacyAnimation::OnUpdate()
{
    // The base call may start a clip, which AnimationUpdate then already moves in the same frame.
    SceneAnimation::OnUpdate();
    AnimationUpdate();
}

void SceneLegacyAnimation::AnimationUpdate()
{
    const double now = RealNow();
    // Subtracted as doubles and narrowed afterwards, so the small delta stays precise after a long
    // run.
    m_DeltaTime = static_cast<float>(now - m_TimeAtLastFrame);
    m_TimeAtLastFrame = m_TimeAtCurrentFrame = now;

    if (!m_IsPlayingLegacyAnim || !m_CurrState) return;
    if (!m_IsEndAnim) {
        const float length = m_CurrState->length();
        m_AccumTime += m_DeltaTime * m_CurrState->speed;
        if (m_AccumTime >= length) {
            m_AccumTime = length;
            m_IsEndAnim = true;
        }
        // A clip of zero length goes straight to its end, which avoids dividing by zero.
        m_CurrState->SetNormalizedTime(length > 0.0f ? m_AccumTime / length : 1.0f);
        return;
    }
    // Both are cleared before Report, so a clip started from within the report is not switched off
    // again.
    m_CurrState->enabled = false;
    m_IsPlayingLegacyAnim = false;
    Report();
}

void SceneLegacyAnimation::Report()
{
    if (m_CurrClipName == m_ShowAnimName) OnShown();
    else if (m_CurrClipName == m_HideAnimName) OnHidden();
}

} // namespace Kiln::View

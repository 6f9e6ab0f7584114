/*
 * Delays a requested show or hide by a few updates, then reports its end to the manager. StartShow
 * and StartHide only record a direction and reset the counter; OnUpdate does the counting and
 * calls the virtual Show or Hide. Overrides that animate must reach OnShown or OnHidden
 * themselves.
 */
#include "game/screenflow/SceneAnimation.h"

#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"

namespace Kiln::View {

void SceneAnimation::StartShow()
{
    m_StartState = StartState::SHOW;
    m_FrameCounter = 0;
}

void SceneAnimation::StartHide()
{
    m_StartState = StartState::HIDE;
    m_FrameCounter = 0;
}

void SceneAnimation::Show()
{
    OnShown();
}

void SceneAnimation::Hide()
{
    OnHidden();
}

void SceneAnimation::OnShown()
{
    Manager::OnShown(m_Controller.Get());
}

void SceneAnimation::OnHidden()
{
    Manager::OnHidden(m_Controller.Get());
}

void SceneAnimation::EnsureHiddenBeforeShowing()
{
    if (m_HiddenBeforeShowing) return;
    m_HiddenBeforeShowing = true;
    HideBeforeShowing();
}

void SceneAnimation::OnStart()
{
    // The manager records a new main screen before its scene's objects start, so only stacked screens hide.
    if (m_Controller.Get() != Manager::MainController()) EnsureHiddenBeforeShowing();
}

void SceneAnimation::OnUpdate()
{
    Tweener::OnUpdate();
    if (m_StartState == StartState::IDLE) return;
    // With a wait of 4, the first three updates return here and the fourth starts the transition.
    if (++m_FrameCounter < WAIT_ANIM_FRAME) return;
    const StartState requested = m_StartState;
    // Cleared before the call, so a new request made from inside Show or Hide is kept.
    m_StartState = StartState::IDLE;
    if (requested == StartState::SHOW) Show();
    else Hide();
}

engine::FrameDemand SceneAnimation::NextFrameDemand() const
{
    return m_StartState != StartState::IDLE ? engine::FrameDemand::Next() : Tweener::NextFrameDemand();
}

} // namespace Kiln::View

/*
 * Prepares a page's fade group, image and mask, then drives its fade: Hide sets alpha 0, Play
 * starts the tween, ApplyProgress raises the alpha and OnEndAnimation calls OnShown. A page under
 * a tab screen waits for that screen to call it; a page on its own starts itself.
 */
#include "game/screenflow/TabSubController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/TabController.h"

namespace Kiln::View {

TabController* TabSubController::tab() const
{
    return m_tab.Get();
}

void TabSubController::SetTab(TabController* owner)
{
    m_tab = owner;
}

engine::CanvasGroup* TabSubController::FadeGroup() const
{
    return m_FadeGroup.Get();
}

void TabSubController::OnCreate()
{
    m_AnimationDuration = Manager::SceneAnimationDuration();
    m_ShowEase = GetEasingFunction(EaseType::easeInQuad);

    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    m_FadeGroup = group;
    if (!GetComponent<engine::Image>()) {
        // Only the mask's shape: never drawn, but it still takes taps on the page's empty parts.
        auto* image = gameObject()->AddComponent<engine::Image>();
        image->color = engine::Color::Clear();
    }
    if (!GetComponent<engine::RectMask>()) gameObject()->AddComponent<engine::RectMask>()->showMaskGraphic = false;

    // Only the topmost object is checked, so a TabController placed lower in the hierarchy does
    // not count and the page would start itself.
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    if (!root->GetComponent<TabController>()) {
        OnActive({});
        StartRoutine(ShowOnItsOwn(Manager::SceneAnimationDuration()));
    }
}

engine::Routine TabSubController::ShowOnItsOwn(float delay)
{
    co_await engine::Seconds(delay);
    OnShown();
}

void TabSubController::Hide()
{
    if (engine::CanvasGroup* group = m_FadeGroup.Get()) group->alpha = 0.0f;
}

void TabSubController::ApplyProgress(float progress)
{
    // Halfway through, the quadratic ease gives an alpha of 0.5 * 0.5 = 0.25.
    if (engine::CanvasGroup* group = m_FadeGroup.Get()) group->alpha = m_ShowEase(0.0f, 1.0f, progress);
}

void TabSubController::OnEndAnimation()
{
    OnShown();
}

} // namespace Kiln::View

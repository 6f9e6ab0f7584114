/*
 * Turns show and hide into one FadeTo() call toward alpha 1 or 0, written directly when immediate
 * and otherwise tweened over AnimTime(). FadeGroup() supplies the group for both paths and
 * remembers it.
 */
#include "game/components/MgAnimFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void MgAnimFade::OnCreate()
{
    // Runs before the base step, which may call Hide(true) and so needs the group to fade.
    FadeGroup();
    MgAnimBase::OnCreate();
}

engine::CanvasGroup* MgAnimFade::FadeGroup()
{
    if (m_FadeGroup) return m_FadeGroup.Get();
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        engine::Log::Warning("{0} MgAnimFade has no CanvasGroup; one is added", gameObject()->name());
        group = gameObject()->AddComponent<engine::CanvasGroup>();
    }
    m_FadeGroup = group;
    return group;
}

void MgAnimFade::Show(bool immediately) { FadeTo(1.0f, immediately); }
void MgAnimFade::Hide(bool immediately) { FadeTo(0.0f, immediately); }

void MgAnimFade::FadeTo(float alpha, bool immediately)
{
    engine::CanvasGroup* group = FadeGroup();
    if (immediately) {
        group->alpha = alpha;
        return;
    }
    engine::tween::Fade(group, alpha, AnimTime(), {.ease = easeType, .clock = engine::tween::Clock::Real});
}

} // namespace game

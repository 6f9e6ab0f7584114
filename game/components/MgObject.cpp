/*
 * Collects the animation components of its object once, at creation, and passes each show or hide
 * on to those that still exist.
 */
#include "game/components/MgObject.h"

#include "engine/core/GameObject.h"
#include "game/components/MgAnimBase.h"

namespace game {

void MgObject::OnCreate()
{
    m_AnimList.clear();
    for (MgAnimBase* anim : gameObject()->GetComponents<MgAnimBase>()) m_AnimList.emplace_back(anim);
    if (showOnAwake) {
        // The instant hide gives the animated show its starting point, for example scale 0 before
        // growing to 1. With both flags set, this branch wins.
        Hide(true);
        Show(false);
    } else if (hideOnAwake) {
        Hide(true);
    }
}

void MgObject::Show(bool immediately)
{
    for (auto& anim : m_AnimList)
        if (MgAnimBase* a = anim.Get()) a->Show(immediately);
}

void MgObject::Hide(bool immediately)
{
    for (auto& anim : m_AnimList)
        if (MgAnimBase* a = anim.Get()) a->Hide(immediately);
}

void MgObject::ToggleShow(bool value)
{
    if (value) Show(false);
    else Hide(false);
}

MgAnimBase* MgObject::GetAnimBase() const
{
    for (const auto& anim : m_AnimList)
        if (MgAnimBase* a = anim.Get()) return a;
    return nullptr;
}

} // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

#include <vector>

namespace game {

class MgAnimBase;

/// The show/hide switch of a UI element or scene object: it drives every animation component (MgAnimBase)
/// on its own object at once. The list is collected when the switch is created, in component order, so
/// build the animation components in the same scene or template build (or add them before the switch).
///
/// When created: showOnAwake puts the element into its hidden look at once and animates it in (it is never
/// drawn at its authored values); otherwise hideOnAwake hides it at once.
class MgObject final : public engine::Component {
public:
    bool showOnAwake = false;
    bool hideOnAwake = false;
    /// The animation components on this object, in component order. Weak.
    std::vector<engine::ObjRef<MgAnimBase>> m_AnimList;

    /// Show(immediately) of every animation component, in order.
    void Show(bool immediately);
    /// Hide(immediately) of every animation component, in order.
    void Hide(bool immediately);
    /// Show(false) when value, otherwise Hide(false).
    void ToggleShow(bool value);
    /// The first animation component, or null when there is none.
    MgAnimBase* GetAnimBase() const;

protected:
    void OnCreate() override;
};

} // namespace game

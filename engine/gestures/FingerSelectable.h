#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"

namespace engine {

class SelectByFinger;

/// Makes an object of the stage selectable by finger (SelectByFinger). The object (or a child) needs a
/// Collider2D where it can be touched. The gesture components on the object act only while it is selected.
///
/// Front-most: when several selectables lie under the finger, the one whose collider there is front-most
/// (Physics2D's rule: what draws on top at that point) wins. A disabled or inactive selectable is never
/// chosen; when it is disabled while selected it is deselected.
class FingerSelectable final : public Component {
public:
    /// Raised when it becomes selected / stops being selected.
    Signal<> onSelect;
    Signal<> onDeselect;

    bool isSelected() const { return m_selected; }
    /// The selector that selected it (null when not selected).
    SelectByFinger* selector() const;

protected:
    void OnDisable() override;

private:
    friend class SelectByFinger;
    bool m_selected = false;
    ObjRef<SelectByFinger> m_selector;
};

} // namespace engine

#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {

/// What a screen reader says for a UI element: a control's name and state in words ("Little Crown, watch a
/// video"). Nothing reads it yet; it is the seam the keyboard-focus and accessibility pass will read, and
/// screens keep it current as their controls change state. Plain data: no per-frame cost.
class AccessibleLabel final : public Component {
public:
    std::string text;

    /// The label of an object, or "" when it has none.
    static const std::string& Of(const GameObject* object)
    {
        static const std::string none;
        const AccessibleLabel* label = object ? object->GetComponent<AccessibleLabel>() : nullptr;
        return label ? label->text : none;
    }
};

} // namespace engine

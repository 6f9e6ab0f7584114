#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {

/// What a screen reader says for a UI element: a control's name and state in words ("Little Crown, watch a
/// video", "Music, on"). The UI probe reports it, and the keyboard-focus and accessibility pass reads it;
/// screens keep `text` current as their controls change state, or give `state`, asked each time the label
/// is read (a switch or a slider says where it stands now). Plain data: no per-frame cost.
class AccessibleLabel final : public Component {
public:
    std::string text;
    /// The control's state in words, appended after a comma ("on", "40 percent"); empty: none.
    std::function<std::string()> state;

    /// The words said for it now: the text, then the state.
    std::string Spoken() const
    {
        const std::string now = state ? state() : std::string();
        if (now.empty()) return text;
        return text.empty() ? now : text + ", " + now;
    }

    /// The words said for an object now, or "" when it has no label.
    static std::string Of(const GameObject* object)
    {
        const AccessibleLabel* label = object ? object->GetComponent<AccessibleLabel>() : nullptr;
        return label ? label->Spoken() : std::string();
    }
};

} // namespace engine

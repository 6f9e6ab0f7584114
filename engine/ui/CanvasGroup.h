#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Settings for a whole subtree of UI elements: an alpha multiplied into every graphic below it, and
/// whether the subtree takes input. Groups nest: alphas multiply, and any group that says no wins, up to
/// a group with ignoreParentGroups. A disabled group component has no effect.
class CanvasGroup final : public Component {
public:
    /// 0..1, multiplied into the colour alpha of every graphic in the subtree. Values outside are clamped
    /// when drawn.
    float alpha = 1.0f;
    /// False: every control in the subtree behaves as non-interactable (looks disabled, takes no input).
    bool interactable = true;
    /// False: the subtree is invisible to pointer raycasts, so taps pass through to what lies beneath.
    bool blocksRaycasts = true;
    /// True: groups above this one are not consulted.
    bool ignoreParentGroups = false;

    /// Effective alpha for an object: the product of the enabled groups on it and its ancestors. O(depth).
    static float AlphaFor(const GameObject* object);
    /// Whether the groups on an object and its ancestors let its controls be used. O(depth).
    static bool AllowsInteraction(const GameObject* object);
    /// Whether the groups on an object and its ancestors let raycasts hit it. O(depth).
    static bool AllowsRaycasts(const GameObject* object);
};

} // namespace engine

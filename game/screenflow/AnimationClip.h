#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Kiln::View {

/// A property of a UI element that a legacy clip can key (on the clip player's own object).
enum class AnimatedProperty {
    AnchoredPositionX,
    AnchoredPositionY,
    ScaleX,
    ScaleY,
    GroupAlpha,   ///< the object's CanvasGroup alpha (a group is added when missing)
};

/// A value over time: keys sorted by time, linear in between, held flat before the first and after the last.
struct AnimationCurve {
    struct Key {
        float time = 0.0f;    ///< seconds of clip time
        float value = 0.0f;
    };
    std::vector<Key> keys;

    /// The value at `time`; 0 with no keys.
    float Evaluate(float time) const;
};

/// An authored clip: keyed properties of one UI element and a length in seconds of clip time (at speed 1).
/// Shared, immutable once handed to a player.
struct AnimationClip {
    struct Binding {
        AnimatedProperty property;
        AnimationCurve curve;
    };
    std::string name;
    /// Seconds; the end of the last key unless authored longer.
    float length = 0.0f;
    std::vector<Binding> bindings;

    /// Adds a curve through (time, value) pairs and stretches the length to cover its last key.
    AnimationClip& Key(AnimatedProperty property, std::vector<AnimationCurve::Key> keys);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace Kiln::View

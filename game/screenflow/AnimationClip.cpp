/*
 * Stores keyed curves in a clip and reads a curve's value at a time, holding the end values
 * outside its keys.
 */
#include "game/screenflow/AnimationClip.h"

#include <algorithm>

namespace Kiln::View {

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time is now strictly between the first and last key, so a key exists on both sides. Keys
    // (0, 0) and (2, 10) at time 0.5 give 2.5.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

AnimationClip& AnimationClip::Key(AnimatedProperty property, std::vector<AnimationCurve::Key> keys)
{
    // Evaluate needs keys in time order; keys sharing a time keep the order given.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    if (!keys.empty()) length = std::max(length, keys.back().time);
    bindings.push_back({property, AnimationCurve{std::move(keys)}});
    return *this;
}

} // namespace Kiln::View

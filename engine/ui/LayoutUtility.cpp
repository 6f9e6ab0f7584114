/*
 * Merges the sizes reported by an object's enabled components into one answer per axis, and finds
 * out whether the object opts out of its parent's layout.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <climits>

namespace engine {

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis)
{
    // Per value: the best priority seen with an opinion, and the largest value at that priority.
    float value[3] = {-1.0f, -1.0f, -1.0f};
    int priority[3] = {INT_MIN, INT_MIN, INT_MIN};
    const GameObject* go = rect.gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        auto* element = dynamic_cast<const ILayoutElement*>(c);
        if (!element || !c->enabled()) continue;
        const LayoutSizes s = element->GetLayoutSizes(axis);
        const float got[3] = {s.min, s.preferred, s.flexible};
        const int p = element->layoutPriority();
        // Min, preferred and flexible are settled separately, a negative value being no opinion.
        // If priority 1 says only preferred 50 and priority 0 says min 20 and preferred 80, the
        // result is min 20, preferred 50.
        for (int k = 0; k < 3; ++k) {
            if (got[k] < 0.0f) continue;
            if (p > priority[k]) {
                priority[k] = p;
                value[k] = got[k];
            } else if (p == priority[k]) {
                value[k] = std::max(value[k], got[k]);
            }
        }
    }
    LayoutSizes out;
    out.min = std::max(0.0f, value[0]);
    // Min must be final first, since it is the floor here: min 60 with preferred 40 gives 60.
    out.preferred = std::max(out.min, std::max(0.0f, value[1]));
    out.flexible = std::max(0.0f, value[2]);
    return out;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect)
{
    for (auto* e : rect.gameObject()->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return true;
    return false;
}

} // namespace engine

/*
 * Resolves the layout sizes of one element by merging the answers of its enabled components, and
 * tells whether its parent's group should skip it. Both queries read component lists kept on the
 * RectTransform, which are rebuilt when the tree version has moved. Enabled flags, priorities and
 * sizes are read afresh on each query, so changing them needs no rebuild.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <climits>

namespace engine {

const RectTransform::LayoutParts& LayoutUtility::Parts(const RectTransform& rect)
{
    RectTransform::LayoutParts& parts = rect._layoutParts;
    if (parts.treeVersion == GameObject::TreeVersion()) return parts;
    parts.treeVersion = GameObject::TreeVersion();
    parts.elements.clear();
    parts.layoutElements.clear();
    const GameObject* go = rect.gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
        const Component* c = go->GetComponentAt(i);
        // The Component pointer is kept beside the interface pointer because GetSizes needs
        // enabled() from it.
        if (auto* element = dynamic_cast<const ILayoutElement*>(c)) parts.elements.emplace_back(c, element);
        if (auto* e = dynamic_cast<const LayoutElement*>(c)) parts.layoutElements.push_back(e);
    }
    return parts;
}

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis)
{
    // Per value: the best priority seen with an opinion, and the largest value at that priority.
    float value[3] = {-1.0f, -1.0f, -1.0f};
    int priority[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (const auto& [c, element] : Parts(rect).elements) {
        if (!c->enabled()) continue;
        const LayoutSizes s = element->GetLayoutSizes(axis);
        const float got[3] = {s.min, s.preferred, s.flexible};
        const int p = element->layoutPriority();
        for (int k = 0; k < 3; ++k) {
            // A negative value means no opinion and leaves lower priorities standing. With {min
            // 50, preferred -1} at priority 1 and {min 80, preferred 120} at priority 0, the
            // result is min 50, preferred 120.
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
    out.preferred = std::max(out.min, std::max(0.0f, value[1]));
    out.flexible = std::max(0.0f, value[2]);
    return out;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect)
{
    for (const LayoutElement* e : Parts(rect).layoutElements)
        if (e->enabled() && e->ignoreLayout) return true;
    return false;
}

} // namespace engine

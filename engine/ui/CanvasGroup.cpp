#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
// Calls visit(group) for every enabled group from `object` up to (and including) the first one that
// ignores its parents; stops early when visit returns false.
template <class F> void ForEachGroup(const GameObject* object, F&& visit)
{
    for (const GameObject* o = object; o; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* g = dynamic_cast<const CanvasGroup*>(o->GetComponentAt(i));
            if (!g || !g->enabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}
} // namespace

float CanvasGroup::AlphaFor(const GameObject* object)
{
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); return true; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object)
{
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = g.interactable; return ok; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object)
{
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = g.blocksRaycasts; return ok; });
    return ok;
}

} // namespace engine

#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

void Graphic::OnCreate()
{
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const
{
    // Added on first need, so a builder can size a graphic right after AddComponent (its OnCreate may
    // not have run yet inside a build).
    auto* rt = GetComponent<RectTransform>();
    return rt ? *rt : *gameObject()->AddComponent<RectTransform>();
}

bool Graphic::HitTest(Vec2 localPoint, const Rect& rect) const { return ui::ContainsInclusive(rect, localPoint); }

} // namespace engine

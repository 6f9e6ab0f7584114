#include "game/doll/CanvasImageCosmeticDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CanvasImageCosmeticDisplay::SetColor(engine::Color color)
{
    if (engine::Image* target = image.Get()) target->color = color;
}

void CanvasImageCosmeticDisplay::SetSprite(engine::SpritePtr sprite)
{
    engine::Image* target = image.Get();
    if (!target) return;
    target->SetEnabled(sprite != nullptr);
    if (sprite) {
        engine::RectTransform& rect = target->rectTransform();
        rect.pivot = sprite->pivot;
        target->sprite = std::move(sprite);
        target->SetNativeSize();
    } else {
        target->sprite = nullptr;
    }
}

void CanvasImageCosmeticDisplay::PlaceAt(engine::Vec2 dollPosition)
{
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = dollPosition * CANVAS_UNITS_PER_DOLL_UNIT;
}

engine::Vec2 CanvasImageCosmeticDisplay::CurrentPlacement() const
{
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    return rect ? rect->anchoredPosition / CANVAS_UNITS_PER_DOLL_UNIT : engine::Vec2{};
}

void CanvasImageCosmeticDisplay::UpdateSortingOrder()
{
    engine::GameObject* self = gameObject();
    engine::GameObject* parent = self->parent();
    if (!parent) return;
    // The siblings are kept in ascending order, so this slot belongs just before the first sibling slot
    // that sorts above it (equal orders keep the slot after the ones already there). The stacking layer
    // is left out: it is the same for every slot of the doll. O(siblings).
    const int32_t mine = defaultSortingOrder;
    int target = 0;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i);
        if (child == self) continue;
        const auto* other = child->GetComponent<CanvasImageCosmeticDisplay>();
        if (other && other->defaultSortingOrder > mine) break;
        ++target;
    }
    self->SetSiblingIndex(target);
}

} // namespace game

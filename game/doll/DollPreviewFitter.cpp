/*
 * Compares the element's sizeDelta with its parent's size and writes the scale only when it
 * changes.
 */
#include "game/doll/DollPreviewFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

void DollPreviewFitter::Fit()
{
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    const engine::RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!parent) return;
    const engine::Vec2 own = rect->sizeDelta;
    const engine::Vec2 room = parent->size();
    if (own.x <= 0.0f || own.y <= 0.0f) return;
    // The smaller ratio fits both sides: 800 x 1000 in 400 x 400 gives min(0.5, 0.4) = 0.4. A
    // negative parent size gives 0.
    const float scale = std::max(0.0f, std::min(room.x / own.x, room.y / own.y));
    const engine::Vec3 wanted{scale, scale, 1.0f};
    if (transform().localScale() != wanted) transform().SetLocalScale(wanted);
}

} // namespace game

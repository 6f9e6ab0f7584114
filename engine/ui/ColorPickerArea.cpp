/*
 * Turns presses, drags and arrow keys on the square into saturation and value and hands them to
 * the picker, which stores and shows them. No colour is kept here, so arrow steps start from the
 * picker's current numbers.
 */
#include "engine/ui/ColorPickerArea.h"

#include "engine/ui/ColorPicker.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void ColorPickerArea::Pick(Vec2 screenPoint)
{
    ColorPicker* p = picker.Get();
    auto* rt = GetComponent<RectTransform>();
    if (!p || !rt || !IsInteractable()) return;
    Vec2 local;
    if (!rt->ScreenToLocal(screenPoint, local)) return;
    const Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // The position becomes a fraction of the rectangle, so with x from -100 and width 200, local x
    // 50 gives saturation 0.75; a drag past an edge stays at 0 or 1.
    p->SetSaturationValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f), std::clamp((local.y - r.y) / r.height, 0.0f, 1.0f));
}

void ColorPickerArea::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    // Picking at the press lets a tap work without a drag.
    if (data.button == 1) Pick(data.position);
}

void ColorPickerArea::OnDrag(PointerEventData& data)
{
    if (data.button == 1) Pick(data.position);
}

void ColorPickerArea::OnInitializePotentialDrag(PointerEventData&) {}

void ColorPickerArea::OnMove(MoveDirection direction)
{
    ColorPicker* p = picker.Get();
    if (!p || !IsInteractable()) return;
    constexpr float STEP = 0.05f;
    float s = p->saturation(), v = p->value();
    switch (direction) {
    case MoveDirection::Left: s -= STEP; break;
    case MoveDirection::Right: s += STEP; break;
    case MoveDirection::Up: v += STEP; break;
    case MoveDirection::Down: v -= STEP; break;
    case MoveDirection::None: return;
    }
    p->SetSaturationValue(std::clamp(s, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
}

} // namespace engine

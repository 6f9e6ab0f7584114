/*
 * Turns pointer positions and arrow keys into a number on a configurable range, and shows it by
 * moving the anchors of a fill and a handle. Drags, taps and keys end in SetValue, which cleans
 * the value, updates the anchors and then notifies. The range and direction fields can change
 * without a call, so the value is cleaned again on each read and the anchors are rewritten every
 * update.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::OnCreate()
{
    Selectable::OnCreate();
    m_value = Clean(m_value);
    UpdateVisuals();
}

float Slider::value() const { return Clean(m_value); }

// The limits are ordered first because std::clamp is undefined when the low one is greater. NaN
// and both infinities become the low limit.
float Slider::Clean(float v) const
{
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify)
{
    const float cleaned = Clean(v);
    // Compares with what value() returns, not the raw field: with m_value 8 and maxValue lowered
    // to 5, SetValue(5) raises nothing.
    const bool changed = cleaned != Clean(m_value);
    m_value = cleaned;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(cleaned);
}

float Slider::normalizedValue() const
{
    if (maxValue == minValue) return 0.0f;
    // Also works with swapped limits: minValue 10, maxValue 0 and value 7 give (7 - 10) / (0 - 10)
    // = 0.3.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

// At 0.3 a left-to-right fill spans anchors 0 to 0.3 with the handle at 0.3; reversed, the fill
// spans 0.7 to 1 and the handle is at 0.7.
void Slider::UpdateVisuals()
{
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        if (a == 0) {
            if (reversed()) lo.x = 1.0f - n;
            else hi.x = n;
        } else {
            if (reversed()) lo.y = 1.0f - n;
            else hi.y = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed() ? 1.0f - n : n;
        if (a == 0) {
            handle->anchorMin = {at, 0.0f};
            handle->anchorMax = {at, 1.0f};
        } else {
            handle->anchorMin = {0.0f, at};
            handle->anchorMax = {1.0f, at};
        }
    }
}

void Slider::OnUpdate()
{
    Selectable::OnUpdate();
    // Fields may have been changed directly (range, direction): keep the visuals in step.
    UpdateVisuals();
}

RectTransform* Slider::SlideArea() const
{
    if (RectTransform* h = handleRect.Get())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = fillRect.Get())
        if (RectTransform* p = f->parentRect()) return p;
    return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& data)
{
    RectTransform* area = SlideArea();
    if (!area) return;
    Vec2 local;
    if (!area->ScreenToLocal(data.position, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // After a grip 6 units past the handle's centre, a pointer at 106 on a 200-unit area counts as
    // 100, so n is 0.5 before any reversal.
    const float along = (a == 0 ? local.x - r.x : local.y - r.y) - m_gripOffset;
    float n = std::clamp(along / size, 0.0f, 1.0f);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (data.button != 1 || !IsInteractable()) return;
    // Reset on each press, or a tap on the track would inherit the offset of an earlier handle
    // grip.
    m_gripOffset = 0.0f;
    RectTransform* handle = handleRect.Get();
    if (handle && handle->gameObject()->activeInHierarchy() && handle->ContainsScreenPoint(data.position)) {
        // Pressed on the handle: keep the grip point under the finger instead of jumping the centre there.
        Vec2 local;
        if (handle->ScreenToLocal(data.position, local)) {
            const Rect hr = handle->rect();
            m_gripOffset = axis() == 0 ? local.x - hr.center().x : local.y - hr.center().y;
        }
        return;
    }
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data)
{
    if (data.button != 1 || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnMove(MoveDirection dir)
{
    if (!IsInteractable()) return;
    // A range of 0 to 50 gives steps of 5. Reversing the direction flips the sign below, so the
    // handle still moves the way the arrow points.
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    const int a = axis();
    float sign = 0.0f;
    if (a == 0 && dir == MoveDirection::Right) sign = 1.0f;
    if (a == 0 && dir == MoveDirection::Left) sign = -1.0f;
    if (a == 1 && dir == MoveDirection::Up) sign = 1.0f;
    if (a == 1 && dir == MoveDirection::Down) sign = -1.0f;
    if (reversed()) sign = -sign;
    if (sign != 0.0f) SetValue(value() + sign * step);
}

} // namespace engine

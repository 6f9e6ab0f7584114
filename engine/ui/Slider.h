#pragma once
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A value between minValue and maxValue, chosen by dragging (or tapping) along the slider, or with the
/// arrow keys while it is focused (a tenth of the range a press, or 1 with wholeNumbers).
///
/// Visuals: `fillRect` stretches from the start to the value (its anchors are driven), `handleRect` sits at
/// the value (its anchors along the axis are driven). The value follows the pointer over the handle's
/// parent rectangle (the slide area), or the fill's parent, or the slider itself. A press on the handle
/// keeps the grip point under the finger; a press elsewhere jumps there.
///
/// A non-interactable slider takes no input: a progress bar. Use transition None to keep its colours.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler, public IMoveHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    ObjRef<RectTransform> fillRect;
    ObjRef<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values are rounded to integers (a star rating 0..5).
    bool wholeNumbers = false;
    /// Raised with the new value whenever it changes through SetValue, the pointer or the keys.
    Signal<float> onValueChanged;

    float value() const;
    /// Clamps (and rounds, with wholeNumbers) and raises onValueChanged when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0..1 between minValue and maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnMove(MoveDirection direction) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    RectTransform* SlideArea() const;
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float m_value = 0.0f;
    float m_gripOffset = 0.0f;   ///< canvas units from the handle's centre to the press, along the axis
};

} // namespace engine

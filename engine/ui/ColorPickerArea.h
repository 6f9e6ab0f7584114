#pragma once
#include "engine/core/ObjRef.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ColorPicker;

/// The saturation/value square of a ColorPicker: a tap or drag picks the point under the pointer (x
/// saturation, y value); the arrow keys move it by a twentieth while focused.
class ColorPickerArea final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler, public IMoveHandler {
public:
    ObjRef<ColorPicker> picker;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnMove(MoveDirection direction) override;

private:
    void Pick(Vec2 screenPoint);
};

} // namespace engine

#pragma once
#include "engine/core/ObjRef.h"
#include "engine/ui/Image.h"
#include "game/doll/GenericCosmeticDisplay.h"

namespace game {

/// A slot drawn as a UI image on a canvas: the dolls of the showroom's saved-doll cards. The same display
/// as GenericCosmeticDisplay with the image in place of the renderer:
///   - the picture goes to `image` at its native size, with the image's pivot on the sprite's pivot; an
///     empty slot switches the image off (an image without a picture would draw a plain rectangle);
///   - the colour is the image's colour;
///   - the slot is placed by its anchored position, in canvas units of CANVAS_UNITS_PER_DOLL_UNIT per doll
///     unit from the doll's origin (the parent's anchor point, which the template puts between the feet);
///   - a canvas draws in tree order, so the sorting order is the slot's place among its sibling slots:
///     UpdateSortingOrder moves the slot so that the siblings stay in ascending order, and an item's own
///     order_in_layer layers it on the card as it does on the stage. The doll's stacking layer moves every
///     slot alike and so changes nothing on a card. The template starts each slot with defaultSortingOrder
///     and slotSortingOrder at the slot's order and the siblings in that order.
class CanvasImageCosmeticDisplay final : public GenericCosmeticDisplay {
public:
    /// Canvas units per doll unit: one unit of the doll artboard's pixels, as the item pictures are drawn.
    static constexpr float CANVAS_UNITS_PER_DOLL_UNIT = 100.0f;

    /// The image it drives (editor-set). Weak: without one the display keeps its state and draws nothing.
    engine::ObjRef<engine::Image> image;

    void SetColor(engine::Color color) override;

protected:
    void UpdateSortingOrder() override;
    void SetSprite(engine::SpritePtr sprite) override;
    void PlaceAt(engine::Vec2 dollPosition) override;
    engine::Vec2 CurrentPlacement() const override;
};

} // namespace game

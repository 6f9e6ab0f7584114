#pragma once
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

/// Draws a sprite over its rectangle, or a plain colour when it has none (a shield, a backdrop, a bar).
///
///   Simple  the sprite stretched over the rectangle (preserveAspect: fitted inside it, centred on the pivot)
///   Sliced  9-slice: the sprite's borders keep their size, edges and centre stretch (panels, buttons)
///   Filled  only fillAmount of it, cut horizontally or vertically from fillOrigin (progress bars)
///
/// Sizes in canvas units: one sprite pixel is referencePixelsPerUnit / sprite.pixelsPerUnit units (1 for
/// the usual 100), divided by pixelsPerUnitMultiplier for slice borders. As a layout element its preferred
/// size is the sprite's native size.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    /// May be null: a solid colour.
    SpritePtr sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    /// Sliced: draw the centre (false leaves a frame).
    bool fillCenter = true;
    /// Sliced: borders shrink by this factor (2: half as thick).
    float pixelsPerUnitMultiplier = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0 = from the left (horizontal) or bottom (vertical); 1 = from the right or top.
    int fillOrigin = 0;
    /// 0..1 of the sprite shown (Filled).
    float fillAmount = 1.0f;

    /// The sprite's size in canvas units; (0, 0) without a sprite.
    Vec2 NativeSize() const;
    /// Sizes the element to NativeSize (both anchors move to anchorMin, as a fixed-size element).
    void SetNativeSize();

    void Draw(const GraphicDrawContext& ctx) override;
    LayoutSizes GetLayoutSizes(RectTransform::Axis axis) const override;

private:
    Rect AspectRect(const Rect& r) const;
};

} // namespace engine

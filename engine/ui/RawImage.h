#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <memory>

namespace engine {

class Texture;

/// Draws a whole texture (or the part `uvRect` of it) over its rectangle: a picture made at run time, such
/// as the captured screenshot in its preview. Shares ownership of the texture; null draws nothing (and,
/// as a raycast target, still blocks taps).
class RawImage final : public Graphic, public ILayoutElement {
public:
    std::shared_ptr<Texture> texture;
    /// Part of the texture shown, 0..1, x/y = its top-left corner.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    /// Sizes the element to the texture's pixel size (times the shown part), anchors as SetNativeSize of Image.
    void SetNativeSize();

    void Draw(const GraphicDrawContext& ctx) override;
    LayoutSizes GetLayoutSizes(RectTransform::Axis axis) const override;
};

} // namespace engine

/*
 * Shows a texture, or a part of it, stretched over the element's rectangle, and offers the pixel
 * size of that part as the element's preferred size.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Painter.h"
#include "engine/resources/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize()
{
    if (!texture) return;
    RectTransform& rt = rectTransform();
    // With both anchors at one point sizeDelta is the whole size: a 200 x 100 texture showing half
    // its width gives 100 x 100.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = {static_cast<float>(texture->width()) * uvRect.width, static_cast<float>(texture->height()) * uvRect.height};
}

LayoutSizes RawImage::GetLayoutSizes(RectTransform::Axis axis) const
{
    // The -1 leaves the flexible size to other components; min and preferred are real answers of
    // 0.
    if (!texture) return {0.0f, 0.0f, -1.0f};
    const float native = axis == RectTransform::Axis::Horizontal ? static_cast<float>(texture->width()) * uvRect.width
                                                                 : static_cast<float>(texture->height()) * uvRect.height;
    return {0.0f, native, -1.0f};
}

void RawImage::Draw(const GraphicDrawContext& ctx)
{
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    Color c = drawColor();
    c.a *= ctx.alpha;
    if (c.a <= 0.0f) return;
    ctx.painter.DrawRect(texture.get(), ctx.rect, uvRect, c);
}

} // namespace engine

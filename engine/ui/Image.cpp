/*
 * Draws a sprite, or a plain colour in its absence, and tells layouts how large that picture
 * naturally is. Drawing multiplies the group alpha into the colour, then picks a painter call by
 * image type, fitting the rectangle to the sprite's aspect or cutting it first where the settings
 * ask for that. Sizes in canvas units come from the root canvas's scaler and the sprite's own
 * density, looked up at each use, so a change in either shows without any refresh call.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
// The scaler is read from the root canvas, so images in nested canvases share one scale; 100
// applies when there is no canvas or scaler.
float ReferencePixelsPerUnit(const Graphic& g)
{
    if (const Canvas* c = g.GetComponentInParent<Canvas>())
        if (const Canvas* root = c->rootCanvas())
            if (const auto* scaler = root->GetComponent<CanvasScaler>()) return scaler->referencePixelsPerUnit;
    return 100.0f;
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The sprite's rectangle as texture coordinates (0..1, top-left origin).
Rect SpriteUv(const Sprite& s)
{
    // A sprite 64 pixels wide at x = 128 of a 256-pixel texture gets u = 0.5 and width 0.25. The
    // lower limit of 1 avoids dividing by zero.
    const float tw = s.texture ? static_cast<float>(std::max(1, s.texture->width())) : 1.0f;
    const float th = s.texture ? static_cast<float>(std::max(1, s.texture->height())) : 1.0f;
    return {static_cast<float>(s.rect.x) / tw, static_cast<float>(s.rect.y) / th, static_cast<float>(s.rect.width) / tw,
            static_cast<float>(s.rect.height) / th};
}
} // namespace

Vec2 Image::NativeSize() const
{
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) return {};
    // A 200-pixel sprite at 200 pixels per unit, with the reference at 100, is 100 units wide.
    const float unitsPerPixel = ReferencePixelsPerUnit(*this) / sprite->pixelsPerUnit;
    return {static_cast<float>(sprite->rect.width) * unitsPerPixel, static_cast<float>(sprite->rect.height) * unitsPerPixel};
}

void Image::SetNativeSize()
{
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // With both anchors on one point, sizeDelta is the element's size itself and not an addition
    // to the parent's.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = NativeSize();
}

LayoutSizes Image::GetLayoutSizes(RectTransform::Axis axis) const
{
    if (!sprite) return {0.0f, 0.0f, -1.0f};
    const Vec2 n = NativeSize();
    const float native = axis == RectTransform::Axis::Horizontal ? n.x : n.y;
    float min = 0.0f;
    if (type == Type::Sliced && sprite->IsSliced()) {
        // The minimum is the room both borders take: 12 + 12 pixels at scale 1 and multiplier 2
        // need 12 units. Draw uses the same formula for the slices, so the two must change
        // together.
        const float upp = (ReferencePixelsPerUnit(*this) / std::max(0.001f, sprite->pixelsPerUnit)) / std::max(0.001f, pixelsPerUnitMultiplier);
        min = (axis == RectTransform::Axis::Horizontal ? sprite->borderLeft + sprite->borderRight
                                                       : sprite->borderBottom + sprite->borderTop) * upp;
    }
    return {min, native, -1.0f};
}

// A 200 x 100 sprite in a 100 x 100 rectangle becomes 100 x 50, and the spare 50 is split by the
// pivot: 0.5 raises it by 25, 0 leaves it at the bottom. Empty sizes return the rectangle
// unchanged, as no ratio can be formed.
Rect Image::AspectRect(const Rect& r) const
{
    if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteAspect = static_cast<float>(sprite->rect.width) / static_cast<float>(sprite->rect.height);
    const float rectAspect = r.width / r.height;
    const Vec2 pv = rectTransform().pivot;
    Rect out = r;
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * pv.y;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * pv.x;
    }
    return out;
}

void Image::Draw(const GraphicDrawContext& ctx)
{
    const Color c = WithAlpha(drawColor(), ctx.alpha);
    // Nothing is emitted for an invisible image, yet it can still block taps, since hit testing
    // does not look at the colour.
    if (c.a <= 0.0f || ctx.rect.width <= 0.0f || ctx.rect.height <= 0.0f) return;
    if (!sprite || !sprite->texture) {
        ctx.painter.FillRect(ctx.rect, c);
        return;
    }
    switch (type) {
    case Type::Simple:
        ctx.painter.DrawSprite(*sprite, preserveAspect ? AspectRect(ctx.rect) : ctx.rect, c);
        return;
    case Type::Sliced: {
        const float upp = (ReferencePixelsPerUnit(*this) / std::max(0.001f, sprite->pixelsPerUnit)) / std::max(0.001f, pixelsPerUnitMultiplier);
        ctx.painter.DrawSliced(*sprite, ctx.rect, c, upp, fillCenter);
        return;
    }
    case Type::Filled: {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        // The aspect fit comes before the cut, so fillAmount is a share of the visible picture and
        // not of the whole element.
        Rect dst = preserveAspect ? AspectRect(ctx.rect) : ctx.rect;
        Rect uv = SpriteUv(*sprite);
        if (fillMethod == FillMethod::Horizontal) {
            // Quad and texture range shrink by the same fraction, so the picture is uncovered, not
            // squeezed. At 0.25 from the right, a 200-wide quad moves by 150 and shows the last
            // quarter. The offsets need the full widths, so those are overwritten last.
            const float w = dst.width * amount, uw = uv.width * amount;
            if (fillOrigin == 1) {
                dst.x = dst.xMax() - w;
                uv.x = uv.x + uv.width - uw;
            }
            dst.width = w;
            uv.width = uw;
        } else {
            // Texture rows run top-down, the element's y up: the bottom of the element is the end of the uv.
            const float h = dst.height * amount, uh = uv.height * amount;
            // At 0.25 from the top the quad moves up and keeps the start of the uv; from the
            // bottom the quad stays and the uv skips its first three quarters.
            if (fillOrigin == 1) dst.y = dst.yMax() - h;
            else uv.y = uv.y + uv.height - uh;
            dst.height = h;
            uv.height = uh;
        }
        ctx.painter.DrawRect(sprite->texture.get(), dst, uv, c);
        return;
    }
    }
}

} // namespace engine

/*
 * Records what the images of a subtree would draw, so that their state can be compared and
 * measured. A walk runs BeginRecord, Record for its graphics, then EndRecord, whose result says
 * whether a picture may stand in for them. m_scratch holds the states of the current walk, in
 * drawing order as recorded.
 */
#include "engine/ui/CanvasCache.h"

#include "engine/resources/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// Floats are compared exactly, so even a tiny change counts. Sprite and texture are compared by
// address, which is why the version is needed to notice new content in the same texture.
bool CanvasCache::GraphicState::operator==(const GraphicState& o) const
{
    const auto sameMap = [](const Affine2D& a, const Affine2D& b) {
        return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
    };
    return image == o.image && sprite == o.sprite && texture == o.texture && textureVersion == o.textureVersion &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width && rect.height == o.rect.height &&
           sameMap(toRoot, o.toRoot) && type == o.type && fillMethod == o.fillMethod && fillOrigin == o.fillOrigin &&
           fillAmount == o.fillAmount && pixelsPerUnitMultiplier == o.pixelsPerUnitMultiplier &&
           preserveAspect == o.preserveAspect && fillCenter == o.fillCenter;
}

void CanvasCache::OnDisable()
{
    m_picture.Drop();
    m_composed.clear();
    m_live = true;
}

void CanvasCache::BeginRecord()
{
    // Clearing keeps the vector's capacity, so repeated walks can reuse its storage.
    m_scratch.clear();
    m_cacheable = true;
}

void CanvasCache::Record(const Graphic& graphic, const Rect& rect, float alpha, const Affine2D& toRoot)
{
    const auto* image = dynamic_cast<const Image*>(&graphic);
    // One graphic of another kind rules out the picture for the whole walk; nothing sets the flag
    // back before the next BeginRecord.
    if (!image) {
        m_cacheable = false;
        return;
    }
    const Color c = image->drawColor();
    GraphicState s;
    s.image = image;
    s.color = {c.r, c.g, c.b, c.a * alpha};
    // Skipped images leave no state, so changes to an invisible one make no difference to the
    // record.
    if (s.color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;   // draws nothing
    s.sprite = image->sprite.get();
    s.texture = image->sprite ? image->sprite->texture.get() : nullptr;
    s.textureVersion = image->sprite && image->sprite->texture ? image->sprite->texture->version() : 0;
    s.rect = rect;
    s.toRoot = toRoot;
    s.type = static_cast<int>(image->type);
    s.fillMethod = static_cast<int>(image->fillMethod);
    s.fillOrigin = image->fillOrigin;
    s.fillAmount = image->fillAmount;
    s.pixelsPerUnitMultiplier = image->pixelsPerUnitMultiplier;
    s.preserveAspect = image->preserveAspect;
    s.fillCenter = image->fillCenter;
    m_scratch.push_back(s);
}

bool CanvasCache::EndRecord()
{
    if (!m_cacheable) {
        m_picture.Drop();
        m_composed.clear();
        m_live = true;
    }
    return m_cacheable;
}

ComposedPicture::Bounds CanvasCache::RecordedBounds(const Affine2D& rootToTarget) const
{
    ComposedPicture::Bounds bounds;
    for (const GraphicState& s : m_scratch) {
        // The image's own map applies first, then rootToTarget. Two opposite corners of the
        // resulting rectangle are enough to extend the bounds.
        const Rect r = ui::Bounds(rootToTarget * s.toRoot, s.rect);
        bounds.Add({r.x, r.y});
        bounds.Add({r.xMax(), r.yMax()});
    }
    return bounds;
}

} // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/render/Affine2D.h"
#include "engine/render/RenderCache.h"

#include <cstdint>
#include <vector>

namespace engine {

class Graphic;
class Image;

/// Draws the images under its UI element as one picture: the canvas composes them once into a render
/// target at the size they are shown at and then draws that picture as one quad in their place. A saved
/// doll's card preview of 23 layers from a dozen atlases then costs one draw call a frame instead of one
/// per atlas run. The canvas-side sibling of RenderCache, on the same rules (ComposedPicture).
///
/// The picture is composed again, as the canvas draws this element, when what the images draw changes:
/// an image's sprite, the sprite's texture version, colour (with the tint and the groups' alpha above),
/// its way of drawing (type, fill, aspect), its rectangle or its place relative to this element, images
/// joining or leaving (enabled, active); when this element's display scale drifts past the scale step (a
/// card resized, a strip zoomed), when the back end lost its targets, and once when the element comes to
/// rest off the picture's pixels. Moving the element (a strip scrolling) only moves the quad.
///
/// The subtree is still laid out and its raycast targets recorded every frame, so taps and layout behave
/// as without the cache; masks above this element clip the quad, never the picture. The images draw
/// live while the subtree holds a graphic that is not an Image or a mask of its own, while the picture
/// would be larger than ComposedPicture::MAX_SIDE a side, and inside another CanvasCache (which then
/// composes them itself). Disabling the element (a card culled far from view) gives the picture up.
/// Memory: one render target of the shown size plus a pixel of margin. Main thread.
class CanvasCache final : public Component {
public:
    /// Times the picture was composed (for tests and measurements).
    uint64_t composeCount() const { return m_picture.composeCount(); }
    /// True while the images are drawn from the picture.
    bool cached() const { return m_picture.ready() && !m_live; }
    /// The picture (null before the first composition, while drawing live or with nothing to draw).
    const Texture* picture() const { return cached() ? m_picture.texture() : nullptr; }

protected:
    void OnDisable() override;

private:
    friend class UiSystem;

    /// What an image draws, as far as the picture depends on it.
    struct GraphicState {
        const Image* image = nullptr;
        const void* sprite = nullptr;
        const void* texture = nullptr;
        uint32_t textureVersion = 0;
        Color color;             // as drawn: colour, tint and the groups' alpha
        Rect rect;
        Affine2D toRoot;         // the image's space -> this element's space
        int type = 0;
        int fillMethod = 0;
        int fillOrigin = 0;
        float fillAmount = 0.0f;
        float pixelsPerUnitMultiplier = 0.0f;
        bool preserveAspect = false;
        bool fillCenter = false;
        bool operator==(const GraphicState&) const;
    };

    // The canvas's walk (UiSystem) records what the subtree draws, then asks whether to compose.
    void BeginRecord();
    void Record(const Graphic& graphic, const Rect& rect, float alpha, const Affine2D& toRoot);
    /// A part the picture cannot stand for (a mask, a graphic other than an image).
    void RecordUncacheable() { m_cacheable = false; }
    /// False when the images must draw live this frame.
    bool EndRecord();
    /// The recorded images' extent in target pixels, this element's space mapping there by `rootToTarget`.
    ComposedPicture::Bounds RecordedBounds(const Affine2D& rootToTarget) const;

    ComposedPicture m_picture;
    std::vector<GraphicState> m_composed;
    std::vector<GraphicState> m_scratch;
    bool m_cacheable = true;
    bool m_live = true;
};

} // namespace engine

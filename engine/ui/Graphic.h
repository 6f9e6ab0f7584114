#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Painter;
class RectTransform;

/// What a graphic gets when its canvas draws it.
struct GraphicDrawContext {
    Painter& painter;      ///< set to the element's own space (canvas units, pivot at the origin)
    Rect rect;             ///< the element's rectangle in its own space, as laid out this frame
    float alpha;           ///< product of the canvas groups above, to multiply into every colour
    /// Target pixels per canvas unit along x and y (text renders at this density to stay sharp).
    Vec2 pixelsPerUnit;
};

/// Base of everything a canvas draws: images, raw pictures, text labels. Lives on an object with a RectTransform
/// (one is added when missing).
///
/// The drawn colour is color * tint (the look a control's transition gives it) with the alpha of the canvas
/// groups above multiplied in. A graphic that is a raycast target catches pointer events at its rectangle
/// (inside any masks), and so blocks everything beneath it: that is how shields and backdrops work, even
/// fully transparent ones. Drawn each frame while active and enabled, in tree order (later siblings on top).
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Takes pointer events (and blocks them from what lies beneath).
    bool raycastTarget = true;
    /// Multiplied into color; written by a Selectable's colour transition, white otherwise.
    Color tint = Color::White();

    /// The element's RectTransform (added when the object has none yet).
    RectTransform& rectTransform() const;
    /// The colour as drawn, before the group alpha.
    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    /// Emits this graphic's quads. Called by the canvas in draw order.
    virtual void Draw(const GraphicDrawContext& ctx) = 0;
    /// Whether a point of the element's own space counts as a hit (default: inside its rectangle).
    virtual bool HitTest(Vec2 localPoint, const Rect& rect) const;

protected:
    void OnCreate() override;
};

} // namespace engine

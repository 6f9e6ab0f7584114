#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Clips the element's children to its rectangle (its screen bounding box, when turned) when drawn and when
/// hit by the pointer: a scroll view's viewport, a page that hides what slides out of it. Masks nest (the
/// clips intersect).
///
/// Elements that lie wholly outside the clip are skipped with their whole subtree: not laid out, not drawn,
/// their labels not rendered. So a scroll view of hundreds of cells costs what its visible cells cost. (The
/// flip side: a child hanging out of a parent that lies outside the mask is not drawn either.)
///
/// The object's own graphic (if any) is drawn unclipped when showMaskGraphic is set; with it off the graphic
/// is not drawn but still takes taps as a raycast target would.
class RectMask final : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

/// Overrides the sizes a layout group sees for this element, or takes it out of its parent's layout. Each
/// value below 0 leaves the element's own answer (its text, image or group) in place.
class LayoutElement final : public Component, public ILayoutElement {
public:
    /// The parent's layout group skips this element: it keeps its own anchors and position.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    LayoutSizes GetLayoutSizes(RectTransform::Axis axis) const override
    {
        if (axis == RectTransform::Axis::Horizontal) return {minWidth, preferredWidth, flexibleWidth};
        return {minHeight, preferredHeight, flexibleHeight};
    }
    int layoutPriority() const override { return 1; }
};

} // namespace engine

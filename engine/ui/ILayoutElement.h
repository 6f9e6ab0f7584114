#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

/// What an element asks of a layout along one axis, in canvas units. A negative value means "no opinion"
/// (LayoutUtility then takes another component's value, or 0).
struct LayoutSizes {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;   ///< share of the surplus space, relative to its siblings' flexible values
};

/// Implemented by components that have a natural size: text labels, images, layout groups, LayoutElement.
/// When several components of one object answer, the highest priority with an opinion wins for each
/// value, and equal priorities take the larger value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Sizes along `axis`. The vertical answer may depend on the element's current width (wrapped text).
    virtual LayoutSizes GetLayoutSizes(RectTransform::Axis axis) const = 0;
    virtual int layoutPriority() const { return 0; }
};

} // namespace engine

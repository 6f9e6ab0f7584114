#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Sizes its own element to what its content asks for (the layout sizes of the other components on the
/// object: a layout group's children, a label's text, an image's sprite). Applied by the layout pass just
/// before the element's rectangle is computed, horizontally first, so a wrapped label or a grid can
/// answer its height for the width just set.
class ContentSizeFitter final : public Component {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
};

} // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"

#include <concepts>
#include <string>
#include <string_view>

namespace engine {
class Canvas;
class Text;
}

namespace Thimble {

/// A developer's text overlay: shows one line of text, rewriting the label only when the text changes (a
/// value set every frame costs one string compare, not a new text raster).
///
/// When created without a canvas it clones canvasTemplate under its own object (or, with no template
/// named, makes a plain overlay canvas with one label in the top-left corner); without a label it takes the
/// first text label among its children.
class ShowDirectInfo final : public engine::Component {
public:
    /// Sorting order of the overlay canvas it makes itself: above every screen.
    static constexpr int OVERLAY_SORTING_ORDER = 200;

    engine::ObjRef<engine::Canvas> m_Canvas;
    engine::ObjRef<engine::Text> m_Text;
    /// Resource path of the canvas template; may be empty.
    std::string canvasTemplate;
    /// The text shown last.
    std::string currentText;

    void SetText(std::string_view str);
    /// Any printable value, through its text form.
    template <class T>
        requires(!std::convertible_to<const T&, std::string_view>)
    void SetText(const T& value)
    {
        SetText(engine::Log::Format("{0}", value));
    }

protected:
    void OnCreate() override;

private:
    void MakeDefaultCanvas();
};

} // namespace Thimble

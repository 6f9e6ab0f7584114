#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace engine {
class RectTransform;
}

namespace Kiln::View {

/// One tab of a TabBar. The bar sizes and places it (Resize); SetNormal and SetActive are hooks for a
/// subclass that changes the button's look when it is or stops being the current tab.
class TabButton : public engine::Component {
public:
    /// Width `width` (height unchanged), centred at x = left + width / 2 from the bar's centre, y 0.
    virtual void Resize(float width, float left);
    /// No longer (or not) the current tab. Base: nothing.
    virtual void SetNormal() {}
    /// The current tab. Base: nothing.
    virtual void SetActive() {}

    engine::RectTransform* RectLayout() const { return m_RectLayout.Get(); }

protected:
    /// Finds its own UI element (added when missing).
    void OnCreate() override;

    engine::ObjRef<engine::RectTransform> m_RectLayout;
};

} // namespace Kiln::View

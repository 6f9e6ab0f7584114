#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"

namespace game {

/// One button of a SwitchTabMenu: two looks (selected and not) and a tap event. The tap handler OnClick is
/// wired by the template to the button's tap; the menu listens to onClick and knows the button by Id.
class SwitchTabButton final : public engine::Component {
public:
    /// Shown while the tab is selected. Weak; may be empty.
    engine::ObjRef<engine::GameObject> onDisplay;
    /// Shown while the tab is not selected. Weak; may be empty.
    engine::ObjRef<engine::GameObject> offDisplay;
    /// Raised by OnClick with this button as sender.
    engine::Event<> onClick;

    /// Nothing: the button needs no set-up of its own.
    void Setup() {}
    /// The tap handler: raises onClick.
    void OnClick() { onClick.Raise(this); }
    /// Shows onDisplay exactly when isOn and offDisplay exactly when not.
    void Toggle(bool isOn);
    /// True after Toggle(true) until Toggle(false).
    bool isOn() const { return m_On; }

    /// The button's index in its menu (set by SwitchTabMenu::Setup).
    int Id() const { return m_Id; }
    void SetId(int id) { m_Id = id; }

private:
    int m_Id = 0;
    bool m_On = false;
};

} // namespace game

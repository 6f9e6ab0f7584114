#pragma once
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on/off switch: a tap (or Return/Space while focused) flips isOn and raises onValueChanged with the
/// new value. `graphic` (a check mark) is shown while on. In a ToggleGroup only one toggle is on at a time.
class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Shown while on. Weak.
    ObjRef<Graphic> graphic;
    /// Raised with the new value whenever isOn changes through SetIsOn, a tap or the group.
    Signal<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    /// Changes the value and raises onValueChanged when it changed.
    void SetIsOn(bool on);
    /// Changes the value without raising the event (setting up a screen from saved data).
    void SetIsOnWithoutNotify(bool on);
    /// Joins a group (null leaves it). The group is weak.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

    ~Toggle() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();
    void Flip();
    bool m_isOn = false;
    ObjRef<ToggleGroup> m_group;
};

} // namespace engine

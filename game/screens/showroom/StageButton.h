#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/input/PointerEvent.h"

namespace game {

/// A button standing on the stage (a sprite with a collider): the placed doll's remove button. A press on
/// its collider takes the finger from the gestures (so the doll under it neither moves nor turns), and a
/// release still over the collider raises onClick. Main thread.
class StageButton final : public engine::Component, public engine::IPointerHandler {
public:
    /// Raised with this button on a completed tap.
    engine::Event<> onClick;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    bool m_pressed = false;
};

} // namespace game

#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that does something when tapped: onClick is raised when a press that began on it ends on it
/// without turning into a drag, or when it is focused and the player presses Return or Space. Nothing
/// while it is not interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Raised after the tap, on the main thread, from the event system's input phase.
    Signal<> onClick;

    /// Raises onClick as a tap would (when interactable).
    void Press();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
};

} // namespace engine

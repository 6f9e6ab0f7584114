#pragma once
#include "engine/core/Component.h"

namespace game {

struct ShowroomCharacterData;

/// A marker for stage objects that may be moved by dragging. It carries no behaviour of its own:
/// DraggableScript does the moving and the showroom stores the placement.
class MovableDragObject final : public engine::Component {
public:
    /// Takes the placement the object shows; keeps nothing (the showroom owns the placement).
    void Setup(const ShowroomCharacterData& showroomCharacterData);
};

} // namespace game

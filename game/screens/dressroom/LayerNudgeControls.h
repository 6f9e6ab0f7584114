#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

/// The dress room's two small layer buttons: the current tab's worn item up past the slot above it, or
/// down past the slot beneath (DollLayers::Nudged). They stand above "Surprise me" at the right; the screen
/// enables each only when its move is possible. Main thread.
class LayerNudgeControls final : public engine::Component {
public:
    engine::ObjRef<engine::Button> upButton;
    engine::ObjRef<engine::Button> downButton;

    /// Builds the pair under `canvas`, the lower one `bottom` canvas units above the screen's bottom at the
    /// right edge; `onNudge(+1 or -1)` runs on a tap while `owner` lives.
    static LayerNudgeControls* Build(engine::GameObject* canvas, float bottom, engine::Object* owner,
                                     std::function<void(int)> onNudge);
    /// Enables the buttons.
    void SetPossible(bool up, bool down);
};

} // namespace game

#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/components/MgAnimBase.h"

namespace game {

/// Moves a scene object, on real time: Show jumps to the world position (startPos, 0), then tweens the local
/// position to (endPos, 0); Hide tweens the local position back to (startPos, 0). For an object at the top
/// level world and local positions are the same; under a moved parent the two differ, as authored.
class MgWorldMove final : public MgAnimBase {
public:
    engine::tween::Ease easeType = engine::tween::Ease::OutQuad;
    engine::Vec2 startPos;
    engine::Vec2 endPos;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
};

} // namespace game

#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/components/MgAnimBase.h"

namespace game {

/// Slides a UI element by its anchored position (canvas units), on real time: shown at endPos, hidden at
/// startPos. Show jumps to startPos first, so it always slides in from the same place.
class MgAnimMove final : public MgAnimBase {
public:
    engine::tween::Ease easeType = engine::tween::Ease::OutQuad;
    engine::Vec2 startPos;
    engine::Vec2 endPos;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
};

} // namespace game

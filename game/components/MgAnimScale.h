#pragma once
#include "engine/tween/Ease.h"
#include "game/components/MgAnimBase.h"

namespace game {

/// Scales its object uniformly: 1 when shown, 0 when hidden, on game time (it speeds up and slows down with
/// the time scale).
class MgAnimScale final : public MgAnimBase {
public:
    engine::tween::Ease showEaseType = engine::tween::Ease::OutQuad;
    engine::tween::Ease hideEaseType = engine::tween::Ease::OutQuad;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
};

} // namespace game

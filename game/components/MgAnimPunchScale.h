#pragma once
#include "engine/core/Math.h"
#include "game/components/MgAnimBase.h"

namespace game {

/// Punches its object's scale when shown (a little bounce that ends at the scale it started from), on game
/// time, over AnimTime() whether or not `immediately` is asked; hiding does nothing.
class MgAnimPunchScale final : public MgAnimBase {
public:
    engine::Vec3 punchStrength{0.3f, 0.3f, 0.3f};
    /// Swings of the punch (engine/tween treats fewer than 2 as out and straight back).
    int punchVibration = 0;
    /// 0..1: how far each back-swing overshoots the start.
    float punchElasticity = 0.0f;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
};

} // namespace game

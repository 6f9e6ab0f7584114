/*
 * Starts a punch tween on the object's scale at each show, using the authored strength, vibration
 * and elasticity.
 */
#include "game/components/MgAnimPunchScale.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void MgAnimPunchScale::Show(bool /*immediately*/)
{
    engine::tween::PunchScale(gameObject(), punchStrength, AnimTime(), punchVibration, punchElasticity,
                              {.clock = engine::tween::Clock::Game});
}

void MgAnimPunchScale::Hide(bool /*immediately*/) {}

} // namespace game

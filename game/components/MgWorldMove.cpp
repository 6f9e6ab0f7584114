/*
 * Tweens the object's local position to endPos on show and to startPos on hide, with z set to 0 in
 * both. An immediate call uses a tween of duration 0.
 */
#include "game/components/MgWorldMove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void MgWorldMove::Show(bool immediately)
{
    transform().SetPosition({startPos.x, startPos.y, 0.0f});
    engine::tween::MoveLocal(gameObject(), {endPos.x, endPos.y, 0.0f}, immediately ? 0.0f : AnimTime(),
                             {.ease = easeType, .clock = engine::tween::Clock::Real});
}

void MgWorldMove::Hide(bool immediately)
{
    engine::tween::MoveLocal(gameObject(), {startPos.x, startPos.y, 0.0f}, immediately ? 0.0f : AnimTime(),
                             {.ease = easeType, .clock = engine::tween::Clock::Real});
}

} // namespace game

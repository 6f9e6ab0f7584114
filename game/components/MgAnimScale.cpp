/*
 * Drives the object's local scale to 1 or 0, written directly when immediate and otherwise tweened
 * over AnimTime(), with a separate ease for each direction.
 */
#include "game/components/MgAnimScale.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void MgAnimScale::Show(bool immediately)
{
    if (immediately) {
        transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    engine::tween::Scale(gameObject(), 1.0f, AnimTime(), {.ease = showEaseType, .clock = engine::tween::Clock::Game});
}

void MgAnimScale::Hide(bool immediately)
{
    if (immediately) {
        transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        return;
    }
    engine::tween::Scale(gameObject(), 0.0f, AnimTime(), {.ease = hideEaseType, .clock = engine::tween::Clock::Game});
}

} // namespace game

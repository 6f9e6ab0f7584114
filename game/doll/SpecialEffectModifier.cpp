/*
 * Passes colour requests on as onColorChange events without touching a particle system;
 * SetParticleColor is the step that writes a colour to the particles, when a listener calls it.
 */
#include "game/doll/SpecialEffectModifier.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void SpecialEffectModifier::SetColor(engine::Color color) { onColorChange.Raise(color); }

void SpecialEffectModifier::SetDefaultColor() { onColorChange.Raise(defaultColor); }

void SpecialEffectModifier::SetParticleColor(engine::Color color)
{
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        system->startColor = color;
}

} // namespace game

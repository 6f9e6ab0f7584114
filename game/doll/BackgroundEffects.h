#pragma once
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine { class GameObject; }

namespace game {

/// The showroom's particle effects, registered as the templates "BackgroundEffects/<name>" (the effect
/// items' filenames). Each is a root with a SpecialEffectModifier (the effect's default colour) whose
/// onColorChange drives SetParticleColor, over one particle system drawing a white picture from "Effects/"
/// tinted by its start colour.
///
/// Each effect fills EFFECT_AREA world units centred on its root (place the effect display at the centre
/// of the stage view), starts full (prewarmed), and draws at SORTING_ORDER: above a background drawn lower,
/// behind every doll layer (0 and up). Nothing flashes: particles appear small or faint and fade over
/// seconds, far below three flashes a second. Cost: at most a few hundred particles, one batch a frame.
class BackgroundEffects {
public:
    static constexpr std::array<std::string_view, 10> NAMES = {"Snow",  "Hearts",    "Sparkles", "Bubbles",
                                                               "Petals", "Stars",    "Notes",    "Fireflies",
                                                               "Leaves", "Confetti"};
    /// World units covered, centred on the effect's root.
    static constexpr engine::Vec2 EFFECT_AREA{9.0f, 16.0f};
    static constexpr int32_t SORTING_ORDER = -50;

    /// Registers the six templates (replacing earlier registrations).
    static void RegisterTemplates();
    /// Builds the effect `name` under `parent`; null (and an error line) for a name that is not an effect.
    static engine::GameObject* Build(std::string_view name, engine::GameObject* parent);
};

} // namespace game

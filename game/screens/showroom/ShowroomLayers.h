#pragma once
#include "game/doll/DollLayers.h"

#include <cstdint>

namespace game {

/// Sorting orders of the showroom's stage, bottom to top, with gaps. A placed doll in stacking layer n draws
/// its slots at n * DollLayers::LAYER_STRIDE plus the slot's own order (0..99), so dolls start at 0 and never
/// reach the effect while fewer than EFFECT / 100 dolls stand on the stage (far more than fit).
struct ShowroomLayers {
    /// The enlarged copy of the background that fills a window wider or taller than the stage frame.
    static constexpr int32_t SCALED_BACKGROUND = -3000;
    /// The background filling the stage's reference frame.
    static constexpr int32_t BACKGROUND = -2000;
    /// The shadow under each doll's feet, below every doll.
    static constexpr int32_t DOLL_SHADOW = -1000;
    /// The first doll layer; the others follow at LAYER_STRIDE steps.
    static constexpr int32_t DOLLS = 0;
    /// The particle effect, in front of every doll.
    static constexpr int32_t EFFECT = 1'000'000;
    /// The selected doll's remove button and handle: above the effect, so a finger always reaches them.
    static constexpr int32_t STAGE_CONTROLS = 2'000'000;
};

} // namespace game

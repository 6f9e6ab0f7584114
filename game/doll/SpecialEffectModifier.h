#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace game {

/// On the root of every effect object under "BackgroundEffects": the effect's one colour control. The
/// showroom's effect display recolours an effect only through it; what follows the colour is up to the
/// effect, which attaches its listeners to onColorChange (the game's effects attach SetParticleColor, so
/// their particles take the colour). Main thread only.
class SpecialEffectModifier final : public engine::Component {
public:
    /// Raised with the colour the effect is to take (editor-set listeners).
    engine::Signal<engine::Color> onColorChange;
    /// The effect's own colour (editor-set), used when the item brings no colour.
    engine::Color defaultColor = engine::Color::White();

    /// Raises onColorChange with `color` (nothing without listeners).
    void SetColor(engine::Color color);
    /// Raises onColorChange with defaultColor.
    void SetDefaultColor();
    /// The start colour of every particle system on the effect object and its children (inactive ones
    /// included) becomes `color`; particles already alive keep theirs. O(objects of the effect).
    void SetParticleColor(engine::Color color);
};

} // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

#include <vector>

namespace engine {
class GameObject;
class Slider;
} // namespace engine

namespace game {

/// Mirrors a rating slider in a row of star images: with the value v, the first v stars are lit (active)
/// and the others not; 0 lights none. Applied before the first frame and on every value change (the scene
/// wires the slider's change event to OnSliderChange).
class RateSlider final : public engine::Component {
public:
    /// The lit star images, in order. Weak.
    std::vector<engine::ObjRef<engine::GameObject>> stars;
    engine::ObjRef<engine::Slider> m_Slider;

    void OnSliderChange(float value);

protected:
    void OnStart() override;
};

} // namespace game

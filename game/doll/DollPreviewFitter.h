#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

/// Scales its UI element, a fixed-size artboard, uniformly so that it fits inside its parent's rectangle
/// (centred, aspect kept): the saved-doll cards show the whole doll whatever size the card gives it.
/// One rectangle read and at most one scale write a frame.
class DollPreviewFitter final : public engine::Component {
public:
    /// Fits now (also done every late update, so a resized card refits before it is drawn).
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnLateUpdate() override { Fit(); }
};

} // namespace game

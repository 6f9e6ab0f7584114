#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// How many screen points one canvas unit takes, for the root canvas on the same object. With the default
/// mode the screens are laid out for a 640 x 1136 reference screen and scale to the real one: matching the
/// width (match 0) keeps the reference width exactly and lets the height vary, matching the height (1)
/// the reverse; values between blend the two in log space, so 0.5 halves the error of each.
///
/// The canvas's size in canvas units is then the screen size divided by the factor. Read every frame
/// (and on request), so changing a field or the window size takes effect at the next layout.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,   ///< blend by matchWidthOrHeight
        Expand,               ///< the canvas is never smaller than the reference (the smaller factor)
        Shrink,               ///< the canvas is never larger than the reference (the larger factor)
    };

    static constexpr Vec2 DEFAULT_REFERENCE_RESOLUTION{640.0f, 1136.0f};

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// ConstantPixelSize: screen points per canvas unit.
    float scaleFactor = 1.0f;
    Vec2 referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    /// Sprite pixels per canvas unit at a sprite's own pixels-per-unit of 100 (Image::SetNativeSize).
    float referencePixelsPerUnit = 100.0f;

    /// Screen points per canvas unit on a screen of `screenSize` points. Never 0 or negative (1 for a bad
    /// reference or an empty screen).
    float ScaleFactorFor(Vec2 screenSize) const;

    /// The rule itself, for tests and tools.
    static float ComputeMatchFactor(Vec2 screenSize, Vec2 reference, float match);
};

} // namespace engine

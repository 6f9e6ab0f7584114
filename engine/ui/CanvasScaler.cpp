/*
 * Turns a screen size into the scale factor a canvas uses, either a fixed number or a ratio to the
 * reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeMatchFactor(Vec2 screenSize, Vec2 reference, float match)
{
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    // Blending logarithms makes doubling and halving cancel out: width ratio 2 and height ratio
    // 0.5 at match 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(math::Lerp(logWidth, logHeight, std::clamp(match, 0.0f, 1.0f)));
}

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const
{
    float f = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        f = scaleFactor;
    } else if (screenSize.x > 0.0f && screenSize.y > 0.0f && referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        const float fw = screenSize.x / referenceResolution.x;
        const float fh = screenSize.y / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: f = ComputeMatchFactor(screenSize, referenceResolution, matchWidthOrHeight); break;
        case ScreenMatchMode::Expand: f = std::min(fw, fh); break;
        case ScreenMatchMode::Shrink: f = std::max(fw, fh); break;
        }
    }
    // Zero, negative, infinite or NaN factors become 1, since Canvas divides by this value.
    return f > 0.0f && std::isfinite(f) ? f : 1.0f;
}

} // namespace engine

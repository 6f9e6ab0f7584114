#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/ui/UiPlacement.h"

#include <memory>
#include <string_view>

namespace engine {

class GameObject;
class Image;
class RawImage;
class RectTransform;
class Slider;
class Texture;

/// A hue/saturation/value colour control: a square where x is the saturation and y the value, for the
/// current hue, beside a hue strip. The player drags in either (or uses the arrow keys on the focused one);
/// every change raises onValueChanged with the new colour.
///
/// Assigning a colour with SetColor that differs from the one shown (by more than half a step of 8 bits in
/// any channel) raises onValueChanged too, exactly as a change made by the player: a panel that assigns a
/// slot's colour hears it back as the slot's new colour. SetColorWithoutNotify does not. Assigning a grey
/// (no saturation, or no value) keeps the hue the strip shows, so the strip does not jump.
///
/// Build one with Create (which makes its parts); the parts are weak references and may be replaced.
class ColorPicker final : public Component {
public:
    /// Raised with the new colour (alpha as assigned, 1 by default).
    Signal<Color> onValueChanged;

    ObjRef<RawImage> svImage;      ///< the saturation/value square (its texture is made and owned here)
    ObjRef<RectTransform> svHandle;
    ObjRef<Slider> hueSlider;      ///< 0..1
    ObjRef<Image> preview;         ///< shows the colour; may be null

    /// The colour shown.
    Color color() const;
    void SetColor(Color c);
    void SetColorWithoutNotify(Color c);
    float hue() const { return m_h; }
    float saturation() const { return m_s; }
    float value() const { return m_v; }
    /// Sets the three (each 0..1, hue wrapping) as the player would: raises onValueChanged on a change.
    void SetHSV(float h, float s, float v);

    /// Whether the player can change it (both the square and the strip). A read-only swatch when false.
    void SetInteractable(bool interactable);
    bool interactable() const;

    /// Builds a picker under `parent`: the square on the left, the hue strip (stripWidth wide) on the right.
    static ColorPicker* Create(GameObject* parent, std::string_view name, const UiPlacement& placement, float stripWidth = 48.0f);

    // Called by the square's pointer handling (ColorPickerArea).
    void SetSaturationValue(float s, float v);

protected:
    void OnCreate() override;

private:
    void Apply(float h, float s, float v, bool notify);
    void UpdateVisuals();
    void RepaintSquare();

    float m_h = 0.0f, m_s = 0.0f, m_v = 1.0f, m_alpha = 1.0f;
    float m_paintedHue = -1.0f;
    std::shared_ptr<Texture> m_square;
    bool m_applying = false;
};

} // namespace engine

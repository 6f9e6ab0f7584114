#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

/// One preset swatch of the colour picker panel: shows its colour on `icon` and, when its button is
/// tapped, raises onClick with that colour. Main thread only.
class ColorPaletteItem final : public engine::Component {
public:
    /// The image that shows the colour (editor-set). Weak.
    engine::ObjRef<engine::Image> icon;
    /// Shown while the slot being coloured wears this swatch's colour (editor-set; may be empty). Weak.
    engine::ObjRef<engine::GameObject> chosenMark;
    /// Raised with (this swatch, its colour) when tapped.
    engine::Event<engine::Color> onClick;

    /// The swatch's colour, which the icon shows, and its name, which the swatch's AccessibleLabel says
    /// (with ", chosen" while IsChosen).
    void Setup(engine::Color color, const std::string& name);
    /// The swatch's button calls this: raises onClick with the swatch's colour.
    void OnClick();
    engine::Color color() const { return m_Color; }
    /// The slot being coloured in the panel above it wears this colour (as stored: HSV in 255ths).
    bool IsChosen() const;

protected:
    /// Shows chosenMark while IsChosen(): the slot changes from taps, the control, undo and the tabs.
    void OnLateUpdate() override;

private:
    engine::Color m_Color = engine::Color::White();
};

} // namespace game

#pragma once
#include "engine/core/ObjRef.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField;

/// Draws a text field's selection highlight and blinking caret on its label. Made by InputField as the
/// sibling drawn just before the label (the highlight sits behind the letters) and kept on the label's
/// rectangle; takes no taps. Single-line placement: in a multi-line field it follows the first line.
class InputFieldCaret final : public Graphic {
public:
    ObjRef<InputField> field;

    InputFieldCaret() { raycastTarget = false; }
    void Draw(const GraphicDrawContext& ctx) override;
};

} // namespace engine

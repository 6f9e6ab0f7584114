/*
 * Draws a text field's selection highlight and caret, but only during editing. Each Draw call
 * takes the shown string and its byte offsets from the field, has the label turn them into x
 * positions, and fills rectangles one line high.
 */
#include "engine/ui/InputFieldCaret.h"

#include "engine/render/Painter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void InputFieldCaret::Draw(const GraphicDrawContext& ctx)
{
    const InputField* f = field.Get();
    if (!f || !f->isFocused()) return;
    const Text* label = f->textComponent.Get();
    if (!label) return;
    const std::string& shown = f->displayText();
    const float width = label->MeasurePrefix(shown, shown.size());
    // The alignment fraction shares out the spare width: in a rectangle 200 wide, centred text 80
    // wide starts 60 in.
    const float x0 = ctx.rect.x + (ctx.rect.width - width) * AnchorFractions(label->alignment).x;
    const float ppu = std::max(0.01f, ctx.pixelsPerUnit.y);
    // The block's line height is in pixels, so it is divided down to canvas units; without one, a
    // font size of 20 gives 25.
    const float lineHeight = label->block() && label->block()->lineHeight > 0 ? static_cast<float>(label->block()->lineHeight) / ppu
                                                                               : label->fontSize * 1.25f;
    const float top = ctx.rect.yMax() - (ctx.rect.height - lineHeight) * AnchorFractions(label->alignment).y;
    const float bottom = top - lineHeight;

    // Filled before the caret, so the caret stays visible on top.
    if (f->displaySelectionStartByte() != f->displaySelectionEndByte()) {
        const float ends[2] = {x0 + label->CaretX(shown, f->displaySelectionStartByte()),
                               x0 + label->CaretX(shown, f->displaySelectionEndByte())};
        const float a = std::min(ends[0], ends[1]), b = std::max(ends[0], ends[1]);   // reversed in a right-to-left line
        Color c = f->selectionColor;
        c.a *= ctx.alpha;
        ctx.painter.FillRect({a, bottom, b - a, lineHeight}, c);
    }
    if (f->caretVisible()) {
        const float x = x0 + label->CaretX(shown, f->displayCaretByte());
        Color c = f->caretColor;
        c.a *= ctx.alpha;
        ctx.painter.FillRect({x - f->caretWidth * 0.5f, bottom, f->caretWidth, lineHeight}, c);
    }
}

} // namespace engine

#pragma once
#include "engine/render/Font.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

/// A text label: `text` in `font` at `fontSize` canvas units, placed in its rectangle by `alignment`.
///
/// Rich text (on by default): <color=#rrggbb>..</color> (also #rrggbbaa and colour names), <b>..</b>,
/// <i>..</i>; the label's colour is the colour of untagged text. Wrapping breaks lines at spaces to stay
/// inside the rectangle's width; Overflow never wraps. Vertical Truncate clips lines below the rectangle.
///
/// Cost: the label is rasterised (through the App's TextCache) when it is first drawn and again only when
/// its text, font, size, style, colour markup or wrap width change; a label that is never visible (hidden,
/// or outside a mask) is never rasterised. It renders at the density it is shown at (canvas scale), so it
/// stays sharp on any screen. The font defaults to the UI font (UiSystem::DefaultFont) when null.
class Text final : public Graphic, public ILayoutElement {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    /// UTF-8, '\n' breaks lines.
    std::string text;
    FontPtr font;
    /// Em height in canvas units.
    float fontSize = 32.0f;
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    /// One line that is wider than the rectangle is cut at a character and ends with an ellipsis ("…"), so
    /// a long name never runs over its neighbours. For single-line text without rich-text tags, drawn
    /// unwrapped (the horizontal overflow is not consulted); layout still measures the whole text. The cut
    /// is worked out when the label is rasterised (a few font measurements), not every frame.
    bool ellipsis = false;

    Text() { raycastTarget = false; }

    /// Size the text takes in canvas units: unwrapped width, and the height wrapped at `width` (0: none).
    Vec2 Measure(float width = 0.0f) const;
    /// Width in canvas units of the first `byteCount` bytes of `plain` (no markup) as this label shows it,
    /// for a caret. O(length) through SDL_ttf; nothing is cached.
    float MeasurePrefix(std::string_view plain, size_t byteCount) const;
    /// Where the unwrapped first line starts, in the element's own space, for a block `width` canvas units
    /// wide in the current rect (alignment applied).
    float LineStartX(float width) const;

    /// The font in use (font, or the UI font).
    FontPtr fontInUse() const;
    /// The last rasterised block (null before the first draw).
    const TextBlockPtr& block() const { return m_block; }
    /// How many times this label has asked for a new raster (benchmarks check it stays flat).
    size_t rasterCount() const { return m_rasterCount; }

    void Draw(const GraphicDrawContext& ctx) override;
    LayoutSizes GetLayoutSizes(RectTransform::Axis axis) const override;

private:
    TextStyle StyleAt(float pixelsPerUnit, float wrapWidthUnits) const;
    /// The string handed to the cache: with colour markup, the label's own colour is baked in around it.
    std::string RasterString(bool& baked) const;
    float LayoutPixelsPerUnit() const;
    /// `text`, or its longest prefix that fits `widthPixels` with the ellipsis appended (cached).
    const std::string& Fitted(const FontPtr& font, const TextStyle& style, int widthPixels);

    TextBlockPtr m_block;
    FontPtr m_blockFont;
    std::string m_blockText;
    TextStyle m_blockStyle;
    bool m_blockBaked = false;
    size_t m_rasterCount = 0;

    // The ellipsis cut, for one (text, font, style, width).
    std::string m_fitSource;
    FontPtr m_fitFont;
    TextStyle m_fitStyle;
    int m_fitWidth = -1;
    std::string m_fitResult;

    // Measurement cache (layout asks every frame).
    mutable std::string m_measureText;
    mutable TextStyle m_measureStyle;
    mutable FontPtr m_measureFont;
    mutable Vec2 m_measured;
    mutable bool m_measureValid = false;
};

} // namespace engine

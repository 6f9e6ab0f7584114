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
    /// Shrink to fit (0: off). A text too wide for one line is drawn smaller, down to this size; still too
    /// wide, it wraps onto up to maxLines lines at the largest size from fontSize down to this one at which
    /// the lines fit the rectangle, breaking at spaces or after a hyphen, never inside a word. Only a text that fits no way is cut (with the
    /// ellipsis when set, at this size) and reads as Truncated(). Worked out when the text, the
    /// rectangle or the sizes change (a few font measurements), not every frame.
    float minFontSize = 0.0f;
    int maxLines = 2;

    Text() { raycastTarget = false; }

    /// Size the text takes in canvas units: unwrapped width, and the height wrapped at `width` (0: none).
    Vec2 Measure(float width = 0.0f) const;
    /// Width in canvas units of the first `byteCount` bytes of `plain` (no markup) as this label shows it,
    /// for a caret. O(length) through SDL_ttf; nothing is cached.
    float MeasurePrefix(std::string_view plain, size_t byteCount) const;
    /// Where a caret before byte `byteCount` of the unwrapped line `plain` stands, in canvas units from the
    /// line's left end: the width before it, or in a right-to-left line (FontFallback's paragraph rule)
    /// the width after it.
    float CaretX(std::string_view plain, size_t byteCount) const;
    /// Where the unwrapped first line starts, in the element's own space, for a block `width` canvas units
    /// wide in the current rect (alignment applied).
    float LineStartX(float width) const;

    /// The font in use (font, or the UI font).
    FontPtr fontInUse() const;
    /// The size the text is drawn at in its current rectangle: fontSize, or smaller when shrunk to fit.
    float ShownSize() const;
    /// The text does not show whole in its rectangle: cut with an ellipsis, clipped below it, or (shrink
    /// to fit) fitting at no allowed size. What the UI probe reports, and what layout tests check.
    bool Truncated() const;
    /// The last rasterised block (null before the first draw).
    const TextBlockPtr& block() const { return m_block; }
    /// How many times this label has asked for a new raster (benchmarks check it stays flat).
    size_t rasterCount() const { return m_rasterCount; }

    void Draw(const GraphicDrawContext& ctx) override;
    LayoutSizes GetLayoutSizes(RectTransform::Axis axis) const override;

private:
    /// How shrink to fit shows the text in a rectangle `width` x `height` canvas units.
    struct Fit {
        float size = 0.0f;
        bool wrap = false;
        bool fits = true;
        /// Wrapped: the text with its line breaks (at spaces, or after a hyphen).
        std::string lines;
    };
    const Fit& FitIn(float width, float height) const;
    /// Size in canvas units at `sizeUnits`, wrapped at `wrapWidthUnits` (0: one line).
    Vec2 MeasureAt(float sizeUnits, float wrapWidthUnits) const;
    TextStyle StyleAt(float pixelsPerUnit, float wrapWidthUnits, float sizeUnits = -1.0f, bool forceWrap = false) const;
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

    // The shrink-to-fit answer, for one (text, font, sizes, rectangle, density).
    struct FitKey {
        std::string text;
        FontPtr font;
        float fontSize = 0.0f, minFontSize = 0.0f, width = -1.0f, height = -1.0f, ppu = 0.0f;
        int maxLines = 0;
        bool bold = false, italic = false;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey m_fitKey;
    mutable Fit m_fit;
    // Measurement cache (layout asks every frame).
    mutable std::string m_measureText;
    mutable TextStyle m_measureStyle;
    mutable FontPtr m_measureFont;
    mutable Vec2 m_measured;
    mutable bool m_measureValid = false;
};

} // namespace engine

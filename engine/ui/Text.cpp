/*
 * Measures a label and draws it as a raster block obtained from TextCache. Measuring converts
 * canvas units to pixels at the canvas scale and divides the result back, while Draw works at the
 * painter's own density. FitIn chooses a size and line breaks when minFontSize is positive, and
 * Fitted shortens a line with an ellipsis; both remember their last result with the inputs it came
 * from. Draw picks its string and style from these, fetches a block only when one of them or the
 * font changed, and places it by the alignment.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/FontFallback.h"
#include "engine/render/Painter.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace engine {

namespace {
TextAlign AlignOf(TextAnchor a)
{
    const float h = AnchorFractions(a).x;
    return h < 0.25f ? TextAlign::Left : h > 0.75f ? TextAlign::Right : TextAlign::Center;
}

int ToByte(float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
} // namespace

FontPtr Text::fontInUse() const { return font ? font : UiSystem::Current().DefaultFont(); }

// Held to at least 0.01 because callers divide by it.
float Text::LayoutPixelsPerUnit() const
{
    // Layout measures at the density the label will be drawn at (canvas scale), so widths agree with the
    // raster to within rounding.
    if (const Canvas* c = GetComponentInParent<Canvas>()) return std::max(0.01f, c->scaleFactor());
    return 1.0f;
}

TextStyle Text::StyleAt(float ppu, float wrapWidthUnits, float sizeUnits, bool forceWrap) const
{
    TextStyle s;
    // A sizeUnits of zero or less means fontSize. Size 14 at 1.5 pixels per unit gives 21 pixels.
    s.size = std::clamp(static_cast<int>(std::lround((sizeUnits > 0.0f ? sizeUnits : fontSize) * ppu)), 1, 512);
    s.bold = bold;
    s.italic = italic;
    s.align = AlignOf(alignment);
    // A wrapWidth of 0 means no wrapping, so a real width is kept to at least 1. The added 0.01
    // stops a product such as 149.9999 from flooring to 149.
    s.wrapWidth = (forceWrap || horizontalOverflow == HorizontalOverflow::Wrap) && wrapWidthUnits > 0.0f
                      ? std::max(1, static_cast<int>(std::floor(wrapWidthUnits * ppu + 0.01f)))
                      : 0;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    return s;
}

// With colour tags in the text, the label's own colour has to be in the raster too, so it is
// wrapped round the whole string; opaque red adds <color=#ff0000ff>. A change of colour then
// changes the string and causes a new raster, which a label without such tags avoids.
std::string Text::RasterString(bool& baked) const
{
    baked = richText && text.find("<color") != std::string::npos;
    if (!baked) return text;
    const Color c = color;
    return fmt::format("<color=#{:02x}{:02x}{:02x}{:02x}>", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)) + text + "</color>";
}

Vec2 Text::Measure(float width) const
{
    const float ppu = LayoutPixelsPerUnit();
    const TextStyle style = StyleAt(ppu, width);
    const FontPtr f = fontInUse();
    // One remembered result, in pixels. Width and density are compared through the style, so
    // asking at two different wrap widths in turn goes back to TextCache each time.
    if (!m_measureValid || m_measureText != text || !(m_measureStyle == style) || m_measureFont != f) {
        m_measured = f ? TextCache::Current().Measure(f, text, style) : Vec2{};
        m_measureText = text;
        m_measureStyle = style;
        m_measureFont = f;
        m_measureValid = true;
    }
    return {m_measured.x / ppu, m_measured.y / ppu};
}

// Leaves Measure's remembered result alone, so FitIn can probe many sizes without displacing it. A
// positive wrap width forces wrapping whatever horizontalOverflow says.
Vec2 Text::MeasureAt(float sizeUnits, float wrapWidthUnits) const
{
    const FontPtr f = fontInUse();
    if (!f) return {};
    const float ppu = LayoutPixelsPerUnit();
    const Vec2 px = TextCache::Current().Measure(f, text, StyleAt(ppu, wrapWidthUnits, sizeUnits, wrapWidthUnits > 0.0f));
    return {px.x / ppu, px.y / ppu};
}

// Tries, in order, one line at full size, one line made smaller, then wrapped lines; height and
// maxLines count only for the wrapped stage. The reference is to m_fit, which the next call with
// different inputs overwrites.
const Text::Fit& Text::FitIn(float width, float height) const
{
    FitKey key{text, fontInUse(), fontSize, minFontSize, width, height, LayoutPixelsPerUnit(), maxLines, bold, italic};
    if (key == m_fitKey) return m_fit;
    m_fitKey = std::move(key);
    m_fit = {fontSize, false, true};
    const FontPtr f = m_fitKey.font;
    if (text.empty() || !f || minFontSize <= 0.0f) return m_fit;
    const float slack = 0.5f;   // rounding between the layout's and the raster's pixel sizes
    // Keeps the lower bound from exceeding fontSize, which std::clamp below requires.
    const float least = std::min(minFontSize, fontSize);
    const Vec2 whole = MeasureAt(fontSize, 0.0f);
    if (whole.x <= width + slack) return m_fit;
    // One line, smaller: start from the proportional size and step down until it fits.
    float size = std::clamp(std::floor(fontSize * width / std::max(whole.x, 1.0f) * 2.0f) / 2.0f, least, fontSize);
    for (;; size = std::max(least, size - 0.5f)) {
        if (MeasureAt(size, 0.0f).x <= width + slack) {
            m_fit.size = size;
            return m_fit;
        }
        if (size <= least) break;
    }
    // Wrapped: the largest size whose lines fit. Breaks go at spaces and after hyphens ("Off-Shoulder"
    // may end a line at "Off-"), laid out greedily here, so the raster only follows the line ends.
    std::vector<std::string> pieces;   // each ends where a line may break (its trailing space included)
    for (size_t i = 0; i < text.size();) {
        size_t end = text.find_first_of(" -", i);
        end = end == std::string::npos ? text.size() : end + 1;
        pieces.push_back(text.substr(i, end - i));
        i = end;
    }
    auto trimmed = [](std::string line) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    };
    const float ppu = m_fitKey.ppu;
    // Limits the sizes tried to about seven: from 24 down to 12 the step is 2. Small ranges step
    // by a whole unit.
    const float step = std::max(1.0f, (fontSize - least) / 6.0f);
    for (size = fontSize;; size = std::max(least, size - step)) {
        const TextStyle style = StyleAt(ppu, 0.0f, size);
        auto widthOf = [&](const std::string& line) { return TextCache::Current().Measure(f, line, style).x / ppu; };
        std::vector<std::string> lines;
        bool ok = true;
        for (const std::string& piece : pieces) {
            // The trailing space is ignored when testing the width but stays in the line, so a
            // following piece is still separated from it.
            if (!lines.empty() && widthOf(trimmed(lines.back() + piece)) <= width + slack) {
                lines.back() += piece;
                continue;
            }
            if (widthOf(trimmed(piece)) > width + slack) ok = false;   // a word wider than a line
            lines.push_back(piece);
        }
        std::string joined;
        for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + trimmed(line);
        if (ok && static_cast<int>(lines.size()) <= maxLines && TextCache::Current().Measure(f, joined, style).y / ppu <= height + slack) {
            m_fit = {size, true, true, std::move(joined)};
            return m_fit;
        }
        if (size <= least) break;
    }
    // Nothing fitted: the least size, unwrapped, with fits false. That flag lets Draw add the
    // ellipsis and makes Truncated return true.
    m_fit = {least, false, false};
    return m_fit;
}

float Text::ShownSize() const
{
    if (minFontSize <= 0.0f) return fontSize;
    const Rect r = rectTransform().rect();
    return FitIn(r.width, r.height).size;
}

bool Text::Truncated() const
{
    if (text.empty()) return false;
    const Rect r = rectTransform().rect();
    const float slack = 0.5f;
    if (minFontSize > 0.0f) return !FitIn(r.width, r.height).fits;
    // With rich text a '<' may open a tag, which cutting by characters could split, so such text
    // is not treated as a plain line. Draw applies the same test before using the ellipsis.
    const bool plainLine = text.find('\n') == std::string::npos && !(richText && text.find('<') != std::string::npos);
    if (ellipsis && plainLine) return Measure(0.0f).x > r.width + slack;
    if (horizontalOverflow == HorizontalOverflow::Wrap && verticalOverflow == VerticalOverflow::Truncate)
        return Measure(r.width).y > r.height + slack;
    return false;
}

float Text::MeasurePrefix(std::string_view plain, size_t byteCount) const
{
    const FontPtr f = fontInUse();
    if (!f || byteCount == 0) return 0.0f;
    // Once a block exists, its pixel size gives the density, so widths follow the raster on
    // screen: 21 pixels for fontSize 14 gives 1.5. Before the first draw the layout density stands
    // in.
    const float ppu = m_block ? std::max(0.01f, static_cast<float>(m_blockStyle.size) / std::max(1.0f, fontSize))
                              : LayoutPixelsPerUnit();
    const TextStyle style = StyleAt(ppu, 0.0f);
    const std::string_view prefix = plain.substr(0, std::min(byteCount, plain.size()));
    return static_cast<float>(FontFallback::LineWidth(FontFallback::Find(), *f, prefix, style.size, bold, italic)) / ppu;
}

float Text::CaretX(std::string_view plain, size_t byteCount) const
{
    const float before = MeasurePrefix(plain, byteCount);
    // A right-to-left line starts at its right end, so the distance is taken from the full width:
    // 30 units of prefix in a line of 100 puts the caret at 70, and byte 0 at 100.
    if (!FontFallback::RightToLeftParagraph(plain)) return before;
    return MeasurePrefix(plain, plain.size()) - before;
}

float Text::LineStartX(float width) const
{
    const Rect r = rectTransform().rect();
    return r.x + (r.width - width) * AnchorFractions(alignment).x;
}

LayoutSizes Text::GetLayoutSizes(RectTransform::Axis axis) const
{
    if (axis == RectTransform::Axis::Horizontal) return {0.0f, Measure(0.0f).x, -1.0f};
    // Wrapped height is measured at the rectangle's present width, so the width must be settled
    // before the vertical size is asked for.
    const float width = horizontalOverflow == HorizontalOverflow::Wrap ? rectTransform().rect().width : 0.0f;
    return {0.0f, Measure(width).y, -1.0f};
}

namespace {
/// The ellipsis, U+2026.
constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";

int WidthOf(const Font& font, const TextStyle& style, const std::string& s)
{
    return FontFallback::LineWidth(FontFallback::Find(), font, s, style.size, style.bold, style.italic);
}
} // namespace

// The font must not be null; Draw checks it first. The returned reference holds until a call with
// other inputs.
const std::string& Text::Fitted(const FontPtr& f, const TextStyle& style, int widthPixels)
{
    if (m_fitWidth == widthPixels && m_fitSource == text && m_fitFont == f && m_fitStyle == style) return m_fitResult;
    m_fitSource = text;
    m_fitFont = f;
    m_fitStyle = style;
    m_fitWidth = widthPixels;
    m_fitResult = text;
    if (WidthOf(*f, style, text) <= widthPixels) return m_fitResult;
    // The longest prefix, by whole characters, that still fits with the ellipsis: a binary search over the
    // character boundaries (a label of n characters costs about log2(n) measurements).
    std::vector<size_t> ends;
    // ends[k - 1] is the byte offset just after the k-th character, so a cut never splits a UTF-8
    // sequence.
    for (size_t i = 0; i < text.size();) ends.push_back(i = utf8::Next(text, i));
    size_t lo = 0, hi = ends.size();   // prefix lengths in characters: lo fits, hi is known not to
    // The full text is already too wide without the ellipsis, so hi starts as a known failure.
    // With 10 characters of which 6 fit, the tries are 5 (fits), 7 (too wide), 6 (fits), ending
    // with lo at 6. If lo stays 0, the result is the ellipsis alone.
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (WidthOf(*f, style, text.substr(0, ends[mid - 1]) + std::string(ELLIPSIS)) <= widthPixels) lo = mid;
        else hi = mid;
    }
    std::string cut = lo == 0 ? std::string() : text.substr(0, ends[lo - 1]);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    m_fitResult = cut + std::string(ELLIPSIS);
    return m_fitResult;
}

void Text::Draw(const GraphicDrawContext& ctx)
{
    if (text.empty()) return;
    const FontPtr f = fontInUse();
    if (!f) return;
    const float ppu = std::max(0.01f, ctx.pixelsPerUnit.y);
    // The style has a single density, the vertical one, so the width is rescaled to give the right
    // horizontal pixel count: 100 units at densities 2 by 1 become 200, which is 200 pixels at ppu
    // 1.
    const float widthUnits = ctx.rect.width * ctx.pixelsPerUnit.x / ppu;
    bool cut = ellipsis && text.find('\n') == std::string::npos && !(richText && text.find('<') != std::string::npos);
    TextStyle style = StyleAt(ppu, widthUnits);
    const std::string* lines = nullptr;
    if (minFontSize > 0.0f) {
        // Uses the layout rectangle, as ShownSize and Truncated do, so all three share one
        // remembered fit.
        const Rect r = rectTransform().rect();
        const Fit& fit = FitIn(r.width, r.height);
        style = StyleAt(ppu, 0.0f, fit.size);
        // With shrinking enabled, the ellipsis is a last resort, used only when even the least
        // size failed.
        cut = cut && !fit.fits;
        lines = fit.wrap ? &fit.lines : nullptr;
    }
    if (cut) style.wrapWidth = 0;
    bool baked = false;
    std::string raster = cut     ? Fitted(f, style, static_cast<int>(std::floor(ctx.rect.width * ctx.pixelsPerUnit.x + 0.01f)))
                         : lines ? *lines
                                 : RasterString(baked);
    // Tint, alpha and position are not compared, so fading or moving a label reuses its block.
    if (!m_block || m_blockFont != f || m_blockText != raster || !(m_blockStyle == style)) {
        m_block = TextCache::Current().Get(f, raster, style);
        m_blockFont = f;
        m_blockText = std::move(raster);
        m_blockStyle = style;
        ++m_rasterCount;
    }
    m_blockBaked = baked;
    if (!m_block || !m_block->texture) return;

    // A baked block already carries the label's colour in its pixels, so only the tint is applied
    // on top.
    Color c = baked ? Color{tint.r, tint.g, tint.b, tint.a} : drawColor();
    c.a *= ctx.alpha;
    if (c.a <= 0.0f) return;

    const float w = static_cast<float>(m_block->width) / std::max(0.01f, ctx.pixelsPerUnit.x);
    const float h = static_cast<float>(m_block->height) / ppu;
    const Vec2 frac = AnchorFractions(alignment);
    Rect dst{ctx.rect.x + (ctx.rect.width - w) * frac.x, 0.0f, w, h};
    // Here y grows upwards, so the block hangs down from the top edge: 20 units of spare height at
    // fraction 0.5 put its top 10 below yMax. A block taller than the rectangle makes the spare
    // height negative and sticks out instead.
    const float top = ctx.rect.yMax() - (ctx.rect.height - h) * frac.y;
    dst.y = top - h;
    // Land the block on whole target pixels, so glyphs are copied, not resampled.
    const Affine2D& m = ctx.painter.transform();
    // Only for transforms without rotation or skew, and with non-zero scales because they are
    // divisors. The correction is found in target pixels and scaled back: 10.3 at scale 2 moves
    // dst.x by -0.15.
    if (m.b == 0.0f && m.c == 0.0f && m.a != 0.0f && m.d != 0.0f) {
        const Vec2 t = m.Apply({dst.x, dst.yMax()});
        dst.x += (std::round(t.x) - t.x) / m.a;
        dst.y += (std::round(t.y) - t.y) / m.d;
    }
    // The half-pixel allowance keeps mere rounding of the block's height from turning clipping on.
    const bool clip = verticalOverflow == VerticalOverflow::Truncate && h > ctx.rect.height + 0.5f / ppu;
    if (clip) ctx.painter.PushClip(ctx.rect);
    ctx.painter.DrawRect(m_block->texture.get(), dst, {0.0f, 0.0f, 1.0f, 1.0f}, c);
    if (clip) ctx.painter.PopClip();
}

} // namespace engine

/*
 * Rasterises one-line labels into an RGBA picture, one glyph at a time, from the metrics and
 * coverage bitmaps of stb_truetype. Load has to succeed first: until then Measure gives 0 and Draw
 * leaves the target as it is. Both turn the text into code points with Decode and add up advances
 * and kerning with Width, so a measured width agrees with what Draw tests against its limit.
 */
#include "tools/lib/TextPainter.h"

#include "engine/core/Utf8.h"
#include "tools/lib/ContentFiles.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools {

struct TextPainter::Font {
    std::string bytes;  // stb_truetype reads the font in place: kept for the font's life
    stbtt_fontinfo info{};
};

namespace {

// The code points of a UTF-8 text; bytes that are not UTF-8 become '?'.
std::vector<int> Decode(std::string_view s)
{
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const engine::utf8::Decoded d = engine::utf8::DecodeAt(s, i);
        out.push_back(d.length == 0 ? '?' : static_cast<int>(d.codePoint));
        // A bad byte has length 0, so step over it by hand; adding 0 would loop forever.
        i += d.length == 0 ? 1 : d.length;
    }
    return out;
}

// Unrounded pen travel in pixels, with kerning only between neighbours. Draw moves its pen by the
// same sums, so change the two together or the fitting test no longer matches the drawn text.
float Width(const stbtt_fontinfo& info, const std::vector<int>& cps, float scale)
{
    float width = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, cps[i], &advance, &bearing);
        width += advance * scale;
        if (i + 1 < cps.size())
            width += stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1]) * scale;
    }
    return width;
}

} // namespace

// Defined here because Font is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
TextPainter::TextPainter() = default;
TextPainter::~TextPainter() = default;

bool TextPainter::Load(const std::filesystem::path& file)
{
    // Dropped before reading, so a failed load leaves no font instead of the previous one.
    m_font.reset();
    auto bytes = ContentFiles::Read(file);
    if (!bytes)
        return false;
    auto font = std::make_unique<Font>();
    font->bytes = std::move(*bytes);
    // Taken only after the bytes reached their final place: info keeps this pointer, and moving
    // the unique_ptr later does not move the Font.
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, data, offset))
        return false;
    m_font = std::move(font);
    return true;
}

bool TextPainter::Loaded() const
{
    return m_font != nullptr;
}

int TextPainter::Measure(std::string_view text, float pixelHeight) const
{
    if (!m_font)
        return 0;
    const float scale = stbtt_ScaleForPixelHeight(&m_font->info, pixelHeight);
    // Rounded up, so 41.2 gives 42 and the text fits a box of the measured width.
    return static_cast<int>(std::ceil(Width(m_font->info, Decode(text), scale)));
}

void TextPainter::Draw(Image& target, int x, int baselineY, std::string_view text, float pixelHeight, uint32_t rgb,
                       int maxWidth) const
{
    if (!m_font)
        return;
    const float scale = stbtt_ScaleForPixelHeight(&m_font->info, pixelHeight);
    std::vector<int> cps = Decode(text);
    if (Width(m_font->info, cps, scale) > maxWidth) {
        // Drop characters until the text and an ellipsis fit; labels are short, so this stays cheap.
        const std::vector<int> dots = {'.', '.', '.'};
        while (!cps.empty()) {
            // The whole candidate is measured again because the kerning before the first dot
            // depends on the character left in front of it.
            std::vector<int> candidate = cps;
            candidate.insert(candidate.end(), dots.begin(), dots.end());
            if (Width(m_font->info, candidate, scale) <= maxWidth)
                break;
            cps.pop_back();
        }
        cps.insert(cps.end(), dots.begin(), dots.end());
    }

    float pen = static_cast<float>(x);
    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < cps.size(); ++i) {
        // The fraction of the pen goes into the rasteriser and the whole part into ox: a pen at
        // 10.25 draws from column 10 with shift 0.25. The box and the bitmap need the same shift
        // to agree in size.
        const float shift = pen - std::floor(pen);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(&m_font->info, cps[i], scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box; it draws nothing but still advances the pen below.
        if (gw > 0 && gh > 0) {
            glyph.assign(static_cast<size_t>(gw) * gh, 0);
            stbtt_MakeCodepointBitmapSubpixel(&m_font->info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, cps[i]);
            // y0 counts down from the baseline, so it is negative above it: -12 with a baseline of
            // 40 starts at row 28.
            const int ox = static_cast<int>(std::floor(pen)) + x0, oy = baselineY + y0;
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    const int tx = ox + gx, ty = oy + gy;
                    if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height())
                        continue;
                    const float a = glyph[static_cast<size_t>(gy) * gw + gx] / 255.0f;
                    // Also keeps outA above 0 for the division below.
                    if (a <= 0)
                        continue;
                    uint8_t* o = target.Pixel(tx, ty);
                    const float colour[3] = {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f,
                                             (rgb & 0xFF) / 255.0f};
                    // Source-over for straight alpha. On a transparent pixel (da 0) with a = 0.5,
                    // outA is 0.5 and the division gives back the full text colour, so glyph edges
                    // do not darken.
                    const float da = o[3] / 255.0f, outA = a + da * (1 - a);
                    for (int ch = 0; ch < 3; ++ch)
                        o[ch] = static_cast<uint8_t>(
                            std::clamp((colour[ch] * a + o[ch] / 255.0f * da * (1 - a)) / outA, 0.0f, 1.0f) * 255.0f +
                            0.5f);
                    o[3] = static_cast<uint8_t>(outA * 255.0f + 0.5f);
                }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&m_font->info, cps[i], &advance, &bearing);
        pen += advance * scale;
        if (i + 1 < cps.size())
            pen += stbtt_GetCodepointKernAdvance(&m_font->info, cps[i], cps[i + 1]) * scale;
    }
}

} // namespace tools

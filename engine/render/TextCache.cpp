#include "engine/render/TextCache.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/FontFallback.h"
#include "engine/resources/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <fmt/format.h>

namespace engine {

namespace {

// Reads the part after "color=". Nothing is returned for a value it does not know, which makes the
// parser show the tag as text.
std::optional<Color> ParseColorValue(std::string_view v)
{
    // The length test keeps a lone quote from counting as its own closing quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        const std::string_view hex = v.substr(1);
        // At most eight digits, so the value fits in 32 bits; the length also tells whether alpha
        // is included.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        unsigned value = 0;
        for (char c : hex) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return std::nullopt;
            value = value * 16 + static_cast<unsigned>(d);
        }
        return Color::FromHex(value, hex.size() == 8);
    }
    struct Named { const char* name; unsigned rgb; };
    static constexpr Named NAMES[] = {{"red", 0xFF0000}, {"green", 0x008000}, {"blue", 0x0000FF}, {"white", 0xFFFFFF},
                                      {"black", 0x000000}, {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"cyan", 0x00FFFF},
                                      {"magenta", 0xFF00FF}, {"grey", 0x808080}, {"gray", 0x808080}};
    // Names must match exactly, in lower case, while hex digits may be in either case.
    for (const Named& n : NAMES)
        if (v == n.name) return Color::FromHex(n.rgb);
    return std::nullopt;
}

/// Bytes of the UTF-8 sequence starting at s[i] (1 for stray bytes, so broken text still advances).
size_t Utf8Length(std::string_view s, size_t i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // such as 0xA9 matches no pattern and counts as one.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the string is shortened to the bytes that remain.
    return std::min(n, s.size() - i);
}

// A word, or part of one, set on a line. `run` indexes the runs and their faces; `x` is in pixels
// from the line's start, before alignment.
struct Placed {
    size_t run;
    std::string text;
    int x;
};
struct Line {
    std::vector<Placed> pieces;
    int width = 0;   // to the end of the last word (trailing spaces left out)
};

/// Copies a rendered run onto the block where it is more opaque than what is there (runs do not overlap
/// except for a pixel of italic overhang, where the stronger coverage wins).
void MergeMax(SDL_Surface* dst, SDL_Surface* src, int ox, int oy, float alphaScale)
{
    // RGBA32 puts the bytes in R, G, B, A order on any platform, which the indexing below and the
    // canvas both rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const int ty = oy + y;
        // Glyphs may reach past the canvas, for instance with a small line spacing; rows and
        // columns outside it are skipped.
        if (ty < 0 || ty >= dst->h) continue;
        const uint8_t* s = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        uint8_t* d = static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const int tx = ox + x;
            if (tx < 0 || tx >= dst->w) continue;
            // Scales coverage by the run's own alpha, rounding to nearest: 200 at 0.25 gives 50.
            const uint8_t a = static_cast<uint8_t>(s[x * 4 + 3] * alphaScale + 0.5f);
            if (a > d[tx * 4 + 3]) {
                d[tx * 4 + 0] = s[x * 4 + 0];
                d[tx * 4 + 1] = s[x * 4 + 1];
                d[tx * 4 + 2] = s[x * 4 + 2];
                d[tx * 4 + 3] = a;
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

} // namespace

TextCache& TextCache::Current() { return App::Current().Slot<TextCache>(); }

// Bold and italic are depth counters and colours a stack, so nested tags work and closing an inner
// colour brings back the outer one. "a<b>b</b>" gives a plain run "a" and a bold run "b".
std::vector<TextCache::Run> TextCache::ParseRichText(std::string_view text, bool richText)
{
    std::vector<Run> runs;
    Run current;
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    // Ends the run under the style it was gathered with, so it must come before `restyle`. Empty
    // runs are dropped, as between two adjacent tags.
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
    };
    auto restyle = [&] {
        current.bold = bold > 0;
        current.italic = italic > 0;
        current.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    };
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                std::optional<Color> colour;
                if (tag.substr(0, 6) == "color=") colour = ParseColorValue(tag.substr(6));
                // A closing tag counts only while its kind is open, so the counters never go below
                // zero and the stack is never popped empty. In "a</b>" the tag stays in the text.
                const bool known = tag == "b" || tag == "i" || (tag == "/b" && bold > 0) ||
                                   (tag == "/i" && italic > 0) || (tag == "/color" && !colors.empty()) || colour;
                if (known) {
                    flush();
                    if (tag == "b") ++bold;
                    else if (tag == "/b") --bold;
                    else if (tag == "i") ++italic;
                    else if (tag == "/i") --italic;
                    else if (tag == "/color") colors.pop_back();
                    else colors.push_back(*colour);
                    restyle();
                    i = close + 1;
                    continue;
                }
            }
        }
        current.text.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

// Blocks still held elsewhere stay valid; the hit and miss counts are kept.
void TextCache::Clear()
{
    m_entries.clear();
    m_index.clear();
}

TextBlockPtr TextCache::Get(const FontPtr& font, std::string_view text, const TextStyle& style)
{
    std::string key = fmt::format("{}|{}|{}{}|{}|{}|{}|{}|", static_cast<const void*>(font.get()), style.size,
                                  style.bold ? 1 : 0, style.italic ? 1 : 0, static_cast<int>(style.align),
                                  style.wrapWidth, style.richText ? 1 : 0, style.lineSpacing);
    key.append(text);
    if (auto it = m_index.find(key); it != m_index.end()) {
        // The same address may now be another font: only a live weak pointer to it proves the entry.
        if (!font || it->second->font.lock() == font) {
            m_entries.splice(m_entries.begin(), m_entries, it->second);
            ++m_hits;
            return it->second->block;
        }
        m_entries.erase(it->second);
        m_index.erase(it);
    }
    ++m_misses;
    TextBlockPtr block = Build(font, text, style, true);
    m_entries.push_front(Entry{key, font, block});
    m_index[key] = m_entries.begin();
    Trim();
    // Here no face pointer is held by anyone: the block is made and the callers hold only fonts.
    if (font) font->TrimFaces(OPEN_FACES_PER_FONT);
    if (FontFallback* chain = FontFallback::Find()) chain->TrimFaces(OPEN_FACES_PER_FONT);
    return block;
}

namespace {
// Widened before multiplying. A 200 x 40 picture counts as 32,000 bytes; a block without a texture
// counts as nothing.
size_t PictureBytes(const TextBlock& block)
{
    return block.texture ? static_cast<size_t>(block.texture->width()) * static_cast<size_t>(block.texture->height()) * 4 : 0;
}
// A count of one means the cache's own entry is the sole holder.
bool IsIdle(const TextBlockPtr& block) { return block.use_count() == 1; }
} // namespace

size_t TextCache::idleBytes() const
{
    size_t bytes = 0;
    for (const Entry& e : m_entries)
        if (IsIdle(e.block)) bytes += PictureBytes(*e.block);
    return bytes;
}

void TextCache::Trim()
{
    // The count limit drops blocks even when a label holds them: the label keeps its block, but
    // the next request for that text builds another.
    while (m_entries.size() > m_capacity) {
        m_index.erase(m_entries.back().key);
        m_entries.pop_back();
    }
    // Only on a miss (a new picture), so a walk over at most `capacity` entries is small beside the
    // rasterising that caused it. The newest entry is held by the caller, so it is never idle here.
    size_t idle = idleBytes();
    // Walks from the oldest entry towards the newest and stops once the idle total fits the
    // budget. Blocks in use are passed over, since dropping them would free no picture.
    for (auto it = m_entries.end(); idle > m_idleBytes && it != m_entries.begin();) {
        --it;
        if (!IsIdle(it->block)) continue;
        idle -= PictureBytes(*it->block);
        m_index.erase(it->key);
        // `erase` returns the entry after the removed one, so the decrement at the top of the loop
        // lands on the next newer entry.
        it = m_entries.erase(it);
    }
}

Vec2 TextCache::Measure(const FontPtr& font, std::string_view text, const TextStyle& style)
{
    auto block = Build(font, text, style, false);
    if (font) font->TrimFaces(OPEN_FACES_PER_FONT);
    if (FontFallback* chain = FontFallback::Find()) chain->TrimFaces(OPEN_FACES_PER_FONT);
    return {static_cast<float>(block->width), static_cast<float>(block->height)};
}

std::shared_ptr<TextBlock> TextCache::Build(const FontPtr& font, std::string_view text, const TextStyle& style,
                                            bool rasterise)
{
    SDL_Surface* painted = nullptr;
    auto block = Layout(font, text, style, rasterise ? &painted : nullptr);
    // Nothing was painted: measuring only, no font, no visible width, or no canvas. The block
    // still carries its sizes.
    if (!painted) return block;
    block->texture = std::make_shared<Texture>(painted);
    // The text can be drawn again from the same font, so once a back end holds its upload the block's
    // own pixels may go (Texture::ReleasePixels). The font is not kept alive for it: a block whose font is
    // gone comes back empty.
    std::weak_ptr<Font> weakFont = font;
    // The callback can outlive this call, so it owns a copy of the string and style; the view
    // passed in may be gone by then.
    block->texture->SetPixelSource([weakFont, copy = std::string(text), style]() -> SDL_Surface* {
        const FontPtr again = weakFont.lock();
        if (!again) {
            Log::Warning("Text \"{0}\" cannot be drawn again: its font was unloaded", copy);
            return nullptr;
        }
        SDL_Surface* surface = nullptr;
        Layout(again, copy, style, &surface);
        return surface;
    });
    return block;
}

std::shared_ptr<TextBlock> TextCache::Layout(const FontPtr& font, std::string_view text, const TextStyle& style,
                                             SDL_Surface** painted)
{
    const bool rasterise = painted != nullptr;
    auto block = std::make_shared<TextBlock>();
    const int size = std::max(style.size, 1);
    const std::vector<Run> runs = ParseRichText(text, style.richText);
    for (const Run& r : runs) block->plainText += r.text;
    block->lineHeight = std::max(1, static_cast<int>(std::lround((font ? font->LineSkip(size) : size) * style.lineSpacing)));
    block->ascent = font ? font->Ascent(size) : size;
    if (!font) {
        block->height = block->lineHeight;
        block->lineWidths = {0};
        return block;
    }
    // Characters the font lacks are drawn by the fallback faces (none when no App runs), each run of them
    // with its own face; widths are the sums over those runs.
    FontFallback* chain = FontFallback::Find();
    auto boldOf = [&](size_t ri) { return style.bold || runs[ri].bold; };
    auto italicOf = [&](size_t ri) { return style.italic || runs[ri].italic; };
    auto measure = [&](size_t ri, const std::string& piece) {
        return FontFallback::LineWidth(chain, *font, piece, size, boldOf(ri), italicOf(ri));
    };
    auto split = [&](const std::string& piece) {
        return chain ? chain->Split(*font, piece) : std::vector<FontFallback::Run>{{piece, font.get()}};
    };
    // A fallback face that reaches higher or lower than the font makes the lines taller, so its letters are
    // not clipped.
    if (chain) {
        TTF_Font* own = font->Face(size, style.bold, style.italic);
        const int ownAscent = own ? TTF_FontAscent(own) : size, ownDescent = own ? -TTF_FontDescent(own) : 0;
        int ascent = ownAscent, descent = ownDescent;
        for (size_t ri = 0; ri < runs.size(); ++ri)
            for (const FontFallback::Run& r : chain->Split(*font, runs[ri].text)) {
                if (r.font == font.get()) continue;
                if (TTF_Font* face = r.font->Face(size, boldOf(ri), italicOf(ri))) {
                    ascent = std::max(ascent, TTF_FontAscent(face));
                    descent = std::max(descent, -TTF_FontDescent(face));
                }
            }
        block->lineHeight += (ascent - ownAscent) + (descent - ownDescent);
        block->ascent = ascent;
    }

    // Greedy line filling over words. Spaces only advance the pen, so the spaces a line wraps after hang
    // past its end and a line's width ends at its last word.
    std::vector<Line> lines(1);
    int pen = 0;
    const int wrap = style.wrapWidth;
    auto newLine = [&] {
        lines.emplace_back();
        pen = 0;
    };
    auto place = [&](size_t run, std::string word, int w) {
        lines.back().pieces.push_back({run, std::move(word), pen});
        pen += w;
        lines.back().width = pen;
    };
    for (size_t ri = 0; ri < runs.size(); ++ri) {
        const std::string& s = runs[ri].text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                newLine();
                ++i;
                continue;
            }
            size_t j = i;
            if (s[i] == ' ' || s[i] == '\t') {
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                pen += measure(ri, s.substr(i, j - i));
                i = j;
                continue;
            }
            while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n') ++j;
            std::string word = s.substr(i, j - i);
            i = j;
            int w = measure(ri, word);
            if (wrap > 0 && pen + w > wrap && !lines.back().pieces.empty()) {
                newLine();
            }
            if (wrap > 0 && w > wrap) {
                // A word wider than the whole line: break it between letters.
                size_t k = 0;
                while (k < word.size()) {
                    std::string part;
                    int partWidth = 0;
                    while (k < word.size()) {
                        const size_t n = Utf8Length(word, k);
                        std::string longer = part + word.substr(k, n);
                        const int lw = measure(ri, longer);
                        if (pen + lw > wrap && !part.empty()) break;
                        part = std::move(longer);
                        partWidth = lw;
                        k += n;
                    }
                    place(ri, part, partWidth);
                    if (k < word.size()) newLine();
                }
                continue;
            }
            place(ri, std::move(word), w);
        }
    }

    int width = 0;
    for (const Line& l : lines) {
        block->lineWidths.push_back(l.width);
        width = std::max(width, l.width);
    }
    block->width = width;
    block->height = block->lineHeight * static_cast<int>(lines.size());
    if (!rasterise || width <= 0) return block;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, block->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        Log::Error("Could not create a {0}x{1} picture for a text: {2}", width, block->height, SDL_GetError());
        return block;
    }
    std::memset(canvas->pixels, 0, static_cast<size_t>(canvas->pitch) * static_cast<size_t>(canvas->h));
    // Each line is cut into pieces of one style, font and direction (the spaces between words are pieces
    // too), which are then drawn in visual order: the order they were typed in, unless right-to-left
    // letters are among them.
    struct Piece {
        size_t run;
        FontFallback::Run shaped;
        TTF_Font* face = nullptr;   // null: a space between words
        int width = 0;
    };
    const bool rightToLeft = FontFallback::RightToLeftParagraph(block->plainText);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        int lineX = 0;
        if (style.align == TextAlign::Center) lineX = (width - l.width) / 2;
        else if (style.align == TextAlign::Right) lineX = width - l.width;
        const int lineY = static_cast<int>(li) * block->lineHeight;
        std::vector<Piece> pieces;
        int end = 0;
        for (const Placed& p : l.pieces) {
            if (p.x > end) pieces.push_back({p.run, {}, nullptr, p.x - end});
            end = p.x;
            for (FontFallback::Run& r : split(p.text)) {
                TTF_Font* face = r.font->Face(size, boldOf(p.run), italicOf(p.run));
                const int w = FontFallback::Width(face, r);
                pieces.push_back({p.run, std::move(r), face, w});
                end += w;
            }
        }
        std::vector<FontFallback::Bidi> classes;
        for (const Piece& piece : pieces) classes.push_back(piece.shaped.bidi);
        int x = lineX;
        for (size_t index : FontFallback::VisualOrder(classes, rightToLeft)) {
            const Piece& piece = pieces[index];
            const int at = x;
            x += piece.width;
            if (!piece.face || piece.shaped.text.empty()) continue;
            const Color c = runs[piece.run].color.value_or(Color::White());
            const SDL_Color fg{static_cast<Uint8>(math::Clamp01(c.r) * 255.0f + 0.5f),
                               static_cast<Uint8>(math::Clamp01(c.g) * 255.0f + 0.5f),
                               static_cast<Uint8>(math::Clamp01(c.b) * 255.0f + 0.5f), 255};
            SDL_Surface* surface = FontFallback::Render(piece.face, piece.shaped, fg);
            if (!surface) continue;
            MergeMax(canvas, surface, at, lineY + block->ascent - TTF_FontAscent(piece.face), math::Clamp01(c.a));
            SDL_FreeSurface(surface);
        }
    }
    *painted = canvas;
    return block;
}

} // namespace engine

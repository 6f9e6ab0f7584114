#pragma once
#include "engine/core/Math.h"
#include "engine/render/Font.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace engine {

class Texture;

enum class TextAlign { Left, Center, Right };

/// How a string is laid out and rasterised. Everything here is part of the cache key; colour is not:
/// glyphs are white so one picture serves every tint.
struct TextStyle {
    int size = 32;                  ///< pixels (the em height)
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    /// Lines break at spaces to stay within this many pixels (a word longer than that breaks between
    /// letters); 0: no wrapping, only at '\n'.
    int wrapWidth = 0;
    /// Rich-text tags: <b>..</b>, <i>..</i>, <color=#rrggbb>..</color> (also #rrggbbaa and a few names:
    /// red, green, blue, white, black, yellow, orange, cyan, magenta, grey). Unknown or unbalanced tags
    /// are shown as typed.
    bool richText = true;
    /// Multiplies the font's line distance.
    float lineSpacing = 1.0f;

    bool operator==(const TextStyle&) const = default;
};

/// A rasterised string: one texture holding every line, white glyphs (coloured runs in their colour) on
/// transparent pixels, straight alpha.
struct TextBlock {
    /// Null for an empty string or when the font could not draw.
    std::shared_ptr<Texture> texture;
    int width = 0;                  ///< pixels; the widest line
    int height = 0;                 ///< pixels; lines * line distance (one line for an empty string)
    int lineHeight = 0;             ///< distance between baselines, pixels
    int ascent = 0;                 ///< top of a line to its baseline, pixels
    std::vector<int> lineWidths;    ///< pixels, one per line
    /// The string without its rich-text tags.
    std::string plainText;
};

using TextBlockPtr = std::shared_ptr<const TextBlock>;

/// Rasterises strings once per (font, text, style) and keeps the result, so a label costs SDL_ttf work only
/// when its text or style changes. Least recently used blocks beyond `capacity` are dropped, and so are
/// least recently used blocks nothing else holds (no label shows them any more) once their pictures pass
/// `idleBytes` (width x height x 4 each: what their uploads take). A label that still holds a block keeps
/// it alive. Characters the font lacks are drawn with the App's FontFallback faces, and a line holding
/// right-to-left letters is laid out in visual order (FontFallback's rules). One per App:
/// App::Slot<TextCache>() or TextCache::Current(). Main thread only (SDL_ttf).
class TextCache {
public:
    /// About the labels of a screen or two: a dialog reopened soon after finds its texts drawn.
    static constexpr size_t DEFAULT_IDLE_BYTES = 2u << 20;
    /// Faces (size and style) each font keeps open: those of the screens on show, a few more. A face
    /// takes about 100 KB with its glyph caches, and opening one again about a tenth of a millisecond.
    static constexpr size_t OPEN_FACES_PER_FONT = 12;

    explicit TextCache(size_t capacity = 512, size_t idleBytes = DEFAULT_IDLE_BYTES)
        : m_capacity(capacity), m_idleBytes(idleBytes) {}

    /// The running App's cache. Asserts when no App runs.
    static TextCache& Current();

    /// The block for a string. A null font gives an empty block (no texture) of the style's size.
    /// Cost: a hash lookup when cached; otherwise layout and rasterisation (about 0.1-1 ms per line).
    TextBlockPtr Get(const FontPtr& font, std::string_view text, const TextStyle& style);
    /// Width and height the string would take, without keeping a texture for it (layout only).
    Vec2 Measure(const FontPtr& font, std::string_view text, const TextStyle& style);

    size_t size() const { return m_entries.size(); }
    /// Picture bytes (width x height x 4) of the cached blocks nothing but the cache holds.
    size_t idleBytes() const;
    size_t hits() const { return m_hits; }
    size_t misses() const { return m_misses; }
    void Clear();

    /// A rich-text run: part of a line with one style.
    struct Run {
        std::string text;
        bool bold = false;
        bool italic = false;
        std::optional<Color> color;
    };
    /// Splits rich text into runs (tags removed; '\n' kept inside the run texts). Exposed for tests.
    static std::vector<Run> ParseRichText(std::string_view text, bool richText);

private:
    struct Entry {
        std::string key;
        std::weak_ptr<Font> font;
        TextBlockPtr block;
    };
    /// The block; with `rasterise` its texture too, which can give up its pixels once uploaded (they are
    /// drawn again from the font when needed).
    static std::shared_ptr<TextBlock> Build(const FontPtr& font, std::string_view text, const TextStyle& style,
                                            bool rasterise);
    /// Lays the string out into a block without a texture; with `painted` also draws it into a new RGBA
    /// surface stored there (left null for an empty or undrawable string; the caller owns it).
    static std::shared_ptr<TextBlock> Layout(const FontPtr& font, std::string_view text, const TextStyle& style,
                                             SDL_Surface** painted);

    /// Drops least recently used entries beyond the count, then idle ones beyond the byte budget.
    void Trim();

    size_t m_capacity;
    size_t m_idleBytes;
    std::list<Entry> m_entries;   // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
    size_t m_hits = 0;
    size_t m_misses = 0;
};

} // namespace engine

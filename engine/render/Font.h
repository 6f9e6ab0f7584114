#pragma once
#include "engine/resources/ResourceStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// A TrueType font ("Fonts/<name>", a .ttf or .otf file), held in memory and opened by SDL_ttf at each
/// pixel size and style asked for (bold and italic are the face's own when it is a bold or italic file,
/// otherwise synthesised). Sizes are in pixels: the em height a size-N face is rasterised at.
///
/// Faces are opened on first use and kept until the font goes or TrimFaces closes them (about 100 KB
/// each with their glyph caches). Main thread only: FreeType faces are not safe across threads.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads and checks a font file; null, with an error line naming the file, when it is not a font.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file);
    /// The same from bytes in memory (`name` for log lines).
    static std::shared_ptr<Font> FromBytes(std::string bytes, std::string name);
    /// A font read from its file on demand rather than held in memory (a system face of many megabytes
    /// of which a few glyphs are drawn). Null, logged, when it cannot be opened.
    static std::shared_ptr<Font> StreamFile(const std::filesystem::path& file);

    const std::string& name() const { return m_name; }
    /// The face at `pixelSize` (clamped to 1..512) with the style; null if SDL_ttf cannot open it (logged).
    TTF_Font* Face(int pixelSize, bool bold = false, bool italic = false) const;
    /// Distance between baselines of consecutive lines at a size, pixels.
    int LineSkip(int pixelSize) const;
    /// Pixels from the top of a line to its baseline at a size.
    int Ascent(int pixelSize) const;
    /// Closes the least recently used faces beyond `keep` (a later Face opens them again). Any TTF_Font*
    /// handed out before is invalid afterwards: call it where no caller still holds one (the text cache
    /// does, after it has made a block). Returns how many were closed.
    size_t TrimFaces(size_t keep) const;
    size_t openFaces() const;
    /// The font has a glyph for the code point (a cmap look-up on an open face).
    bool Provides(char32_t codePoint) const;

private:
    Font(std::string bytes, std::string name);
    std::string m_bytes;   // the file; SDL_ttf reads glyphs from it for as long as a face is open
    std::filesystem::path m_file;   // set instead of m_bytes for a streamed font
    std::string m_name;
    struct OpenFace {
        TTF_Font* face = nullptr;   // null: could not be opened (remembered, so it is logged once)
        uint64_t lastUse = 0;
    };
    mutable std::map<std::tuple<int, bool, bool>, OpenFace> m_faces;
    mutable uint64_t m_uses = 0;
};

using FontPtr = std::shared_ptr<Font>;

template <> struct ResourceTraits<Font> {
    static std::vector<std::string> Extensions() { return {".ttf", ".otf"}; }
    static std::shared_ptr<Font> Load(const std::filesystem::path& file) { return Font::LoadFile(file); }
};

} // namespace engine

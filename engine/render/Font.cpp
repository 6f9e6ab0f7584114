/*
 * Opens font data through SDL_ttf and caches the resulting faces by pixel size, bold and italic.
 * FromBytes and StreamFile each open a size 16 face as their validity test, so a font they return
 * already has one cached. Metrics and glyph look-ups draw on the same cache and may open a face
 * themselves. Each Face request stamps its entry from a running counter, and trimming closes the
 * lowest stamps first.
 */
#include "engine/render/Font.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
bool EnsureTtf()
{
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error("Text rendering unavailable: {0}", TTF_GetError());
        return false;
    }
    return true;
}
constexpr int MAX_PIXEL_SIZE = 512;
} // namespace

Font::Font(std::string bytes, std::string name) : m_bytes(std::move(bytes)), m_name(std::move(name)) {}

Font::~Font()
{
    if (!TTF_WasInit()) return;   // SDL_ttf shut down first: its faces went with it
    for (auto& [key, open] : m_faces)
        if (open.face) TTF_CloseFont(open.face);
}

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file)
{
    auto bytes = ReadFileToString(file);
    if (!bytes) {
        Log::Error("Font {0} could not be read", file.string());
        return nullptr;
    }
    return FromBytes(std::move(*bytes), file.filename().string());
}

std::shared_ptr<Font> Font::FromBytes(std::string bytes, std::string name)
{
    if (!EnsureTtf()) return nullptr;
    std::shared_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
    if (!font->Face(16)) {
        Log::Error("Font {0} is not a font SDL_ttf can read", font->m_name);
        return nullptr;
    }
    return font;
}

std::shared_ptr<Font> Font::StreamFile(const std::filesystem::path& file)
{
    if (!EnsureTtf()) return nullptr;
    std::shared_ptr<Font> font(new Font(std::string(), file.filename().string()));
    // Must be set before Face runs: a non-empty m_file is what makes it open the path instead of
    // the empty m_bytes.
    font->m_file = file;
    if (!font->Face(16)) {
        Log::Error("Font {0} is not a font SDL_ttf can read", file.string());
        return nullptr;
    }
    return font;
}

bool Font::Provides(char32_t codePoint) const
{
    TTF_Font* face = nullptr;
    // Any open face will do, as glyph coverage does not depend on size or style. The look-up
    // leaves lastUse alone, so it does not shield a face from trimming.
    for (const auto& [key, open] : m_faces)
        if (open.face) {
            face = open.face;
            break;
        }
    if (!face) face = Face(16);
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codePoint)) != 0;
}

TTF_Font* Font::Face(int pixelSize, bool bold, bool italic) const
{
    // Clamping before the key is built lets sizes 0 and 1 share one entry, as do 512 and 600.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    const auto key = std::make_tuple(pixelSize, bold, italic);
    if (auto it = m_faces.find(key); it != m_faces.end()) {
        it->second.lastUse = ++m_uses;
        return it->second.face;
    }
    TTF_Font* face = nullptr;
    if (EnsureTtf()) {
        if (!m_file.empty()) {
            face = TTF_OpenFont(m_file.c_str(), pixelSize);
        } else {
            SDL_RWops* rw = SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
            // The 1 passes ownership of the stream to SDL_ttf, which frees it even when opening
            // fails.
            face = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        }
        if (!face) {
            Log::Error("Font {0} at size {1} could not be opened: {2}", m_name, pixelSize, TTF_GetError());
        } else {
            int style = TTF_STYLE_NORMAL;
            if (bold && !(TTF_GetFontStyle(face) & TTF_STYLE_BOLD)) style |= TTF_STYLE_BOLD;
            if (italic) style |= TTF_STYLE_ITALIC;
            TTF_SetFontStyle(face, style);
            TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
        }
    }
    m_faces[key] = {face, ++m_uses};   // a failure is remembered too, so it is logged once
    return face;
}

size_t Font::openFaces() const
{
    size_t open = 0;
    for (const auto& [key, f] : m_faces)
        if (f.face) ++open;
    return open;
}

size_t Font::TrimFaces(size_t keep) const
{
    size_t open = openFaces();
    if (open <= keep || !TTF_WasInit()) return 0;
    std::vector<std::pair<uint64_t, std::tuple<int, bool, bool>>> byUse;
    // Entries that failed to open are left out, so they stay remembered after a trim.
    for (const auto& [key, f] : m_faces)
        if (f.face) byUse.emplace_back(f.lastUse, key);
    // Stamps are unique, so age alone sets the order: stamps 3, 7, 9 and 12 with keep 2 close 3
    // and 7.
    std::sort(byUse.begin(), byUse.end());
    size_t closed = 0;
    for (const auto& [use, key] : byUse) {
        if (open - closed <= keep) break;
        TTF_CloseFont(m_faces[key].face);
        m_faces.erase(key);
        ++closed;
    }
    return closed;
}

int Font::LineSkip(int pixelSize) const
{
    TTF_Font* face = Face(pixelSize);
    // Without a face the requested size stands in, unclamped, so layout still gets a height.
    return face ? TTF_FontLineSkip(face) : pixelSize;
}

int Font::Ascent(int pixelSize) const
{
    TTF_Font* face = Face(pixelSize);
    return face ? TTF_FontAscent(face) : pixelSize;
}

} // namespace engine

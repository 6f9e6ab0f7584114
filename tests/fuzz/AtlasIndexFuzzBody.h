#pragma once
// What the atlas-index fuzz target checks, shared with its corpus replay test
// (tests/engine/resources/AtlasIndexCorpusTest.cpp).
#include "engine/resources/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::fuzz {

/// Picture sizes the fuzz texture may take: larger declared sizes get the default picture (and a
/// mismatch), which keeps one execution cheap and the process small.
constexpr int FUZZ_TEXTURE_MAX_SIDE = 4096;
constexpr int64_t FUZZ_TEXTURE_MAX_PIXELS = int64_t{6} << 20;
/// Pixels the cache of fuzz textures may hold before it is emptied (four bytes each).
constexpr int64_t FUZZ_TEXTURE_CACHE_PIXELS = int64_t{16} << 20;
constexpr int FUZZ_TEXTURE_DEFAULT_SIDE = 64;

/// The number after the first `"<member>"` and its colon, or -1 when there is none (a cheap scan, not a
/// parse: it only chooses the size of the picture an index is checked against).
inline int64_t DeclaredSize(std::string_view text, std::string_view member)
{
    const std::string quoted = "\"" + std::string(member) + "\"";
    size_t i = text.find(quoted);
    if (i == std::string_view::npos) return -1;
    i += quoted.size();
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    skipBlanks();
    if (i >= text.size() || text[i] != ':') return -1;
    ++i;
    skipBlanks();
    int64_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 9; ++i, ++digits)
        value = value * 10 + (text[i] - '0');
    return digits ? value : -1;
}

/// A picture of the given size when it is within the fuzz limits, else a small default one. Pictures are kept
/// by size across calls: a fuzzer's next input is usually its parent's size.
inline std::shared_ptr<Texture> PictureOfSize(int64_t width, int64_t height)
{
    if (width < 1 || height < 1 || width > FUZZ_TEXTURE_MAX_SIDE || height > FUZZ_TEXTURE_MAX_SIDE ||
        width * height > FUZZ_TEXTURE_MAX_PIXELS) {
        width = FUZZ_TEXTURE_DEFAULT_SIDE;
        height = FUZZ_TEXTURE_DEFAULT_SIDE;
    }
    static std::map<std::pair<int, int>, std::shared_ptr<Texture>> cache;
    static int64_t cachedPixels = 0;
    const std::pair<int, int> size{static_cast<int>(width), static_cast<int>(height)};
    if (auto it = cache.find(size); it != cache.end()) return it->second;
    if (cachedPixels + width * height > FUZZ_TEXTURE_CACHE_PIXELS) {
        cache.clear();
        cachedPixels = 0;
    }
    auto texture = std::make_shared<Texture>(size.first, size.second);
    cache.emplace(size, texture);
    cachedPixels += width * height;
    return texture;
}

/// A picture of the size the index declares (so real indexes reach their sprite lists), else a small
/// default one.
inline std::shared_ptr<Texture> PictureFor(std::string_view indexText)
{
    return PictureOfSize(DeclaredSize(indexText, "width"), DeclaredSize(indexText, "height"));
}

/// One picture per page the index lists under "pages", each of its declared size (a paged atlas from the
/// content build); a single PictureFor picture for anything else.
inline std::vector<std::shared_ptr<Texture>> PicturesFor(std::string_view indexText)
{
    const nlohmann::json doc = nlohmann::json::parse(indexText.begin(), indexText.end(), nullptr, false);
    std::vector<std::shared_ptr<Texture>> pages;
    if (doc.is_object() && doc.contains("pages") && doc["pages"].is_array() && doc["pages"].size() <= 64) {
        for (const nlohmann::json& page : doc["pages"]) {
            const auto side = [&](const char* field) -> int64_t {
                return page.is_object() && page.contains(field) && page[field].is_number_integer() ? page[field].get<int64_t>() : -1;
            };
            pages.push_back(PictureOfSize(side("width"), side("height")));
        }
    }
    if (pages.empty()) pages.push_back(PictureFor(indexText));
    return pages;
}

/// Reads any bytes as an atlas index (SpriteAtlas::FromIndex) against a picture: a refused index says why;
/// an accepted one holds only sprites that are named, findable by their names, cut from inside that
/// picture, with finite pivots, a positive scale and 9-slice borders that fit. Returns a description of the
/// first broken promise, or nothing. Touches no file.
inline std::optional<std::string> CheckAtlasIndex(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::vector<std::shared_ptr<Texture>> pictures = PicturesFor(text);
    std::string error;
    const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::FromIndex(text, pictures, &error);
    if (!atlas) {
        if (error.empty()) return std::string("a refused index gave no reason");
        return std::nullopt;
    }
    if (atlas->pages() != pictures) return std::string("the atlas does not hold the pictures it was given");

    const std::vector<std::string> names = atlas->SpriteNames();
    if (names.size() != atlas->spriteCount()) return std::string("the sprite names do not match the sprite count");
    for (const std::string& name : names) {
        const SpritePtr sprite = atlas->GetSprite(name);
        const std::string what = "sprite \"" + name + "\" ";
        if (!sprite) return what + "is listed but not found";
        if (name.empty() || sprite->name != name) return what + "is found under another name";
        if (std::find(pictures.begin(), pictures.end(), sprite->texture) == pictures.end())
            return what + "is cut from another picture";
        const Texture* picture = sprite->texture.get();
        const RectInt& r = sprite->rect;
        if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || int64_t{r.x} + r.width > picture->width() ||
            int64_t{r.y} + r.height > picture->height())
            return what + "lies outside the picture";
        if (!std::isfinite(sprite->pivot.x) || !std::isfinite(sprite->pivot.y))
            return what + "has a pivot that is not finite";
        if (!std::isfinite(sprite->pixelsPerUnit) || sprite->pixelsPerUnit <= 0)
            return what + "has a scale that is not positive";
        const float borders[] = {sprite->borderLeft, sprite->borderBottom, sprite->borderRight, sprite->borderTop};
        for (float b : borders)
            if (!std::isfinite(b) || b < 0) return what + "has a border that is negative or not finite";
        if (sprite->borderLeft + sprite->borderRight > static_cast<float>(r.width) ||
            sprite->borderBottom + sprite->borderTop > static_cast<float>(r.height))
            return what + "has borders wider than itself";
    }
    return std::nullopt;
}

} // namespace engine::fuzz

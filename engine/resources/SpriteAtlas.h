#pragma once
#include "engine/resources/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// A packed picture plus an index of named sprites ("P.png" + "P.atlas.json", see content/README).
/// Index format: {"image": "P.png", "width": W, "height": H, "pixelsPerUnit": 100,
///   "sprites": [{"name", "x", "y", "w", "h", "pivotX", "pivotY", "border": [l, b, r, t]}]}
/// An atlas of several pictures (pages) adds "pages": [{"image", "width", "height"}, ...] and a "page" index on
/// each sprite; "image", "width" and "height" then describe page 0.
///
/// A one-page atlas reads its picture with the index. A paged atlas reads each page only when one of its
/// sprites is first drawn (Texture::LoadFileOnFirstUse): the showroom's backgrounds, one page each, then cost
/// the one shown (2 MiB decoded) instead of all twenty (40 MiB).
/// Lookups by name are O(1). Sprites keep their page alive on their own.
class SpriteAtlas {
public:
    /// Parses the index and finds its pictures (reading a one-page atlas's picture now). Null (and an error
    /// line naming the file) when the index is malformed, names rectangles outside a picture, or a picture is
    /// missing. Never throws.
    /// With `readOnUse`, a one-page atlas whose index gives its "width" and "height" reads its picture when
    /// first drawn too, like each page of a paged atlas: the dress room's two dozen thumbnail sheets then cost
    /// the tabs opened (0.9 MiB a sheet decoded) instead of all of them (22 MiB) from the showroom on.
    static std::shared_ptr<SpriteAtlas> LoadFile(const std::filesystem::path& indexFile, bool readOnUse = false);
    /// Parses an index against given page pictures, in page order (also used by the fuzz target). Null when
    /// malformed or when the index lists another number of pages.
    static std::shared_ptr<SpriteAtlas> FromIndex(std::string_view indexJson, std::vector<std::shared_ptr<Texture>> pages,
                                                  std::string* error = nullptr);
    /// The same for a one-page atlas.
    static std::shared_ptr<SpriteAtlas> FromIndex(std::string_view indexJson, std::shared_ptr<Texture> texture,
                                                  std::string* error = nullptr);

    /// The sprite with that name, or null.
    SpritePtr GetSprite(std::string_view name) const;
    size_t spriteCount() const { return m_sprites.size(); }
    std::vector<std::string> SpriteNames() const;
    /// Page 0's picture.
    const std::shared_ptr<Texture>& texture() const { return m_pages.front(); }
    /// Every page's picture, in page order (at least one).
    const std::vector<std::shared_ptr<Texture>>& pages() const { return m_pages; }
    /// True for an atlas of several pages, or one loaded to read on use: each page is read when first drawn,
    /// so nothing should upload them ahead.
    bool readsPagesOnUse() const { return m_pages.size() > 1 || m_readsOnUse; }

    /// Hashes std::string and std::string_view alike, so a lookup by view allocates nothing.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using SpriteMap = std::unordered_map<std::string, SpritePtr, NameHash, std::equal_to<>>;

private:
    std::vector<std::shared_ptr<Texture>> m_pages;
    SpriteMap m_sprites;
    bool m_readsOnUse = false;
};

} // namespace engine

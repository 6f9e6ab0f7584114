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
/// Lookups by name are O(1). Sprites keep the atlas texture alive on their own.
class SpriteAtlas {
public:
    /// Parses the index and loads its picture. Null (and an error line naming the file) when the index is
    /// malformed, names rectangles outside the picture, or the picture is missing. Never throws.
    static std::shared_ptr<SpriteAtlas> LoadFile(const std::filesystem::path& indexFile);
    /// Parses an index against a given texture (also used by the fuzz target). Null when malformed.
    static std::shared_ptr<SpriteAtlas> FromIndex(std::string_view indexJson, std::shared_ptr<Texture> texture,
                                                  std::string* error = nullptr);

    /// The sprite with that name, or null.
    SpritePtr GetSprite(std::string_view name) const;
    size_t spriteCount() const { return m_sprites.size(); }
    std::vector<std::string> SpriteNames() const;
    const std::shared_ptr<Texture>& texture() const { return m_texture; }

    /// Hashes std::string and std::string_view alike, so a lookup by view allocates nothing.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using SpriteMap = std::unordered_map<std::string, SpritePtr, NameHash, std::equal_to<>>;

private:
    std::shared_ptr<Texture> m_texture;
    SpriteMap m_sprites;
};

} // namespace engine

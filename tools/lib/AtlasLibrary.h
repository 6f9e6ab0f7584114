#pragma once
#include "tools/lib/AtlasFile.h"
#include "tools/lib/Image.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tools {

/// Built picture resources read back from a content folder (atlases and single sprites), loaded on first use
/// and kept. For the preview and tests; the game has its own loader.
class AtlasLibrary final {
public:
    struct SpriteRef {
        const Image* page = nullptr;  ///< owned by the library; valid while it lives
        PixelRect rect;
        double pixelsPerUnit = 100;
    };

    explicit AtlasLibrary(std::filesystem::path contentDir) : m_contentDir(std::move(contentDir)) {}

    /// The sprite `name` in the atlas `resourcePath` ("CosmeticsRes/hat"); nullopt when the atlas or the sprite
    /// is missing. `error` (optional) says which.
    std::optional<SpriteRef> Find(const std::string& resourcePath, const std::string& name, std::string* error = nullptr);

    /// True when `resourcePath`.atlas.json exists and reads.
    bool HasAtlas(const std::string& resourcePath);

private:
    struct Loaded {
        AtlasFile index;
        std::vector<Image> pages;
    };
    const Loaded* Load(const std::string& resourcePath, std::string* error);

    std::filesystem::path m_contentDir;
    std::map<std::string, std::optional<Loaded>> m_atlases;  // a failed load is kept as nullopt
    std::map<std::string, std::string> m_errors;
};

} // namespace tools

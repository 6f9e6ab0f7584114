#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tools {

/// Where the atlas step put each item of one category: the atlas its sprite is in and the doll-local centre
/// of its trimmed picture. The database step reads it to fill positions left empty in items.csv and to check
/// that every item's sprite made it into its atlas. Lives in the build's cache folder, one file per category
/// path, rewritten only when it changes.
class PlacementIndex final {
public:
    struct Entry {
        std::string atlas;  ///< resource path, e.g. "CosmeticsRes/hat"
        double x = 0;       ///< doll-local units
        double y = 0;
    };

    int32_t category = 0;
    std::string path;
    std::map<std::string, Entry> sprites;  ///< by item filename; empty for thumbnail-only categories
    std::set<std::string> thumbnails;      ///< item filenames in the category's thumbnail atlas

    std::string ToJson() const;
    static std::optional<PlacementIndex> Load(const std::filesystem::path& file);
    bool Save(const std::filesystem::path& file) const;

    /// The file that holds the index of category path `path`.
    static std::filesystem::path FileFor(const std::filesystem::path& cacheDir, const std::string& path);
};

} // namespace tools

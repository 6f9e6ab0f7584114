#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

/// What one build step last produced for one output resource: the key of its inputs (tool, settings, art
/// bytes), the files it wrote and whatever it must hand on when it is skipped next time (item placements).
/// Kept in the build's cache folder. A step whose key matches and whose files all exist is skipped, which is
/// what keeps an edit of one SVG from re-making every atlas.
class BuildRecord final {
public:
    std::string key;
    std::vector<std::string> files;  ///< relative to the output folder
    nlohmann::json data = nlohmann::json::object();

    /// The record at `path`, or nullopt when there is none or it cannot be read.
    static std::optional<BuildRecord> Load(const std::filesystem::path& path);
    bool Save(const std::filesystem::path& path) const;

    /// True when every file of the record exists under `outputDir`.
    bool FilesExist(const std::filesystem::path& outputDir) const;

    /// Removes the files of `previous` that `current` no longer lists (an atlas that lost a page or all
    /// its sprites).
    static void RemoveStaleFiles(const std::optional<BuildRecord>& previous, const std::vector<std::string>& current,
                                 const std::filesystem::path& outputDir);

    /// Where the record of resource `resourcePath` lives.
    static std::filesystem::path PathFor(const std::filesystem::path& cacheDir, const std::string& resourcePath);
};

} // namespace tools

#pragma once
#include <filesystem>
#include <string>

namespace tools {

/// Where one pipeline run reads and writes.
struct ContentPaths {
    std::filesystem::path sourceDir;  ///< the content/ folder of the repository
    std::filesystem::path outputDir;  ///< <build>/content: what the game loads
    std::filesystem::path cacheDir;   ///< build-private records (cache keys, item placements); never shipped
    /// Part of every cache key: outputs made by another build of the tools are made again.
    std::string toolIdentity;

    std::filesystem::path CatalogueDir() const { return sourceDir / "catalogue"; }
    std::filesystem::path ItemArtDir() const { return sourceDir / "art" / "items"; }
    std::filesystem::path PipelineFile() const { return CatalogueDir() / "pipeline.json"; }

    /// Size and modification time of the running program: changes whenever the tools are rebuilt.
    static std::string ExecutableIdentity();
};

} // namespace tools

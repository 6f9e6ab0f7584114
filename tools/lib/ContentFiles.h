#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

/// File helpers of the pipeline. Outputs are written whole to a temporary file beside the target and renamed
/// over it, so a build stopped half-way never leaves a torn atlas or database; an output whose bytes would
/// not change is not rewritten, so its time stamp (and whatever depends on it) stays put.
class ContentFiles final {
public:
    /// The whole file, or nullopt when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);

    /// Writes `bytes` to `path` unless the file already holds exactly them. Creates parent folders.
    /// Returns false when the file could not be written; `changed` (optional) tells whether it was.
    static bool WriteIfChanged(const std::filesystem::path& path, std::string_view bytes, bool* changed = nullptr);

    /// Replaces `target` with `source` by renaming unless both hold the same bytes, in which case `source` is
    /// removed and `target` keeps its time stamp. Returns false on failure.
    static bool ReplaceIfChanged(const std::filesystem::path& source, const std::filesystem::path& target,
                                 bool* changed = nullptr);

    /// 64-bit FNV-1a, for build-cache keys (not for security).
    static uint64_t Hash(std::string_view bytes, uint64_t seed = 14695981039346656037ull);
    static std::string HashHex(std::string_view bytes);
};

} // namespace tools

#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to `path` so that a crash or a kill at any moment leaves either the old file or the new
/// one, never a torn mix: a temporary file in the same folder, flushed and fsynced, renamed over the old
/// one, then the folder fsynced. Creates missing parent folders. Returns false (and logs why) on failure,
/// in which case the old file is untouched. Any thread.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

/// Reads a whole file; nullopt if it cannot be opened or read.
std::optional<std::string> ReadFileToString(const std::filesystem::path& path);

} // namespace engine

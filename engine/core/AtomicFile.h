#pragma once
#include <cstdint>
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

/// Reads a whole regular file; nullopt if it cannot be opened or read (or is a folder).
std::optional<std::string> ReadFileToString(const std::filesystem::path& path);

/// What ReadFileLimited found.
struct LimitedRead {
    enum class Status { Read, Missing, TooLarge, Failed };
    Status status = Status::Failed;
    /// The whole file, when Read.
    std::string text;
    /// The file's size in bytes, when Read or TooLarge (for TooLarge: at least what was seen).
    uint64_t size = 0;
};

/// Reads a whole regular file of at most `maxBytes`. A larger one is not read (TooLarge, with its size), so an
/// oversized file in the player's folder costs neither the memory nor the time of reading it; one that grows
/// past the cap while it is read is TooLarge too, after at most maxBytes + 64 KiB read. Missing when there is
/// no such file; Failed when it cannot be opened or read, or is not a regular file. Any thread.
LimitedRead ReadFileLimited(const std::filesystem::path& path, uint64_t maxBytes);

/// Deletes the temporary files that writes of `path` by processes that no longer run left behind (a kill
/// between creating the temporary file and the rename). Files of live processes are left alone. Returns how
/// many were removed. Cost: one scan of the folder.
size_t RemoveStaleAtomicTemps(const std::filesystem::path& path);

} // namespace engine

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

/// How a write goes to disk.
struct AtomicWriteOptions {
    /// Flush the file and its folder to disk (fsync). Off for files that describe a running process and
    /// are rewritten several times a second, where surviving a power cut is worth nothing and an fsync would
    /// stall frames; readers still see the old file or the new one, never a torn one.
    bool durable = true;
    /// Create missing parent folders. Off where a missing folder means the caller was pointed somewhere wrong.
    bool createFolders = true;
};

/// WriteFileAtomic that puts the reason for a failure into `error` instead of logging it, for callers that
/// report failures their own way (once, or to a player). A failed folder sync is still only logged.
bool TryWriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, const AtomicWriteOptions& options,
                        std::string& error);

/// A temporary file's name is "<prefix><pid>-<n><suffix>": the writer's process id, so leftovers of a dead
/// process can be told from a live writer's, and a per-process counter.
struct TempFileName {
    std::string prefix;
    std::string suffix;
};

/// Writes `bytes` to a new temporary file in `folder` (which must exist), created exclusively so a name left
/// by a killed process whose id came round again is never reused; flushed to disk when `durable`. Returns its
/// path, or nullopt with the reason in `error` (nothing is left behind then). The caller moves it into place.
std::optional<std::filesystem::path> WriteTempFile(const std::filesystem::path& folder, const TempFileName& name,
                                                   std::string_view bytes, bool durable, std::string& error);

/// Flushes a folder's entries (a rename into it) to disk. 0 on success or where the file system cannot sync a
/// folder (EINVAL); otherwise the errno.
int SyncFolder(const std::filesystem::path& folder);

/// The process id in a temporary file name made with `name`, or 0 when `fileName` is not one.
long TempFileOwner(std::string_view fileName, const TempFileName& name);

/// Deletes the temporary files in `folder` named with `name` whose writing process no longer runs. Files of
/// live processes, this one included, are left alone. Returns how many were removed. Cost: one folder scan.
size_t RemoveStaleTempFiles(const std::filesystem::path& folder, const TempFileName& name);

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

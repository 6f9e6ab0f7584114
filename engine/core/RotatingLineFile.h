#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

/// An append-only file of text lines, capped in size and kept whole: the log and the analytics file.
///
/// Rules every append keeps:
///   - a line is written whole or not at all: it goes out in one write(), and a write the disk cut short
///     (full disk, file size limit) is cut back off, so a reader never meets half a line glued to the next;
///   - nothing is appended while the disk holding the file has less than `freeSpaceFloor` bytes free
///     beside the line: those bytes are kept for the saves, which matter more than a log line;
///   - when a line would take the file past `maxBytes`, the file becomes `previous` (replacing the one
///     there) and a new file starts, so the pair never holds more than about twice `maxBytes`.
/// Not thread-safe: one owner calls it (the log under its lock, the analytics on the main thread).
class RotatingLineFile {
public:
    /// Keeps every save of a game with a large collection possible (a preference file of a few hundred KiB,
    /// written beside its old copy, and the catalogue copy of well under 1 MiB) with room to spare.
    static constexpr uintmax_t DEFAULT_FREE_SPACE_FLOOR = 8 * 1024 * 1024;

    enum class Result {
        Written,
        LowSpace,   ///< the disk is below the free-space floor; nothing written
        Failed,     ///< the file could not be opened or written; nothing of the line is left in it
    };

    RotatingLineFile(std::filesystem::path file, std::filesystem::path previous, uintmax_t maxBytes,
                     uintmax_t freeSpaceFloor = DEFAULT_FREE_SPACE_FLOOR);
    ~RotatingLineFile();
    RotatingLineFile(const RotatingLineFile&) = delete;
    RotatingLineFile& operator=(const RotatingLineFile&) = delete;

    /// Appends `line` and a newline (the line must not hold one). The file is opened on first use and
    /// again after a failure. When the result is Failed, errno says why.
    Result Append(std::string_view line);
    /// Opens the file now (creating it): false when it cannot be, errno says why.
    bool Open();
    void Close();

    const std::filesystem::path& path() const { return m_file; }
    const std::filesystem::path& previousPath() const { return m_previous; }

private:
    std::filesystem::path m_file;
    std::filesystem::path m_previous;
    uintmax_t m_maxBytes;
    uintmax_t m_floor;
    int m_fd = -1;
    uintmax_t m_size = 0;   // bytes in the open file
};

} // namespace engine

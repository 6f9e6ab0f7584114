#pragma once
#include "engine/core/RotatingLineFile.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

/// Where log lines go. Write is called with the process-wide log lock held, so a sink never sees two
/// lines interleaved and needs no lock of its own; it must not log from inside Write.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

/// Writes "[I] text" lines to stderr.
class StderrLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

/// Appends lines with a time stamp to a file, each line whole, at most MAX_FILE_BYTES a file: a full
/// file becomes "<name>.1" (the one before is dropped). Below the disk's free-space floor lines are
/// dropped, so a chatty run never takes the space a save needs (RotatingLineFile).
class FileLogSink final : public ILogSink {
public:
    static constexpr uintmax_t MAX_FILE_BYTES = 1024 * 1024;

    explicit FileLogSink(const std::filesystem::path& file, uintmax_t maxBytes = MAX_FILE_BYTES,
                         uintmax_t freeSpaceFloor = RotatingLineFile::DEFAULT_FREE_SPACE_FLOOR);
    bool IsOpen() const { return m_open; }
    void Write(LogLevel level, std::string_view line) override;

private:
    RotatingLineFile m_file;
    bool m_open = false;
};

/// Keeps every line in memory, so tests can assert the exact lines the game writes.
class CaptureLogSink final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view line) override;
    /// Copies of the lines so far (taken under the log lock, safe while other threads log).
    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;
    /// True if some line equals `text` exactly (and has `level`, when given).
    bool Has(std::string_view text) const;
    bool Has(LogLevel level, std::string_view text) const;
    /// Number of lines that contain `fragment`.
    size_t CountContaining(std::string_view fragment) const;
    void Clear();

private:
    std::vector<Line> m_lines; // guarded by the log lock
};

/// The engine's log. Messages are fixed texts with {0}-style placeholders, formatted by fmt:
///     Log::Error("Item {0} data not found", id);
/// Callable from any thread; each line is written whole. A bad format string is logged as-is with a note,
/// never thrown.
class Log {
public:
    template <class... A>
    static void Info(std::string_view text, const A&... args) { Write(LogLevel::Info, Format(text, args...)); }
    template <class... A>
    static void Warning(std::string_view text, const A&... args) { Write(LogLevel::Warning, Format(text, args...)); }
    template <class... A>
    static void Error(std::string_view text, const A&... args) { Write(LogLevel::Error, Format(text, args...)); }

    static void Write(LogLevel level, std::string_view line);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    /// Lines below this level are dropped (default Info: everything).
    static void SetMinimumLevel(LogLevel level);
    /// Whether a stderr sink is installed by default (true; tests turn it off to keep output quiet).
    static void SetStderrEnabled(bool enabled);

    template <class... A>
    static std::string Format(std::string_view text, const A&... args)
    {
        if constexpr (sizeof...(A) == 0) {
            return std::string(text);
        } else {
            try {
                return fmt::vformat(text, fmt::make_format_args(args...));
            } catch (const fmt::format_error&) {
                return std::string(text) + " [bad log format]";
            }
        }
    }
};

} // namespace engine

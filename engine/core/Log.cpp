#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Process-wide log state. One mutex guards the sink list, the settings and every sink's Write, so lines
// from different threads never interleave. Built on first use and never destroyed, so a worker thread
// that logs during static destruction still finds it.
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    StderrLogSink stderrSink;
    bool stderrEnabled = true;
    LogLevel minimum = LogLevel::Info;
};

LogState& State()
{
    static LogState* state = new LogState();
    return *state;
}

// Set while this thread is inside a sink's Write: a sink that logs would otherwise deadlock on the log
// lock. Such lines are dropped.
thread_local bool t_writing = false;

char LevelLetter(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return 'I';
    case LogLevel::Warning: return 'W';
    case LogLevel::Error: return 'E';
    }
    return '?';
}

} // namespace

const char* ToString(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "Unknown";
}

// ---- sinks ----

void StderrLogSink::Write(LogLevel level, std::string_view line)
{
    // One fwrite per line (stderr is unbuffered: each call is one write).
    std::string text;
    text.reserve(line.size() + 5);
    text += '[';
    text += LevelLetter(level);
    text += "] ";
    text += line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

FileLogSink::FileLogSink(const std::filesystem::path& file, uintmax_t maxBytes, uintmax_t freeSpaceFloor)
    : m_file(file, std::filesystem::path(file).concat(".1"), maxBytes, freeSpaceFloor)
{
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Failure is the owner's to report (IsOpen): logging here would race the owner's own line.
    m_open = m_file.Open();
}

void FileLogSink::Write(LogLevel level, std::string_view line)
{
    if (!m_open) return;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // Unbuffered: each line reaches the file as it is written, so a crash loses none of what led up to it.
    // A line that cannot be written is dropped; there is nowhere to say so but the other sinks.
    m_file.Append(fmt::format("{}.{:03d} [{}] {}", stamp, millis, LevelLetter(level), line));
}

void CaptureLogSink::Write(LogLevel level, std::string_view line)
{
    m_lines.push_back({level, std::string(line)});
}

std::vector<CaptureLogSink::Line> CaptureLogSink::Lines() const
{
    std::lock_guard lock(State().mutex);
    return m_lines;
}

std::vector<std::string> CaptureLogSink::Texts() const
{
    std::lock_guard lock(State().mutex);
    std::vector<std::string> out;
    out.reserve(m_lines.size());
    for (const auto& l : m_lines) out.push_back(l.text);
    return out;
}

bool CaptureLogSink::Has(std::string_view text) const
{
    std::lock_guard lock(State().mutex);
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const Line& l) { return l.text == text; });
}

bool CaptureLogSink::Has(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(State().mutex);
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const Line& l) { return l.level == level && l.text == text; });
}

size_t CaptureLogSink::CountContaining(std::string_view fragment) const
{
    std::lock_guard lock(State().mutex);
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void CaptureLogSink::Clear()
{
    std::lock_guard lock(State().mutex);
    m_lines.clear();
}

// ---- the log ----

void Log::Write(LogLevel level, std::string_view line)
{
    if (t_writing) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) return;
    t_writing = true;
    if (s.stderrEnabled) s.stderrSink.Write(level, line);
    for (const auto& sink : s.sinks) sink->Write(level, line);
    t_writing = false;
}

void Log::AddSink(std::shared_ptr<ILogSink> sink)
{
    if (!sink) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (std::find(s.sinks.begin(), s.sinks.end(), sink) == s.sinks.end()) s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink)
{
    std::shared_ptr<ILogSink> released;   // destroyed after the lock: a sink's destructor may close a file
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        auto it = std::find(s.sinks.begin(), s.sinks.end(), sink);
        if (it == s.sinks.end()) return;
        released = std::move(*it);
        s.sinks.erase(it);
    }
}

void Log::SetMinimumLevel(LogLevel level)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

void Log::SetStderrEnabled(bool enabled)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

} // namespace engine

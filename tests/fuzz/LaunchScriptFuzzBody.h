#pragma once
// What the automation-script fuzz target checks, shared with its corpus replay test
// (tests/engine/launch/ScriptCorpusTest.cpp).
#include "engine/launch/LaunchScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::fuzz {

/// A name keys::FromName gives `key` for, or nothing.
inline std::optional<std::string> KeyName(Key key)
{
    static const char* const NAMED[] = {"back", "escape", "return", "tab", "space", "backspace", "delete",
                                        "left", "right", "up", "down", "home", "end", "pageup", "pagedown",
                                        "shift", "ctrl", "alt"};
    for (const char* name : NAMED)
        if (keys::FromName(name) == key) return std::string(name);
    for (char c = 'a'; c <= 'z'; ++c)
        if (keys::FromName(std::string_view(&c, 1)) == key) return std::string(1, c);
    for (char c = '0'; c <= '9'; ++c)
        if (keys::FromName(std::string_view(&c, 1)) == key) return std::string(1, c);
    for (int n = 1; n <= 12; ++n)
        if (keys::FromName(fmt::format("f{}", n)) == key) return fmt::format("f{}", n);
    return std::nullopt;
}

/// The script line that gives `cmd` (coordinates with enough digits to read back to the same float).
inline std::optional<std::string> ScriptLine(const ScriptCommand& cmd)
{
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
    case Kind::Wait: return fmt::format("wait {}", cmd.frames);
    case Kind::Tap: return fmt::format("tap {:.9g} {:.9g}", cmd.from.x, cmd.from.y);
    case Kind::Drag:
        return fmt::format("drag {:.9g} {:.9g} {:.9g} {:.9g} {}", cmd.from.x, cmd.from.y, cmd.to.x, cmd.to.y,
                           cmd.frames);
    case Kind::Key: {
        const std::optional<std::string> name = KeyName(cmd.key);
        if (!name) return std::nullopt;
        return "key " + *name;
    }
    case Kind::Type: return "type " + cmd.text;
    case Kind::Shot: return "shot " + cmd.path.string();
    case Kind::Quit: return std::string("quit");
    }
    return std::nullopt;
}

inline bool SameCommand(const ScriptCommand& a, const ScriptCommand& b)
{
    return a.kind == b.kind && a.frames == b.frames && a.from.x == b.from.x && a.from.y == b.from.y &&
           a.to.x == b.to.x && a.to.y == b.to.y && a.key == b.key && a.text == b.text && a.path == b.path;
}

/// Reads any bytes as an automation script (ParseScript): every command sits on its own line of the text,
/// holds what its verb needs (frames not negative, a drag of at least one frame, finite coordinates, a
/// known key, a non-empty text or path without a line break or surrounding blanks), every error names its
/// line, and the commands written back as a script read again to the same commands with no error.
/// Returns a description of the first broken promise, or nothing.
inline std::optional<std::string> CheckLaunchScript(const uint8_t* bytes, size_t size)
{
    using Kind = ScriptCommand::Kind;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const ParsedScript parsed = ParseScript(text);
    const int64_t lines = std::count(text.begin(), text.end(), '\n') + 1;
    if (static_cast<int64_t>(parsed.commands.size() + parsed.errors.size()) > lines)
        return fmt::format("{} commands and {} errors from {} lines", parsed.commands.size(), parsed.errors.size(),
                           lines);
    for (const std::string& error : parsed.errors)
        if (error.rfind("line ", 0) != 0) return "an error does not name its line: " + error;

    int previousLine = 0;
    auto blankAtEnds = [](std::string_view s) {
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        return s.empty() || blank(s.front()) || blank(s.back());
    };
    for (const ScriptCommand& cmd : parsed.commands) {
        const std::string where = fmt::format("the command of line {} ", cmd.line);
        if (cmd.line <= previousLine || cmd.line > lines) return where + "is out of order or past the end";
        previousLine = cmd.line;
        switch (cmd.kind) {
        case Kind::Wait:
            if (cmd.frames < 0) return where + "waits a negative number of frames";
            break;
        case Kind::Drag:
            if (cmd.frames < 1) return where + "drags over no frame";
            if (!std::isfinite(cmd.to.x) || !std::isfinite(cmd.to.y))
                return where + "drags to a point that is not finite";
            [[fallthrough]];
        case Kind::Tap:
            if (!std::isfinite(cmd.from.x) || !std::isfinite(cmd.from.y))
                return where + "presses a point that is not finite";
            break;
        case Kind::Key:
            if (cmd.key == Key::None) return where + "presses no key";
            break;
        case Kind::Type:
            if (blankAtEnds(cmd.text) || cmd.text.find('\n') != std::string::npos)
                return where + "types an empty text, a text with blanks at its ends or a line break";
            break;
        case Kind::Shot:
            if (blankAtEnds(cmd.path.string()) || cmd.path.string().find('\n') != std::string::npos)
                return where + "writes to an empty path, a path with blanks at its ends or a line break";
            break;
        case Kind::Quit: break;
        }
    }

    std::string rewritten;
    for (const ScriptCommand& cmd : parsed.commands) {
        const std::optional<std::string> line = ScriptLine(cmd);
        if (!line) return fmt::format("the command of line {} holds a key that no name gives", cmd.line);
        rewritten += *line;
        rewritten += '\n';
    }
    const ParsedScript again = ParseScript(rewritten);
    if (!again.errors.empty())
        return "the commands written back do not read: " + again.errors.front() + "\n" + rewritten;
    if (again.commands.size() != parsed.commands.size())
        return "the commands written back read as another number of commands:\n" + rewritten;
    for (size_t i = 0; i < again.commands.size(); ++i)
        if (!SameCommand(again.commands[i], parsed.commands[i]))
            return fmt::format("the command of line {} written back reads as another command:\n{}",
                               parsed.commands[i].line, rewritten);
    return std::nullopt;
}

} // namespace engine::fuzz

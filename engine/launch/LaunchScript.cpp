/*
 * Turns the text of an automation script into a list of commands, one line at a time, without
 * running any of them. Each line that isn't blank or a comment is split into a verb and the rest,
 * and the branch for that verb appends either one command or one numbered error. An error doesn't
 * stop the parse, so one pass reports every malformed line. The helpers work on views into the
 * caller's text; what a command or an error keeps is copied, so the result can outlive that text.
 */
#include "engine/launch/LaunchScript.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <optional>

namespace engine {

namespace {
// '\r' counts as blank, so a file with CRLF line ends parses like one with LF.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A run of blanks counts as one separator: "1   2" gives two words. The views point into `s` and
// are valid as long as its text is.
std::vector<std::string_view> Words(std::string_view s)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole of `s` must be consumed: "", "12x", "1.5" and a value too large for int all give
// nullopt. A negative number passes, so callers check the range.
std::optional<int> WholeNumber(std::string_view s)
{
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> Coordinate(std::string_view s)
{
    // from_chars for float is in libstdc++ 11+; a plain parse keeps "12", "12.5" and "-3" only.
    std::string copy(s);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    // `end` must reach the end of the copy, or trailing characters as in "12px" would be ignored.
    // strtof also reads "inf" and "nan" and gives infinity on overflow, hence the finite check.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
} // namespace

ParsedScript ParseScript(std::string_view text)
{
    ParsedScript out;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& why) { out.errors.push_back(fmt::format("line {}: {}", lineNo, why)); };

        const size_t space = line.find_first_of(" \t");
        const std::string_view verb = line.substr(0, space);
        // A verb standing alone leaves `space` at npos, and substr(npos) would throw, so that case
        // gets an empty rest.
        const std::string_view rest = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
        ScriptCommand cmd;
        cmd.line = lineNo;

        // These two come before the '#' cut below, so "type #1" keeps "#1" as its text.
        if (verb == "type" || verb == "shot") {
            if (rest.empty()) {
                fail(fmt::format("{} needs {}", verb, verb == "type" ? "the text to type" : "a file path"));
            } else if (verb == "type") {
                cmd.kind = ScriptCommand::Kind::Type;
                cmd.text = std::string(rest);
                out.commands.push_back(cmd);
            } else {
                cmd.kind = ScriptCommand::Kind::Shot;
                cmd.path = std::string(rest);
                out.commands.push_back(cmd);
            }
            if (end == text.size()) break;
            continue;
        }

        std::string_view args = rest;
        if (const size_t hash = args.find('#'); hash != std::string_view::npos) args = Trim(args.substr(0, hash));
        const std::vector<std::string_view> w = Words(args);
        if (verb == "wait") {
            // A wrong word count and a bad number both end as an empty optional, so one test
            // covers them. Zero is accepted here, unlike in drag.
            auto f = w.size() == 1 ? WholeNumber(w[0]) : std::nullopt;
            if (!f || *f < 0) fail("wait needs a whole number of frames (wait F)");
            else {
                cmd.kind = ScriptCommand::Kind::Wait;
                cmd.frames = *f;
                out.commands.push_back(cmd);
            }
        } else if (verb == "tap") {
            auto x = w.size() == 2 ? Coordinate(w[0]) : std::nullopt;
            auto y = w.size() == 2 ? Coordinate(w[1]) : std::nullopt;
            if (!x || !y) fail("tap needs two coordinates (tap X Y)");
            else {
                cmd.kind = ScriptCommand::Kind::Tap;
                cmd.from = {*x, *y};
                out.commands.push_back(cmd);
            }
        } else if (verb == "drag") {
            // These stay empty when the word count isn't five, which makes the check below fail.
            std::optional<float> c[4];
            std::optional<int> f;
            if (w.size() == 5) {
                for (int i = 0; i < 4; ++i) c[i] = Coordinate(w[static_cast<size_t>(i)]);
                f = WholeNumber(w[4]);
            }
            // At least one frame is required because ScriptDriver divides by this count to place
            // the pointer.
            if (!c[0] || !c[1] || !c[2] || !c[3] || !f || *f < 1)
                fail("drag needs four coordinates and a number of frames of at least 1 (drag X1 Y1 X2 Y2 F)");
            else {
                cmd.kind = ScriptCommand::Kind::Drag;
                cmd.from = {*c[0], *c[1]};
                cmd.to = {*c[2], *c[3]};
                cmd.frames = *f;
                out.commands.push_back(cmd);
            }
        } else if (verb == "key") {
            auto key = w.size() == 1 ? keys::FromName(w[0]) : std::nullopt;
            if (!key) fail(w.size() == 1 ? fmt::format("unknown key '{}'", w[0]) : std::string("key needs one key name (key NAME)"));
            else {
                cmd.kind = ScriptCommand::Kind::Key;
                cmd.key = *key;
                out.commands.push_back(cmd);
            }
        } else if (verb == "quit") {
            if (!w.empty()) fail("quit takes no arguments");
            else {
                cmd.kind = ScriptCommand::Kind::Quit;
                out.commands.push_back(cmd);
            }
        } else {
            fail(fmt::format("unknown command '{}'", verb));
        }
        if (end == text.size()) break;
    }
    return out;
}

} // namespace engine

#pragma once
#include "engine/core/Math.h"
#include "engine/input/Key.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One line of an automation script (`--script FILE`). Coordinates are window points (top-left origin,
/// as xdotool gives them).
///   wait F                  let F frames pass
///   tap X Y                 press at (X, Y), release on the next frame
///   drag X1 Y1 X2 Y2 F      press at (X1, Y1), move to (X2, Y2) over F frames, release on the frame after
///   key NAME                press a key, release it on the next frame (names: keys::FromName; `back`)
///   type TEXT               type the rest of the line as text
///   shot PATH               write the finished frame, overlay included, as PNG to PATH (the rest of the line)
///   quit                    end the run after this frame
/// A line whose first non-blank character is '#' is a comment, as is anything after '#' on the lines of
/// wait, tap, drag, key and quit (type and shot take the rest of their line as it is).
struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Key, Type, Shot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;            ///< 1-based line in the file
    int frames = 0;          ///< wait, drag
    Vec2 from;               ///< tap, drag
    Vec2 to;                 ///< drag
    Key key = Key::None;
    std::string text;        ///< type
    std::filesystem::path path;   ///< shot
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    /// "line N: what is wrong", one per malformed line; a script with errors must not run.
    std::vector<std::string> errors;
};

ParsedScript ParseScript(std::string_view text);

} // namespace engine

// The undo history both stage screens keep: order, the limit, and what a new step does to redo.
#include "game/components/UndoHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Small = UndoHistory<int, 3>;

// Applies a script of operations ("+n" push n, "u" undo, "r" redo) and lists what undo and redo gave
// (-1: nothing).
std::vector<int> Play(Small& h, const std::vector<std::string>& script)
{
    std::vector<int> given;
    for (const std::string& op : script) {
        if (op[0] == '+') h.Push(std::stoi(op.substr(1)));
        else if (op == "u") given.push_back(h.Undo().value_or(-1));
        else if (op == "r") given.push_back(h.Redo().value_or(-1));
    }
    return given;
}

TEST(UndoHistory, UndoesAndRedoesInOrderWithinItsLimit)
{
    struct Case {
        const char* why;
        std::vector<std::string> script;
        std::vector<int> given;
        size_t undoLeft, redoLeft;
    };
    const Case cases[] = {
        {"nothing to undo or redo", {"u", "r"}, {-1, -1}, 0, 0},
        {"latest first, then redone in the order made", {"+1", "+2", "u", "u", "r", "r", "r"}, {2, 1, 1, 2, -1}, 2, 0},
        {"a new step clears what could be redone", {"+1", "+2", "u", "+3", "r", "u", "u"}, {2, -1, 3, 1}, 0, 2},
        {"past the limit the oldest goes", {"+1", "+2", "+3", "+4", "u", "u", "u", "u"}, {4, 3, 2, -1}, 0, 3},
        {"redone steps count towards the limit again", {"+1", "+2", "+3", "u", "r", "+4", "u", "u", "u", "u"},
         {3, 3, 4, 3, 2, -1}, 0, 3},
    };
    for (const Case& c : cases) {
        Small h;
        EXPECT_EQ(Play(h, c.script), c.given) << c.why;
        EXPECT_EQ(h.undoCount(), c.undoLeft) << c.why;
        EXPECT_EQ(h.redoCount(), c.redoLeft) << c.why;
        EXPECT_EQ(h.canUndo(), c.undoLeft > 0) << c.why;
        EXPECT_EQ(h.canRedo(), c.redoLeft > 0) << c.why;
        h.Clear();
        EXPECT_FALSE(h.canUndo() || h.canRedo()) << c.why;
    }
}

} // namespace
} // namespace game

#pragma once
// A screen played with the keyboard alone: what the focused control says, and one round of Tab.
#include "support/InputDriver.h"

#include "engine/core/GameObject.h"
#include "engine/input/Key.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ReadAloud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

/// The words said for the focused control now, or "<nothing>".
inline std::string FocusedWords()
{
    GameObject* o = EventSystem::Current().currentSelectedGameObject();
    return o ? ReadAloud::WordsFor(o) : std::string("<nothing>");
}

/// The words of each control Tab reaches from no focus, once round (until the first comes back, or `limit`
/// presses); every stop must show the focus ring.
inline std::vector<std::string> TabRound(InputDriver& input, int limit = 60)
{
    EventSystem& events = EventSystem::Current();
    events.SetSelectedGameObject(nullptr);
    std::vector<std::string> words;
    GameObject* first = nullptr;
    for (int i = 0; i < limit; ++i) {
        input.PressKey(Key::Tab);
        GameObject* o = events.currentSelectedGameObject();
        if (!o || o == first) break;
        if (!first) first = o;
        EXPECT_TRUE(events.focusVisible()) << "no focus ring on " << ReadAloud::WordsFor(o);
        words.push_back(ReadAloud::WordsFor(o));
    }
    return words;
}

} // namespace engine::test

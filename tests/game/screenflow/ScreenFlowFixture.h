#pragma once
// A headless run with the sample screens registered, and helpers to drive the screen flow frame by frame.
#include "SampleScreens.h"

#include "game/screenflow/Manager.h"
#include "game/screenflow/ManagerObject.h"
#include "support/TestApp.h"

#include <functional>
#include <string>
#include <vector>

namespace screenflow_test {

using State = Kiln::View::ManagerObject::State;

inline const char* Name(State s)
{
    switch (s) {
    case State::SHIELD_OFF: return "SHIELD_OFF";
    case State::SHIELD_ON: return "SHIELD_ON";
    case State::SHIELD_FADE_IN: return "SHIELD_FADE_IN";
    case State::SHIELD_FADE_OUT: return "SHIELD_FADE_OUT";
    case State::SCENE_LOADING: return "SCENE_LOADING";
    }
    return "?";
}

class ScreenFlow {
public:
    ScreenFlow()
    {
        RegisterSampleScreens();
        Kiln::View::Manager::stackCount();   // the first use sets the manager and its host object up
    }

    engine::test::TestApp t;

    Kiln::View::ManagerObject& Host() { return *Kiln::View::Manager::Object(); }
    State HostState() { return Host().GetState(); }
    Journal& journal() { return GetJournal(); }

    /// Runs frames until `line` is in the journal (at most `maxFrames`); the host states passed through on
    /// the way, without repeats, starting with the state before the first frame.
    std::vector<std::string> RunUntilLine(const std::string& line, int maxFrames = 120)
    {
        std::vector<std::string> states{Name(HostState())};
        for (int i = 0; i < maxFrames && !journal().Has(line); ++i) {
            t.Frame();
            if (states.back() != Name(HostState())) states.push_back(Name(HostState()));
        }
        return states;
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 120) { return t.RunUntil(done, maxFrames); }

    /// Loads `name` as the main screen and runs until it has been shown and the shield is down.
    void StartOn(const std::string& name, Kiln::View::ScreenArgument data = {})
    {
        Kiln::View::Manager::Load(name, std::move(data));
        RunUntilLine(name + ".OnShown");
    }
    /// Stacks `name` and runs until it has been shown.
    void Stack(const std::string& name, Kiln::View::ScreenArgument data = {})
    {
        Kiln::View::Manager::Add(name, std::move(data));
        RunUntilLine(name + ".OnShown");
    }
};

} // namespace screenflow_test

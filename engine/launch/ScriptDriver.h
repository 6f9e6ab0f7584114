#pragma once
#include "engine/core/Signal.h"
#include "engine/launch/LaunchScript.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class App;

/// Plays an automation script into the real frame loop: hooked to frame stage 3.1 (Script, before Input), it
/// injects the events of each frame's commands (window points, through Input) so the game sees them that
/// same frame. `shot` asks the render system for the presented frame and writes the PNG on the job
/// runner. Main thread.
class ScriptDriver {
public:
    ScriptDriver(App& app, std::vector<ScriptCommand> commands);
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    /// Every command has been carried out.
    bool finished() const { return m_next >= m_commands.size() && m_active == Active::None; }
    /// Shots requested, written and failed so far.
    int shotsRequested() const { return m_shots->requested; }
    int shotsWritten() const { return m_shots->written; }
    int shotsFailed() const { return m_shots->failed; }

    /// The begin-frame step (the constructor hooks it; public for tests).
    void Step();

private:
    enum class Active { None, Wait, TapRelease, Drag, KeyRelease };
    void Shot(const ScriptCommand& cmd);

    App& m_app;
    std::vector<ScriptCommand> m_commands;
    size_t m_next = 0;
    Active m_active = Active::None;
    const ScriptCommand* m_current = nullptr;
    int m_framesLeft = 0;
    int m_dragStep = 0;
    /// Shared with the capture and write callbacks, which may outlive the driver.
    struct Shots {
        int requested = 0;
        int written = 0;
        int failed = 0;
    };
    std::shared_ptr<Shots> m_shots = std::make_shared<Shots>();
    Connection m_token;
    Connection m_wakeSource;
};

} // namespace engine

/*
 * Plays a parsed list of script commands as input events, spread over frames. The constructor
 * hooks Step to the script stage of each frame; Step first advances the command left from an
 * earlier frame, then starts new ones until one needs another frame. Taps, drags, keys and waits
 * hold the queue, while typed text and shots let the next command run in the same frame. Shot
 * results arrive later through callbacks that update shared counters.
 */
#include "engine/launch/ScriptDriver.h"

#include "engine/core/App.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"

#include <system_error>

namespace engine {

ScriptDriver::ScriptDriver(App& app, std::vector<ScriptCommand> commands)
    : m_app(app), m_commands(std::move(commands))
{
    m_token = app.onBeginFrame.Subscribe(FrameStage::Script, [this] { Step(); });
    // A script counts frames: every one of them runs until it is done.
    m_wakeSource = app.AddWakeSource([this] { return finished() ? FrameDemand::None() : FrameDemand::Next(); });
}

void ScriptDriver::Shot(const ScriptCommand& cmd)
{
    RenderSystem* render = RenderSystem::Current();
    // Counted before anything can fail, so requested minus written minus failed is the number of
    // shots still pending.
    ++m_shots->requested;
    if (!render) {
        Log::Error("Script line {0}: no renderer, so no shot for {1}", cmd.line, cmd.path.string());
        ++m_shots->failed;
        return;
    }
    JobRunner& jobs = m_app.jobs();
    // The callbacks hold the counters by shared pointer and copy the path and line, never the
    // driver itself; the job runner is held by reference and must still exist when the picture
    // arrives.
    render->RequestCapture(
        [shots = m_shots, &jobs, path = cmd.path, line = cmd.line](PicturePtr picture) {
            if (!picture) {
                Log::Error("Script line {0}: the frame could not be read for {1}", line, path.string());
                ++shots->failed;
                return;
            }
            Png::WriteAsync(jobs, std::move(picture), path, [shots, path, line](bool ok) {
                if (ok) {
                    ++shots->written;
                    Log::Info("Screenshot written to {0}", path.string());
                } else {
                    ++shots->failed;
                    Log::Error("Script line {0}: the screenshot {1} could not be written", line, path.string());
                }
            });
        },
        /*includeOverlay=*/true);
}

void ScriptDriver::Step()
{
    Input& input = Input::Get();
    // First the command still running from earlier frames; then as many new ones as this frame holds.
    switch (m_active) {
    case Active::None:
        break;
    case Active::Wait:
        // With frames = 3 the counter goes 2, 1, 0 over the next three steps, and the third goes
        // on to the following command.
        if (--m_framesLeft > 0) return;
        break;
    case Active::TapRelease:
        input.InjectMouseButton(m_current->from, false);
        break;
    case Active::KeyRelease:
        input.InjectKey(m_current->key, false);
        break;
    case Active::Drag: {
        ++m_dragStep;
        const int steps = m_current->frames;
        // With frames = 4 the pointer moves to 1/4, 2/4, 3/4 and 4/4 of the way, and the fifth
        // step releases the button. Zero frames skips straight to the release, so the division
        // never sees zero.
        if (m_dragStep <= steps) {
            input.InjectMouseMove(Vec2::Lerp(m_current->from, m_current->to, static_cast<float>(m_dragStep) / steps));
            return;
        }
        input.InjectMouseButton(m_current->to, false);
        break;
    }
    }
    m_active = Active::None;
    m_current = nullptr;

    while (m_next < m_commands.size()) {
        const ScriptCommand& cmd = m_commands[m_next++];
        switch (cmd.kind) {
        case ScriptCommand::Kind::Wait:
            if (cmd.frames <= 0) continue;
            m_active = Active::Wait;
            m_framesLeft = cmd.frames;
            // The pointer stays valid between frames because the command list is not changed after
            // construction.
            m_current = &cmd;
            return;
        case ScriptCommand::Kind::Tap:
            input.InjectMouseMove(cmd.from);
            input.InjectMouseButton(cmd.from, true);
            m_active = Active::TapRelease;
            m_current = &cmd;
            return;
        case ScriptCommand::Kind::Drag:
            input.InjectMouseMove(cmd.from);
            input.InjectMouseButton(cmd.from, true);
            m_active = Active::Drag;
            m_dragStep = 0;
            m_current = &cmd;
            return;
        case ScriptCommand::Kind::Key:
            input.InjectKey(cmd.key, true);
            m_active = Active::KeyRelease;
            m_current = &cmd;
            return;
        case ScriptCommand::Kind::Type:
            input.InjectText(cmd.text);
            continue;
        case ScriptCommand::Kind::Shot:
            Shot(cmd);
            continue;
        case ScriptCommand::Kind::Quit:
            m_app.Quit();
            // Skips the remaining commands, so finished() turns true and no more frames are
            // demanded.
            m_next = m_commands.size();
            return;
        }
    }
}

} // namespace engine

/*
 * Measures the frame rate for a label, shows or hides a debug menu and steps the game's time
 * scale. The toggles set the state, and OnUpdate does the measuring while showFps is on.
 */
#include "game/components/DebugInfoScript.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Thimble::Helper {

void DebugInfoScript::ToggleMenu(bool on)
{
    if (engine::GameObject* menu = debugMenu.Get()) menu->SetActive(on);
}

void DebugInfoScript::ToggleFPS(bool on)
{
    showFps = on;
    // OnUpdate stops writing once showFps is off, so the last rate would stay on screen without
    // this.
    if (engine::Text* label = fps.Get()) label->text.clear();
}

void DebugInfoScript::ToggleFastForward(bool /*on*/)
{
    engine::Time& time = engine::App::Current().time();
    float scale = time.timeScale() + FAST_FORWARD_STEP;
    if (scale >= FAST_FORWARD_LIMIT) scale = 1.0f;
    time.SetTimeScale(scale);
}

void DebugInfoScript::OnUpdate()
{
    if (!showFps) return;
    if (m_timeCounter < m_refreshTime) {
        m_timeCounter += engine::App::Current().time().unscaledDeltaTime();
        ++m_frameCounter;
    } else {
        // For example, 30 counted frames that took 0.5 s give a rate of 60.
        m_lastFramerate = static_cast<float>(m_frameCounter) / m_timeCounter;
        m_frameCounter = 0;
        m_timeCounter = 0.0f;
    }
    if (engine::Text* label = fps.Get()) label->text = engine::Log::Format(FPS_FORMAT, m_lastFramerate, 0);
}

} // namespace Thimble::Helper

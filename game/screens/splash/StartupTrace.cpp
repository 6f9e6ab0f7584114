#include "game/screens/splash/StartupTrace.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/launch/StartupMarks.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/ManagerObject.h"
#include "game/screens/splash/MainController.h"

#include <algorithm>

namespace game {

using Kiln::View::Manager;
using Kiln::View::ManagerObject;

StartupTrace& StartupTrace::Install(engine::App& app, Options options)
{
    StartupTrace& trace = app.Slot<StartupTrace>();
    trace.m_options = options;
    if (!trace.m_subscription.Connected()) {
        trace.m_app = &app;
        // After the render system's own present hook (installed first), so the frame has been shown.
        trace.m_subscription = app.onPresent.Subscribe([&trace] { trace.OnPresent(); });
        // Each presented frame until the first screen is interactive, so the mark is the frame it happened in.
        trace.m_wakeSource = app.AddWakeSource([&trace] {
            return trace.m_interactive ? engine::FrameDemand::None() : engine::FrameDemand::Next();
        });
    }
    return trace;
}

StartupTrace* StartupTrace::Find()
{
    engine::App* app = engine::App::TryCurrent();
    return app ? app->FindSlot<StartupTrace>() : nullptr;
}

bool StartupTrace::IsInteractive()
{
    const ManagerObject* host = Manager::Object();   // null until the splash has started the manager
    if (!host || host->GetState() != ManagerObject::State::SHIELD_OFF || Manager::IsActiveShield()) return false;
    const Kiln::View::Controller* top = Manager::TopController();
    return top && top->SceneName() != MainController::MAIN_SCENE_NAME;
}

void StartupTrace::OnPresent()
{
    // The subscription outlives the goal; this return keeps the mark, the log line and Quit from
    // repeating.
    if (m_interactive) return;
    const double now = engine::StartupMarks::Now();
    // The first present only sets the starting time: presents at 0, 16 and 40 ms give 2 frames and
    // a longest of 24 ms.
    if (m_lastPresent) {
        m_longest = std::max(m_longest, now - *m_lastPresent);
        ++m_frames;
    }
    m_lastPresent = now;
    if (!IsInteractive()) return;

    m_interactive = true;
    engine::StartupMarks::MarkInteractive();
    if (m_options.log)
        engine::Log::Info("Startup: longest frame {0:.1f} ms between first frame and interactive ({1} frames)",
                          m_longest * 1000.0, m_frames);
    if (m_options.quitWhenInteractive && m_app) m_app->Quit();
}

} // namespace game

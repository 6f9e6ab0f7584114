/*
 * Computes the overlay's fade and spin afresh from the real time since activation, so m_shownAt is
 * the only running state.
 */
#include "game/screens/splash/LoadingIndicator.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace game {

void LoadingIndicator::OnEnable()
{
    m_shownAt = engine::App::Current().time().realtimeSinceStartup();
    // Replaces the alpha left from the last showing without waiting for an update.
    Apply();
}

void LoadingIndicator::OnUpdate()
{
    Apply();
}

float LoadingIndicator::alpha() const
{
    const engine::CanvasGroup* g = group.Get();
    return g ? g->alpha : 0.0f;
}

void LoadingIndicator::Apply()
{
    const double elapsed = engine::App::Current().time().realtimeSinceStartup() - m_shownAt;
    if (engine::CanvasGroup* g = group.Get()) {
        const double t = elapsed - showDelay;
        // By default 0.35 s elapsed gives alpha 0.1 / 0.2 = 0.5; a zero fadeSeconds skips the
        // division.
        g->alpha = t <= 0.0 ? 0.0f : fadeSeconds > 0.0f ? static_cast<float>(std::min(1.0, t / fadeSeconds)) : 1.0f;
    }
    if (engine::GameObject* s = spinner.Get()) {
        // From the elapsed time, not summed frame deltas: no drift, and a long frame does not slow it.
        const double degrees = std::fmod(elapsed * static_cast<double>(spinSpeed), 360.0);
        // fmod keeps the sign: 1.5 s at -300 gives -90.
        s->transform().SetLocalRotation(static_cast<float>(degrees));
    }
}

} // namespace game

#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

namespace engine {

void Time::BeginFrame(double realDelta, double idleSeconds)
{
    if (!(realDelta > 0.0)) realDelta = 0.0;   // also catches NaN
    if (!(idleSeconds > 0.0)) idleSeconds = 0.0;
    idleSeconds = std::min(idleSeconds, realDelta);
    // Real time since start follows the wall clock exactly. The frame delta (and its scaled twin) is
    // clamped, so one stall does not throw every animation and game-time wait forward at once.
    m_realtime += realDelta;
    m_unscaledDelta = static_cast<float>(std::min(realDelta - idleSeconds, static_cast<double>(MAX_DELTA)));
    m_delta = m_unscaledDelta * m_timeScale;
    // A sleep is not a stall: game time goes on through it as the skipped frames would have moved it, so
    // a game-time wait (the ads spacing) ends when it would have without the sleep.
    m_gameStep = m_delta + idleSeconds * m_timeScale;
    m_time += m_gameStep;
    ++m_frameCount;
}

double Time::RealtimeAtGameTime(double gameTime) const
{
    if (gameTime <= m_time) return m_realtime;
    if (!(m_timeScale > 0.0f)) return std::numeric_limits<double>::infinity();
    return m_realtime + (gameTime - m_time) / m_timeScale;
}

double SteadyClock::Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

} // namespace engine

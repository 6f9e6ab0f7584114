#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realDelta)
{
    if (!(realDelta > 0.0)) realDelta = 0.0;   // also catches NaN
    // Real time since start follows the wall clock exactly. The frame delta (and its scaled twin) is
    // clamped, so one stall does not throw every animation and game-time wait forward at once.
    m_realtime += realDelta;
    m_unscaledDelta = static_cast<float>(std::min(realDelta, static_cast<double>(MAX_DELTA)));
    m_delta = m_unscaledDelta * m_timeScale;
    m_time += m_delta;
    ++m_frameCount;
}

double SteadyClock::Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

} // namespace engine

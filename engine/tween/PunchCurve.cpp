#include "engine/tween/PunchCurve.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

PunchCurve::PunchCurve(int vibrato, float elasticity)
    : m_swings(std::max(2, vibrato)), m_elasticity(std::clamp(elasticity, 0.0f, 1.0f))
{
}

float PunchCurve::Target(int swing) const
{
    if (swing <= 0 || swing >= m_swings) return 0.0f;
    // Amplitudes shrink linearly: 1 for the first swing, down towards 0 for the last.
    const float amplitude = 1.0f - static_cast<float>(swing - 1) / static_cast<float>(m_swings);
    return (swing % 2 == 1) ? amplitude : -m_elasticity * amplitude;
}

float PunchCurve::Evaluate(float p) const
{
    p = std::clamp(p, 0.0f, 1.0f);
    if (p >= 1.0f) return 0.0f;
    const float scaled = p * static_cast<float>(m_swings);
    const int swing = static_cast<int>(scaled) + 1;                 // 1-based swing we are in
    const float local = scaled - static_cast<float>(swing - 1);     // 0..1 inside it
    const float from = Target(swing - 1);
    const float to = Target(swing);
    const float smooth = 0.5f - 0.5f * std::cos(local * 3.14159265358979f);
    return from + (to - from) * smooth;
}

} // namespace engine::tween

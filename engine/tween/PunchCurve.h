#pragma once

namespace engine::tween {

/// The shape of a punch: from 0 out to +1, then swings of shrinking amplitude back to exactly 0 at the end.
/// `vibrato` is the number of swings (at least 2: out and straight back); each back-swing below 0 reaches
/// `elasticity` (0..1) of that swing's amplitude, so elasticity 0 never dips below the start. Each swing
/// takes an equal share of the time and is smoothed with a sine in-out, so the value never jumps.
class PunchCurve {
public:
    explicit PunchCurve(int vibrato = 10, float elasticity = 1.0f);
    /// Offset for a progress p in 0..1 (clamped), in units of the punch vector.
    float Evaluate(float p) const;
    int swings() const { return m_swings; }

private:
    float Target(int swing) const;   ///< the value a swing (1-based) ends at
    int m_swings;
    float m_elasticity;
};

} // namespace engine::tween

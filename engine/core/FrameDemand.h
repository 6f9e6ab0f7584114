#pragma once
#include <algorithm>
#include <limits>

namespace engine {

/// When one part of the game next needs a frame, for the frame loop's idle rule (App.h): the next frame at the
/// normal pace, a frame at a real time (Time::realtimeSinceStartup seconds), or no frame until something
/// happens (an event, a post from another thread). Earliest() combines the answers of several parts.
class FrameDemand {
public:
    static FrameDemand Next() { return FrameDemand(-std::numeric_limits<double>::infinity()); }
    static FrameDemand At(double realtime) { return FrameDemand(realtime); }
    static FrameDemand None() { return FrameDemand(std::numeric_limits<double>::infinity()); }

    /// True when the next frame is needed at the normal pace.
    bool next() const { return m_at == -std::numeric_limits<double>::infinity(); }
    /// True when no frame is needed until something happens.
    bool none() const { return m_at == std::numeric_limits<double>::infinity(); }
    /// The real time of the frame wanted (-infinity: the next one; +infinity: none).
    double at() const { return m_at; }
    FrameDemand Earliest(FrameDemand other) const { return FrameDemand(std::min(m_at, other.m_at)); }
    bool operator==(const FrameDemand& o) const { return m_at == o.m_at; }

private:
    explicit FrameDemand(double at) : m_at(at) {}
    double m_at;
};

} // namespace engine

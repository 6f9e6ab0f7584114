#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

/// The clocks of one run. Written by App once per frame (the real clock, or a manual clock in tests and
/// headless runs), read everywhere. All values in seconds.
class Time {
public:
    /// Real time since the App started, unscaled and never paused.
    double realtimeSinceStartup() const { return m_realtime; }
    /// Game time: the sum of scaled frame deltas. Stops while timeScale is 0.
    double time() const { return m_time; }
    /// Scaled delta of this frame (unscaledDeltaTime * timeScale).
    float deltaTime() const { return m_delta; }
    /// Real seconds this frame lasted, clamped to MAX_DELTA (realtimeSinceStartup is not clamped).
    float unscaledDeltaTime() const { return m_unscaledDelta; }
    /// Game time this frame added: deltaTime plus the slept seconds before it, scaled (the idle rule, App.h).
    /// A clock that sums frames adds this to keep step with time() across a sleep.
    double gameTimeStep() const { return m_gameStep; }
    float timeScale() const { return m_timeScale; }
    /// Negative values are clamped to 0.
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Frames begun since start; the first frame is 1.
    uint64_t frameCount() const { return m_frameCount; }
    /// Frames per second the frame loop sleeps to (window runs only); 0 or less means as fast as possible.
    int targetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    /// Longest frame delta (scaled and unscaled) and so the most game time one frame adds, so a stall (a
    /// debugger, a dragged window) is not a jump. Real time since start is never clamped.
    static constexpr float MAX_DELTA = 1.0f / 10.0f;

    /// Starts a new frame that lasted `realDelta` seconds of real time (negative counts as 0). Called by App
    /// only. `idleSeconds` of them the frame loop slept with nothing to do (App.h, the idle rule): they count
    /// in real and game time as frames at the normal pace would have, but not in this frame's deltas, so
    /// nothing that moves by the delta jumps on the first frame after a sleep.
    void BeginFrame(double realDelta, double idleSeconds = 0.0);
    /// The real time (realtimeSinceStartup) at which game time reaches `gameTime` if the time scale stays as
    /// it is; +infinity while the time scale is 0. Exact for waits because slept time counts in game time.
    double RealtimeAtGameTime(double gameTime) const;

private:
    double m_realtime = 0.0;
    double m_time = 0.0;
    float m_delta = 0.0f;
    float m_unscaledDelta = 0.0f;
    float m_timeScale = 1.0f;
    double m_gameStep = 0.0;
    uint64_t m_frameCount = 0;
    int m_targetFrameRate = 60;
};

/// Where real time comes from. The steady clock in a window; a manual clock that advances exactly what a
/// test says (or 1/60 s a frame in headless runs) otherwise.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since the clock was made; never decreases.
    virtual double Now() = 0;
};

class SteadyClock final : public IClock {
public:
    double Now() override;

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

class ManualClock final : public IClock {
public:
    double Now() override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0.0;
};

} // namespace engine

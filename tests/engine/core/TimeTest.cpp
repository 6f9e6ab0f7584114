// The clocks: scaled and unscaled deltas, the stall clamp, and the manual clock.
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(Time, FramesAddScaledAndUnscaledTime)
{
    struct Case {
        const char* why;
        float scale;
        double realDelta;
        float expectedUnscaled;
        float expectedScaled;
    };
    // The scale applies to the clamped delta: 0.02 s at half speed gives 0.01 s of game time,
    // while the unscaled delta stays 0.02. A stall of 3 s is cut to MAX_DELTA, and a negative or
    // NaN delta becomes 0.
    const Case cases[] = {
        {"a normal frame", 1.0f, 1.0 / 60, 1.0f / 60, 1.0f / 60},
        {"half speed", 0.5f, 0.02, 0.02f, 0.01f},
        {"paused: game time stands still", 0.0f, 0.02, 0.02f, 0.0f},
        {"a stall is clamped", 1.0f, 3.0, Time::MAX_DELTA, Time::MAX_DELTA},
        {"a clock that went back counts as nothing", 1.0f, -1.0, 0.0f, 0.0f},
        {"not a number counts as nothing", 1.0f, std::numeric_limits<double>::quiet_NaN(), 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        Time time;
        time.SetTimeScale(c.scale);
        time.BeginFrame(c.realDelta);
        EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), c.expectedUnscaled) << c.why;
        EXPECT_FLOAT_EQ(time.deltaTime(), c.expectedScaled) << c.why;
        // Each case begins with a fresh Time, so after one frame the total equals that frame's
        // scaled delta.
        EXPECT_NEAR(time.time(), c.expectedScaled, 1e-7) << c.why;
        // The frame counts even when its delta is discarded.
        EXPECT_EQ(time.frameCount(), 1u) << c.why;
    }
}

TEST(Time, RealTimeFollowsTheClockExactly)
{
    Time time;
    time.BeginFrame(0.05);
    time.BeginFrame(2.0);
    // The real clock adds the raw deltas, 0.05 + 2.0, without the clamp that game time gets.
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup(), 2.05);
    EXPECT_NEAR(time.time(), 0.05 + Time::MAX_DELTA, 1e-6) << "game time only gets the clamped part";
    time.SetTimeScale(-3.0f);
    EXPECT_EQ(time.timeScale(), 0.0f) << "negative scales are clamped to 0";
    EXPECT_EQ(time.targetFrameRate(), 60);
}

TEST(Time, ManualAndSteadyClocksNeverGoBack)
{
    ManualClock manual;
    EXPECT_EQ(manual.Now(), 0.0);
    manual.Advance(0.25);
    manual.Advance(0.25);
    EXPECT_DOUBLE_EQ(manual.Now(), 0.5);
    SteadyClock steady;
    const double a = steady.Now();
    // Two readings in quick succession may be equal, so only going backwards is ruled out.
    EXPECT_GE(steady.Now(), a);
    EXPECT_GE(a, 0.0);
}

} // namespace
} // namespace engine

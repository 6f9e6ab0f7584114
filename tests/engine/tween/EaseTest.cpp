/*
 * Pins the easing functions and the punch curve as plain functions of time from 0 to 1, with no
 * tween or frame loop involved. The end points are compared exactly, because a tween must land on
 * its target and not merely near it; points in between allow a small rounding error.
 */
#include "engine/tween/Ease.h"
#include "engine/tween/PunchCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::tween {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Walks the enum by number, so a curve added within EASE_COUNT is covered without touching
    // this test.
    for (int i = 0; i < EASE_COUNT; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << EaseName(e) << " clamps below 0";
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << EaseName(e) << " clamps above 1";
        // Continuous enough that no frame jumps by more than a quarter of the change (elastic has the
        // steepest stretches).
        float previous = 0.0f;
        // Steps of 0.01, starting from the value at time 0 held in previous.
        for (int k = 1; k <= 100; ++k) {
            const float v = Evaluate(e, k / 100.0f);
            EXPECT_LT(std::fabs(v - previous), 0.25f) << EaseName(e) << " at " << k;
            previous = v;
        }
    }
}

TEST(Ease, KnownValuesOfThePennerCurves)
{
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The In and Out forms mirror each other, which gives a quick check on new rows: OutBounce at
    // 0.5 is 0.765625, so InBounce there is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1.0f - 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},       // dips below the start before it goes
        {Ease::OutBack, 0.5f, 1.0876975f},       // overshoots the end
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.1f, 1.25f},         // the first overshoot: 2^-1 * sin(0.25 * 2pi/3 ... ) + 1
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
    EXPECT_EQ(Evaluate(static_cast<Ease>(99), 0.3f), 0.3f) << "an unknown value from data is linear";
}

TEST(PunchCurve, SwingsShrinkAndLandOnZero)
{
    // Vibration 0 still yields two swings, one out and one back.
    const PunchCurve pop(0, 0.0f);
    EXPECT_EQ(pop.swings(), 2);
    EXPECT_NEAR(pop.Evaluate(0.5f), 1.0f, 1e-5f);   // the end of the first swing: the full punch
    EXPECT_GE(pop.Evaluate(0.75f), 0.0f);
    EXPECT_EQ(pop.Evaluate(1.0f), 0.0f);

    // Four swings of 0.25 each. Their ends lie at 1, -0.375, 0.5 and 0: the amplitude shrinks by a
    // quarter per swing, and only the backward one is scaled by the elasticity.
    const PunchCurve shake(4, 0.5f);
    EXPECT_NEAR(shake.Evaluate(0.25f), 1.0f, 1e-5f);
    EXPECT_NEAR(shake.Evaluate(0.5f), -0.5f * 0.75f, 1e-5f);   // back-swing: elasticity * shrinking amplitude
    EXPECT_NEAR(shake.Evaluate(0.75f), 0.5f, 1e-5f);
    EXPECT_EQ(shake.Evaluate(1.0f), 0.0f);
}

} // namespace
} // namespace engine::tween

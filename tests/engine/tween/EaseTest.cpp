/*
 * Pins the easing and punch curves to numbers. Evaluate turns a curve and a progress from 0 to 1
 * into a fraction of the change, and the checks work inwards: exact ends and smoothness for the
 * whole enumeration, then known points inside the curves, then the optional EaseForm that lifts
 * the clamp, drops the exact expo ends or changes the in-out elastic period. PunchCurve is checked
 * apart because it leaves from rest and comes back to it. Nothing is shared between the tests.
 */
#include "engine/tween/Ease.h"
#include "engine/tween/PunchCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::tween {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Casting the index works only while the enumerators run from 0 without gaps; a curve counted
    // in EASE_COUNT is then covered here by itself.
    for (int i = 0; i < EASE_COUNT; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << EaseName(e) << " clamps below 0";
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << EaseName(e) << " clamps above 1";
        // Continuous enough that no frame jumps by more than a quarter of the change (elastic has the
        // steepest stretches).
        float previous = 0.0f;
        // previous starts at 0, the value just checked for t = 0, so the first step is measured
        // too.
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
    // Worked from the formulas: in-out quad at 0.75 is 1 - 2 * 0.25^2 = 0.875, in-expo at 0.5 is
    // 2^-5 = 0.03125, and in-bounce mirrors out-bounce, 1 - 0.765625 = 0.234375.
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
        {Ease::InOutElastic, 0.25f, 0.01196944f},  // period 0.45
        {Ease::Spring, 0.5f, 1.051016f},         // past the end, on its way back
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
    EXPECT_EQ(Evaluate(static_cast<Ease>(99), 0.3f), 0.3f) << "an unknown value from data is linear";
}

TEST(Ease, OtherFormsRunPastTheEndsAndMissThemWhereAsked)
{
    struct Case {
        const char* why;
        Ease ease;
        EaseForm form;
        float t, expected;
    };
    // Each form changes one option and leaves the others at their defaults, so a differing result
    // has one cause.
    const EaseForm unclamped{.clamp = false};
    const EaseForm bareExpo{.exactExpoEnds = false};
    // In-quad at 1.5 is 1.5^2 = 2.25. The elastic row is half of 2^-5, negated, times sin(30
    // degrees): -0.0078125.
    const Case cases[] = {
        {"unclamped: the curve runs on", Ease::InQuad, unclamped, 1.5f, 2.25f},
        {"unclamped: before the start too", Ease::OutBack, unclamped, -0.25f, -1.6178047f},
        {"linear stops at its end whatever the form", Ease::Linear, unclamped, 1.5f, 1.0f},
        {"spring stops at its end whatever the form", Ease::Spring, unclamped, -1.0f, 0.0f},
        {"bare expo starts 1/1024 above 0", Ease::InExpo, bareExpo, 0.0f, 1.0f / 1024.0f},
        {"bare expo ends 1/1024 short of 1", Ease::OutExpo, bareExpo, 1.0f, 1.0f - 1.0f / 1024.0f},
        {"bare in-out expo: 1/2048", Ease::InOutExpo, bareExpo, 0.0f, 1.0f / 2048.0f},
        {"other curves keep exact ends", Ease::InCubic, bareExpo, 0.0f, 0.0f},
        {"in-out elastic on the in curve's period", Ease::InOutElastic, {.inOutElasticPeriod = 0.3f}, 0.25f, -0.0078125f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t, c.form), c.expected, 1e-5f) << c.why;
    // The root of 1 - 1.5^2 is not a number, and NaN fails EXPECT_NEAR whatever is expected, so
    // this case stays out of the table.
    EXPECT_TRUE(std::isnan(Evaluate(Ease::InCirc, 1.5f, unclamped))) << "no circle past its end";
}

TEST(PunchCurve, SwingsShrinkAndLandOnZero)
{
    const PunchCurve pop(0, 0.0f);
    EXPECT_EQ(pop.swings(), 2);
    EXPECT_NEAR(pop.Evaluate(0.5f), 1.0f, 1e-5f);   // the end of the first swing: the full punch
    EXPECT_GE(pop.Evaluate(0.75f), 0.0f);
    EXPECT_EQ(pop.Evaluate(1.0f), 0.0f);

    // Four swings end at the quarters of the time, with amplitudes 1, 0.75, 0.5 and 0; elasticity
    // scales only the swings to the other side.
    const PunchCurve shake(4, 0.5f);
    EXPECT_NEAR(shake.Evaluate(0.25f), 1.0f, 1e-5f);
    EXPECT_NEAR(shake.Evaluate(0.5f), -0.5f * 0.75f, 1e-5f);   // back-swing: elasticity * shrinking amplitude
    EXPECT_NEAR(shake.Evaluate(0.75f), 0.5f, 1e-5f);
    EXPECT_EQ(shake.Evaluate(1.0f), 0.0f);
}

} // namespace
} // namespace engine::tween

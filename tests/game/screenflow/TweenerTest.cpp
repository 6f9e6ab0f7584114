// The easing curves against values worked out by hand from Penner's closed forms, and the tween clock.
#include "game/screenflow/Tweener.h"

#include "engine/core/GameObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using Kiln::View::EaseType;
using Kiln::View::Tweener;

namespace {

struct CurveCase {
    EaseType type;
    std::array<float, 5> at;   // f(0), f(0.25), f(0.5), f(0.75), f(1) for start 0, end 1
};

// Reference values from the closed forms (in-out curves written as mirrored in-curves), in double precision.
// The exponential curves stop short of their ends; elastic and the rest land on them exactly.
const CurveCase CURVES[] = {
    {EaseType::easeInQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {EaseType::easeOutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {EaseType::easeInOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
    {EaseType::easeInCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {EaseType::easeOutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {EaseType::easeInOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {EaseType::easeInQuart, {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {EaseType::easeOutQuart, {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {EaseType::easeInOutQuart, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {EaseType::easeInQuint, {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {EaseType::easeOutQuint, {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {EaseType::easeInOutQuint, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {EaseType::easeInSine, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {EaseType::easeOutSine, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {EaseType::easeInOutSine, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {EaseType::easeInExpo, {0.0009765625f, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {EaseType::easeOutExpo, {0, 0.8232233f, 0.96875f, 0.9944757f, 0.9990234f}},
    {EaseType::easeInOutExpo, {0.0004882812f, 0.015625f, 0.5f, 0.984375f, 0.9995117f}},
    {EaseType::easeInCirc, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {EaseType::easeOutCirc, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {EaseType::easeInOutCirc, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {EaseType::linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {EaseType::spring, {0, 0.6633367f, 1.051016f, 0.9863451f, 1}},
    {EaseType::easeInBounce, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {EaseType::easeOutBounce, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {EaseType::easeInOutBounce, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
    {EaseType::easeInBack, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {EaseType::easeOutBack, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {EaseType::easeInOutBack, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {EaseType::easeInElastic, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {EaseType::easeOutElastic, {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {EaseType::easeInOutElastic, {0, -0.0078125f, 0.5f, 1.007812f, 1}},
};

// The inputs for the five columns of CurveCase::at, in the same order; VALUES[k] belongs to at[k].
// All five are exact in binary, so the inputs bring in no rounding of their own.
constexpr float VALUES[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

} // namespace

TEST(EaseCurves, MatchTheClosedFormsAtQuarterSteps)
{
    // Fails when a curve is added to the enumeration without a row here. Together with the index
    // check below, this makes the table cover every type once.
    ASSERT_EQ(std::size(CURVES), static_cast<size_t>(Kiln::View::EASE_TYPE_COUNT));
    for (size_t i = 0; i < std::size(CURVES); ++i) {
        const CurveCase& c = CURVES[i];
        ASSERT_EQ(static_cast<int>(c.type), static_cast<int>(i)) << "the table follows the enumeration";
        // The lookup hands back a callable that takes start, end and value, in that order.
        const auto curve = Tweener::GetEasingFunction(c.type);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(curve(0.0f, 1.0f, VALUES[k]), c.at[k], 2e-6f) << "curve " << i << " at " << VALUES[k];
    }
}

TEST(EaseCurves, ScaleWithStartAndChange)
{
    // Every curve is start + change * f(value): from 10 down to 4 the shape is the unit curve, flipped.
    for (const CurveCase& c : CURVES) {
        const auto curve = Tweener::GetEasingFunction(c.type);
        // With start 10 and end 4 the change is -6: easeInQuad at 0.5 gives 10 - 6 * 0.25 = 8.5.
        // The tolerance is ten times that of the unit test, since the change multiplies the error
        // and floats near 10 are spaced more widely.
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(curve(10.0f, 4.0f, VALUES[k]), 10.0f - 6.0f * c.at[k], 2e-5f)
                << "curve " << static_cast<int>(c.type) << " at " << VALUES[k];
    }
}

TEST(EaseCurves, OutOfRangeTypesAndValues)
{
    struct Case { const char* why; int type; float value; float expected; };
    // The table has 32 curves, numbered 0 to 31, so 32 is the first type past its end and -1 the
    // last one before its start. Both must fall back to linear instead of reading outside the
    // range.
    const Case cases[] = {
        {"a type past the table is linear", 32, 0.25f, 0.25f},
        {"a negative type is linear", -1, 0.75f, 0.75f},
        {"linear clamps below 0", static_cast<int>(EaseType::linear), -0.5f, 0.0f},
        {"linear clamps above 1", static_cast<int>(EaseType::linear), 1.5f, 1.0f},
        {"spring clamps above 1", static_cast<int>(EaseType::spring), 2.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Tweener::GetEasingFunction(static_cast<EaseType>(c.type))(0.0f, 1.0f, c.value), c.expected)
            << c.why;
    // From 350 to 10 the short way is +20, so halfway is 350 + 10 = 360; the result is not wrapped
    // to 0. In the other direction it is -20, and 10 - 10 gives 0.
    EXPECT_FLOAT_EQ(Tweener::clerp(350.0f, 10.0f, 0.5f), 360.0f) << "clerp goes the short way across 0/360";
    EXPECT_FLOAT_EQ(Tweener::clerp(10.0f, 350.0f, 0.5f), 0.0f);
    // A punch is zero at both ends, so it leaves no offset behind when it finishes.
    EXPECT_FLOAT_EQ(Tweener::punch(1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Tweener::punch(1.0f, 1.0f), 0.0f);
}

namespace {

// Records every progress it is given and when the end arrives.
class ProgressSpy final : public Tweener {
public:
    // Neither this list nor the counter of ends is cleared by Begin, so they add up over all runs
    // of one spy. Tests that begin several times must compare running totals.
    std::vector<float> progress;
    int ends = 0;
    // The number of steps seen when the end arrived. It equals the final size only if no step came
    // afterwards.
    size_t progressAtEnd = 0;
    // Opens the protected duration to the tests. It is set before Play, so the run starts with the
    // new length.
    void Begin(float duration)
    {
        m_AnimationDuration = duration;
        Play();
    }

protected:
    void ApplyProgress(float p) override { progress.push_back(p); }
    void OnEndAnimation() override
    {
        ++ends;
        progressAtEnd = progress.size();
    }
};

} // namespace

TEST(Tweener, EndsOnExactlyOneWithTheEndCallbackInTheSameFrame)
{
    engine::test::TestApp t;
    auto* spy = engine::GameObject::Create("Tween")->AddComponent<ProgressSpy>();
    t.Frame();
    // With the game clock at scale 0 a tween that used game time would never advance, and the end
    // count below would stay 0.
    t->time().SetTimeScale(0.0f);   // real time: a paused game clock does not stop it
    spy->Begin(0.1f);
    // Ten frames are more than the six needed, so a surplus step or a second end would show up in
    // the counts.
    t.Frames(10);
    ASSERT_EQ(spy->ends, 1);
    // Guards the call to back(), which must not be made on an empty vector.
    ASSERT_FALSE(spy->progress.empty());
    // Compared exactly: the last step has to be 1 itself, not a value close to it, or the animated
    // object would stop just short of its target.
    EXPECT_EQ(spy->progress.back(), 1.0f);
    EXPECT_EQ(spy->progressAtEnd, spy->progress.size()) << "OnEndAnimation follows the last progress";
    // One frame is 1/60 s, and 0.1 * 60 is 6.
    EXPECT_EQ(spy->progress.size(), 6u) << "0.1 s at 60 frames a second: six steps";
    for (size_t i = 1; i < spy->progress.size(); ++i) EXPECT_GT(spy->progress[i], spy->progress[i - 1]);
    EXPECT_FALSE(spy->IsPlaying());
}

TEST(Tweener, ZeroLengthCompletesAtTheFirstUpdateAndStopSkipsOrRunsTheEnd)
{
    engine::test::TestApp t;
    auto* spy = engine::GameObject::Create("Tween")->AddComponent<ProgressSpy>();
    // A zero length still does its work in the update rather than in Play: one frame yields the
    // single step 1 and the end.
    spy->Begin(0.0f);
    t.Frame();
    EXPECT_EQ(spy->progress, std::vector<float>{1.0f});
    EXPECT_EQ(spy->ends, 1);

    spy->Begin(1.0f);
    // Stopped before any frame has run. The three frames that follow show that the end does not
    // arrive late either.
    spy->Stop(false);
    t.Frames(3);
    EXPECT_EQ(spy->ends, 1) << "a plain stop reports nothing";
    spy->Begin(1.0f);
    // No frame runs between this call and the check, so the end callback has to be made inside
    // Stop itself. The total rises from 1 to 2.
    spy->Stop(true);
    EXPECT_EQ(spy->ends, 2) << "a stop with the callback ends it now";
}

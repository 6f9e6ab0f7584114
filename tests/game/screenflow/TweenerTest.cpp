// The easing curves against values worked out by hand from Penner's closed forms, and the tween clock.
#include "game/screenflow/Tweener.h"

#include "engine/core/GameObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using Kiln::View::EaseType;
using Kiln::View::Tweener;

namespace {

// One row of the reference table. The entries of `at` line up by index with VALUES, so at[1] is
// the curve at 0.25.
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

// The sample points in the column order of CurveCase::at. Changing or moving one means working out
// that column again for every curve.
constexpr float VALUES[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

} // namespace

TEST(EaseCurves, MatchTheClosedFormsAtQuarterSteps)
{
    // With the row check in the loop this proves that each curve type has exactly one row. A type
    // added to the enumeration without reference values stops the test here.
    ASSERT_EQ(std::size(CURVES), static_cast<size_t>(Kiln::View::EASE_TYPE_COUNT));
    for (size_t i = 0; i < std::size(CURVES); ++i) {
        const CurveCase& c = CURVES[i];
        // Row i must hold the type with value i. One misplaced row would shift those after it, so
        // the test stops instead of reporting a wrong curve for each of them.
        ASSERT_EQ(static_cast<int>(c.type), static_cast<int>(i)) << "the table follows the enumeration";
        const auto curve = Tweener::GetEasingFunction(c.type);
        // The tolerance is absolute because many references are 0 or close to it, where a relative
        // one would allow almost nothing.
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(curve(0.0f, 1.0f, VALUES[k]), c.at[k], 2e-6f) << "curve " << i << " at " << VALUES[k];
    }
}

TEST(EaseCurves, ScaleWithStartAndChange)
{
    // Every curve is start + change * f(value): from 10 down to 4 the shape is the unit curve, flipped.
    for (const CurveCase& c : CURVES) {
        // The second argument of a curve is its end value, not the change, so 10 to 4 is a change
        // of -6. easeInQuad at 0.5 gives 10 - 6 * 0.25 = 8.5, and easeInBack at 0.25 first moves
        // away from the target, to about 10.38.
        const auto curve = Tweener::GetEasingFunction(c.type);
        // The tolerance is ten times that of the unit curves: the error of the curve is multiplied
        // by 6, and floats near 10 are spaced more coarsely than floats near 1.
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(curve(10.0f, 4.0f, VALUES[k]), 10.0f - 6.0f * c.at[k], 2e-5f)
                << "curve " << static_cast<int>(c.type) << " at " << VALUES[k];
    }
}

TEST(EaseCurves, OutOfRangeTypesAndValues)
{
    // The type is kept as a plain int so that a row can hold values outside the enumeration. The
    // valid ones run from 0 to 31, which makes 32 the first past the end and -1 the first before
    // the start.
    struct Case { const char* why; int type; float value; float expected; };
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
    // From 350 to 10 the plain difference is -340, more than half a turn, so the way taken is +20
    // and its half is 10. The result is 360, not wrapped back to 0.
    EXPECT_FLOAT_EQ(Tweener::clerp(350.0f, 10.0f, 0.5f), 360.0f) << "clerp goes the short way across 0/360";
    // The same arc the other way: +340 becomes -20, and half of it leads from 10 to 0.
    EXPECT_FLOAT_EQ(Tweener::clerp(10.0f, 350.0f, 0.5f), 0.0f);
    // A punch swings out and comes back, so it has to be 0 at both ends whatever its amplitude.
    EXPECT_FLOAT_EQ(Tweener::punch(1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Tweener::punch(1.0f, 1.0f), 0.0f);
}

namespace {

// What the screen flow's curves give from 2 to -6 at these points, before and past the ends as well: the
// curves do not clamp (but linear and spring), the exponential ones miss their ends, the in-out elastic
// swings with the in and out curves' period. Pinned from the curves the transitions were tuned with.
constexpr float PINNED_AT[11] = {-0.25f, 0.0f, 0.1f, 0.3f, 0.45f, 0.5f, 0.55f, 0.7f, 0.9f, 1.0f, 1.25f};
// easeInCirc at 1.25 takes the square root of 1 - 1.5625, and easeOutCirc at -0.25 meets the same
// number from the other side. easeInOutCirc doubles its value first, so -0.25 becomes -0.5 and the
// result stays finite.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();   // the circular curves past their ends

// The entries of `values` line up by index with PINNED_AT. The curve is looked up by the type in
// the row, so unlike in CURVES the order of the rows does not matter.
struct PinnedCurve {
    EaseType type;
    std::array<float, 11> values;
};
// Each entry is 2 - 8 * f(value). easeInQuad at 0.3 gives 2 - 8 * 0.09 = 1.28, and at 1.25 it runs
// on to 2 - 12.5 = -10.5. easeInExpo at 0 gives 2 - 8 / 1024, about 1.992, not 2. easeInOutElastic
// at 0.45 has f = -0.125 and so gives 3.
const PinnedCurve PINNED[] = {
    {EaseType::easeInQuad, {1.5f, 2.0f, 1.92f, 1.28f, 0.3800001f, 0, -0.4200001f, -1.92f, -4.48f, -6.0f, -10.5f}},
    {EaseType::easeOutQuad, {6.5f, 2.0f, 0.48f, -2.08f, -3.579999f, -4.0f, -4.38f, -5.28f, -5.92f, -6.0f, -5.5f}},
    {EaseType::easeInOutQuad, {1.0f, 2.0f, 1.84f, 0.5599999f, -1.24f, -2.0f, -2.76f, -4.56f, -5.84f, -6.0f, -5.0f}},
    {EaseType::easeInCubic, {2.125f, 2.0f, 1.992f, 1.784f, 1.271f, 1.0f, 0.6689999f, -0.744f, -3.831999f, -6.0f, -13.625f}},
    {EaseType::easeOutCubic, {9.625f, 2.0f, -0.1680007f, -3.256f, -4.669f, -5.0f, -5.271f, -5.784f, -5.992f, -6.0f, -6.125f}},
    {EaseType::easeInOutCubic, {2.5f, 2.0f, 1.968f, 1.136f, -0.9159997f, -2.0f, -3.084001f, -5.136f, -5.968f, -6.0f, -6.5f}},
    {EaseType::easeInQuart, {1.96875f, 2.0f, 1.9992f, 1.9352f, 1.67195f, 1.5f, 1.26795f, 0.07920003f, -3.248799f, -6.0f, -17.53125f}},
    {EaseType::easeOutQuart, {13.53125f, 2.0f, -0.7512007f, -4.0792f, -5.26795f, -5.5f, -5.67195f, -5.9352f, -5.9992f, -6.0f, -5.96875f}},
    {EaseType::easeInOutQuart, {1.75f, 2.0f, 1.9936f, 1.4816f, -0.6243997f, -2.0f, -3.3756f, -5.4816f, -5.9936f, -6.0f, -5.75f}},
    {EaseType::easeInQuint, {2.007812f, 2.0f, 1.99992f, 1.98056f, 1.852378f, 1.75f, 1.597373f, 0.6554401f, -2.723919f, -6.0f, -22.41406f}},
    {EaseType::easeOutQuint, {18.41406f, 2.0f, -1.276081f, -4.65544f, -5.597373f, -5.75f, -5.852377f, -5.98056f, -5.99992f, -6.0f, -6.007812f}},
    {EaseType::easeInOutQuint, {2.125f, 2.0f, 1.99872f, 1.68896f, -0.3619597f, -2.0f, -3.638041f, -5.68896f, -5.99872f, -6.0f, -6.125f}},
    {EaseType::easeInSine, {1.391036f, 2.0f, 1.901507f, 1.128052f, 0.08324766f, -0.3431458f, -0.8044157f, -2.368076f, -4.748524f, -6.0f, -9.061468f}},
    {EaseType::easeOutSine, {5.061468f, 2.0f, 0.7485242f, -1.631924f, -3.195584f, -3.656854f, -4.083248f, -5.128052f, -5.901507f, -6.0f, -5.391036f}},
    {EaseType::easeInOutSine, {0.8284271f, 2.0f, 1.804226f, 0.3511407f, -1.374262f, -2.0f, -2.625738f, -4.351141f, -5.804226f, -6.0f, -4.828426f}},
    {EaseType::easeInExpo, {1.998619f, 1.992188f, 1.984375f, 1.9375f, 1.823223f, 1.75f, 1.646447f, 1.0f, -1.999999f, -6.0f, -43.25483f}},
    {EaseType::easeOutExpo, {39.25483f, 2.0f, -2.0f, -5.0f, -5.646447f, -5.75f, -5.823223f, -5.9375f, -5.984375f, -5.992188f, -5.998619f}},
    {EaseType::easeInOutExpo, {1.999878f, 1.996094f, 1.984375f, 1.75f, 3.576279e-07f, -2.0f, -4.0f, -5.75f, -5.984375f, -5.996094f, -5.999878f}},
    {EaseType::easeInCirc, {1.745967f, 2.0f, 1.959899f, 1.631514f, 1.144228f, 0.9282031f, 0.6813173f, -0.2868571f, -2.51288f, -6.0f, NaN}},
    {EaseType::easeOutCirc, {NaN, 2.0f, -1.48712f, -3.713143f, -4.681317f, -4.928203f, -5.144228f, -5.631514f, -5.959899f, -6.0f, -5.745967f}},
    {EaseType::easeInOutCirc, {1.464102f, 2.0f, 1.919183f, 1.2f, -0.2564402f, -2.0f, -3.74356f, -5.2f, -5.919184f, -6.0f, -5.464102f}},
    {EaseType::linear, {2.0f, 2.0f, 1.2f, -0.4000001f, -1.6f, -2.0f, -2.4f, -3.6f, -5.2f, -6.0f, -6.0f}},
    {EaseType::spring, {2.0f, 2.0f, -0.5030131f, -4.09136f, -6.00277f, -6.408127f, -6.635534f, -6.17664f, -6.033745f, -6.0f, -6.0f}},
    {EaseType::easeInBounce, {7.156251f, 2.0f, 1.905f, 1.445f, 0.00124979f, 0.125f, 0.5512505f, -0.5549994f, -5.395f, -6.0f, -2.21875f}},
    {EaseType::easeOutBounce, {-1.78125f, 2.0f, 1.395f, -3.445001f, -4.55125f, -4.125f, -4.00125f, -5.445f, -5.905f, -6.0f, -11.15625f}},
    {EaseType::easeInOutBounce, {10.9375f, 2.0f, 1.76f, 1.64f, -1.6975f, -2.0f, -2.3025f, -5.64f, -5.76f, -6.0f, -14.9375f}},
    {EaseType::easeInBack, {3.188488f, 2.0f, 2.114514f, 2.641596f, 2.787108f, 2.70158f, 2.522021f, 1.257058f, -2.729375f, -6.0f, -18.94244f}},
    {EaseType::easeOutBack, {14.94244f, 2.0f, -1.270625f, -5.257058f, -6.52202f, -6.70158f, -6.787107f, -6.641597f, -6.114513f, -6.0f, -7.188488f}},
    {EaseType::easeInOutBack, {6.392364f, 2.0f, 2.300148f, 2.630668f, -0.07524872f, -2.0f, -3.924751f, -6.630668f, -6.300149f, -6.0f, -10.39236f}},
    {EaseType::easeInElastic, {1.999309f, 2.0f, 1.984375f, 2.03125f, 1.911612f, 2.125f, 2.353553f, 1.0f, 4.000001f, -6.0f, -20.62741f}},
    {EaseType::easeOutElastic, {16.62738f, 2.0f, -8.0f, -5.0f, -6.353554f, -6.125f, -5.911612f, -6.03125f, -5.984375f, -6.0f, -5.99931f}},
    {EaseType::easeInOutElastic, {1.999878f, 2.0f, 2.007812f, 2.125f, 3.0f, -2.0f, -7.0f, -6.125f, -6.007812f, -6.0f, -5.999878f}},
};

} // namespace

TEST(EaseCurves, KeepTheirPinnedValuesInsideAndPastTheEnds)
{
    // The tolerance grows with the expected value: 1e-5 where 0 is expected, as for easeInQuad at
    // 0.5, and about 4.4e-4 for the -43.25 of easeInExpo at 1.25.
    for (const PinnedCurve& c : PINNED) {
        const auto curve = Tweener::GetEasingFunction(c.type);
        for (size_t k = 0; k < std::size(PINNED_AT); ++k) {
            const float got = curve(2.0f, -6.0f, PINNED_AT[k]);
            // NaN is not within any tolerance, not even of another NaN, so an expected NaN needs
            // its own branch. It also makes the test fail if a circular curve starts to clamp.
            const float want = c.values[k];
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got)) << "curve " << static_cast<int>(c.type) << " at " << PINNED_AT[k];
            else
                EXPECT_NEAR(got, want, 1e-5f * (1.0f + std::fabs(want)))
                    << "curve " << static_cast<int>(c.type) << " at " << PINNED_AT[k];
        }
    }
}

namespace {

// Records every progress it is given and when the end arrives.
class ProgressSpy final : public Tweener {
public:
    std::vector<float> progress;
    int ends = 0;
    // How many progress values had arrived when the end was reported. It equals the final size of
    // `progress` only if none came after the end.
    size_t progressAtEnd = 0;
    void Begin(float duration)
    {
        // The length is set anew on each call, so one spy can play tweens of different lengths one
        // after the other.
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
    t->time().SetTimeScale(0.0f);   // real time: a paused game clock does not stop it
    spy->Begin(0.1f);
    // Ten frames are four more than the tween needs, so an extra step or a second end callback
    // would show up in the counts below.
    t.Frames(10);
    // The two assertions stop the test before back() is called on an empty vector, which would be
    // undefined behaviour.
    ASSERT_EQ(spy->ends, 1);
    ASSERT_FALSE(spy->progress.empty());
    // Compared exactly, because the last progress decides where a curve ends: a value just below 1
    // would leave a moved element slightly short of its end position.
    EXPECT_EQ(spy->progress.back(), 1.0f);
    EXPECT_EQ(spy->progressAtEnd, spy->progress.size()) << "OnEndAnimation follows the last progress";
    // 0.1 * 60 = 6. A tween that first reported a progress of 0 would record seven values, and one
    // that ended a frame late would also miss the count.
    EXPECT_EQ(spy->progress.size(), 6u) << "0.1 s at 60 frames a second: six steps";
    // Strictly greater, so a frame that did not advance the tween, or a final 1 delivered twice,
    // fails as well.
    for (size_t i = 1; i < spy->progress.size(); ++i) EXPECT_GT(spy->progress[i], spy->progress[i - 1]);
    EXPECT_FALSE(spy->IsPlaying());
}

TEST(Tweener, ZeroLengthCompletesAtTheFirstUpdateAndStopSkipsOrRunsTheEnd)
{
    engine::test::TestApp t;
    auto* spy = engine::GameObject::Create("Tween")->AddComponent<ProgressSpy>();
    spy->Begin(0.0f);
    t.Frame();
    // Elapsed time divided by a length of 0 gives no usable progress, so this case has to produce
    // a single 1 directly, with no other value before it.
    EXPECT_EQ(spy->progress, std::vector<float>{1.0f});
    EXPECT_EQ(spy->ends, 1);

    // Starting again after a finished run needs no new component. The stop comes before any frame,
    // so this run never reaches its end by itself.
    spy->Begin(1.0f);
    spy->Stop(false);
    // These frames give a stopped tween the chance to report late. The count has to stay at the 1
    // left by the zero length run.
    t.Frames(3);
    EXPECT_EQ(spy->ends, 1) << "a plain stop reports nothing";
    spy->Begin(1.0f);
    spy->Stop(true);
    // No frame runs between the two calls, so the callback must come from inside Stop itself. The
    // count goes from 1 to 2 although the tween had made no progress.
    EXPECT_EQ(spy->ends, 2) << "a stop with the callback ends it now";
}

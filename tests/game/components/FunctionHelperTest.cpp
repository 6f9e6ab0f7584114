// The generic helpers: bounded lookups, shuffles, angles, colour markup and making an object a survivor.
#include "game/components/FunctionHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

namespace game {
namespace {

using engine::test::TestApp;
// Calls the FunctionHelper functions with small fixed inputs and compares the results with values
// worked out by hand. Angles, colours, vectors and markup need no set-up, while the lookup,
// logging and survival cases create a TestApp first, so that there is a log or a scene to inspect.
// This text is the error line of the bounded lookups; the tests fill in the index with
// engine::Log::Format and look for the exact result.
constexpr const char* OUT_OF_BOUND = "Error: array out of bound, index {0}";

TEST(FunctionHelper, GetIndexOrHighestAnswersTheNearestEndOrTheDefault)
{
    struct Case { const char* why; std::vector<int> list; int index; bool showError; int expected; bool logs; };
    // The default is -7, a value found in none of the lists, so only the empty list can give it.
    // An index outside a filled list is moved to the nearest end: 5 and 3 both give 30, -1 gives
    // 10.
    const Case cases[] = {
        {"inside the list", {10, 20, 30}, 1, true, 20, false},
        {"past the end gives the last element", {10, 20, 30}, 5, true, 30, true},
        {"a negative index gives the first", {10, 20, 30}, -1, true, 10, true},
        {"an empty list gives the default", {}, 0, true, -7, true},
        {"no line without showError", {10, 20, 30}, 3, false, 30, false},
    };
    for (const auto& c : cases) {
        // A new app for each row starts with an empty log, so an error line from one row cannot
        // satisfy the next.
        TestApp t;
        EXPECT_EQ(FunctionHelper::GetIndexOrHighest(c.list, c.index, c.showError, -7), c.expected) << c.why;
        const std::string line = engine::Log::Format(OUT_OF_BOUND, c.index);
        EXPECT_EQ(t.log().Has(engine::LogLevel::Error, line), c.logs) << c.why;
    }
    TestApp t;
    const int array[] = {4, 5};
    EXPECT_EQ(FunctionHelper::GetIndexOrHighest(array, 9, false, 0), 5) << "plain arrays too";
    EXPECT_EQ(FunctionHelper::GetIndexOrHighest(std::array<int, 2>{4, 5}, -3, false, 0), 4);
}

TEST(FunctionHelper, GetArrayStartAtOneIsAOneBasedLookup)
{
    TestApp t;
    const std::vector<std::string> names{"a", "b", "c"};
    EXPECT_EQ(FunctionHelper::GetArrayStartAtOne(names, 1), "a");
    EXPECT_EQ(FunctionHelper::GetArrayStartAtOne(names, 3), "c");
    // Checked before the bad lookup below, which does write a line: positions 1 and 3 are valid
    // and must log nothing.
    EXPECT_TRUE(t.log().Texts().empty());
    EXPECT_EQ(FunctionHelper::GetArrayStartAtOne(names, 0), "a");
    // The position is lowered by one before the bounded lookup, so the logged index is -1 and not
    // the 0 that the caller passed.
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Error, "Error: array out of bound, index -1"));
}

TEST(FunctionHelper, ShuffleFollowsTheGeneratorAndKeepsTheElements)
{
    // The swaps are exactly those of rnd.Next(i, count), so one seed gives one order.
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    // Two generators with the same seed, because each draw moves a generator on: sharing one would
    // give the second list a different order.
    Random r1(42), r2(42);
    FunctionHelper::Shuffle(a, &r1);
    FunctionHelper::Shuffle(b, &r2);
    EXPECT_EQ(a, b);
    std::vector<int> expected = b;
    Random replay(42);
    std::vector<int> manual{1, 2, 3, 4, 5, 6, 7, 8};
    // Seven draws are enough for eight elements, since the last has nothing left to swap with. The
    // lower bound i is included, so an element may stay in place; the upper bound 8 is excluded,
    // so the highest index is 7. Changing the number or order of draws breaks this comparison.
    for (int i = 0; i < 7; ++i) std::swap(manual[i], manual[replay.Next(i, 8)]);
    EXPECT_EQ(manual, expected);
    // Sorting comes after the order has been compared, and shows that no element was lost or
    // doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Lists too short for any swap must come back unchanged. They also show that the generator
    // argument may be left out.
    std::vector<int> empty, one{9};
    FunctionHelper::Shuffle(empty);
    FunctionHelper::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{9});

    const std::map<int, std::string> dict{{1, "a"}, {2, "b"}, {3, "c"}};
    // A map keeps its own key order, so the shuffled result is a list of pairs. No seed is given,
    // so the pairs are sorted before they are compared.
    auto pairs = FunctionHelper::Shuffle(dict);
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "b"}, {3, "c"}}));
}

TEST(FunctionHelper, GetAngle360MeasuresPastHalfATurnBelowTheXAxis)
{
    struct Case { engine::Vec3 to; float expected; };
    // The plain angle between two vectors stops at 180. For (-1, -1) it is 135, and lying below
    // the axis turns it into 360 - 135 = 225. Straight down stays at 90, the same as straight up.
    const Case cases[] = {
        {{0, -1, 0}, 90.0f},
        {{-1, 0, 0}, 180.0f},
        {{-1, -1, 0}, 225.0f},
        {{1, 1, 0}, 45.0f},
        {{0, 1, 0}, 90.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FunctionHelper::GetAngle360({1, 0, 0}, c.to), c.expected, 1e-3f)
            << "to (" << c.to.x << ", " << c.to.y << ")";
    EXPECT_EQ(FunctionHelper::GetAngle360({0, 0, 0}, {1, 0, 0}), 0.0f) << "a zero vector has no angle";
}

TEST(FunctionHelper, HighlightTextWrapsBracketsInColourMarkup)
{
    EXPECT_EQ(FunctionHelper::HighlightText("see [this]", "red"), "see <color=red>this</color>");
    // Each bracket pair is replaced separately, and the colour is copied into the tag as given,
    // whether a name or a hex value.
    EXPECT_EQ(FunctionHelper::HighlightText("[a] and [b]", "#ff66aa"),
              "<color=#ff66aa>a</color> and <color=#ff66aa>b</color>");
    EXPECT_EQ(FunctionHelper::HighlightText("plain", "red"), "plain");
}

TEST(FunctionHelper, ColoursAndVectorsChangeOneField)
{
    EXPECT_EQ(FunctionHelper::SetAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    // The alpha comes from the first colour and the other channels from the second, whose own
    // alpha of 1 is dropped.
    EXPECT_EQ(FunctionHelper::SetColorKeepAlpha({0, 0, 0, 0.25f}, {1, 0.5f, 0, 1}), (engine::Color{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(FunctionHelper::SetY({1, 2, 3}, 9), (engine::Vec3{1, 9, 3}));
    EXPECT_EQ(FunctionHelper::SetZ({1, 2, 3}, 9), (engine::Vec3{1, 2, 9}));
    // The second component moves to z and y becomes 0, so (4, 5) turns into (4, 0, 5).
    EXPECT_EQ(FunctionHelper::YToZ({4, 5}), (engine::Vec3{4, 0, 5}));
}

TEST(FunctionHelper, SetRootThenDontDestroyDetachesAndSurvivesALoad)
{
    TestApp t;
    engine::SceneManager::RegisterScene("FunctionHelperEmpty", [](engine::Scene&) {});
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child", parent);
    FunctionHelper::SetRootThenDontDestroy(child);
    EXPECT_EQ(child->parent(), nullptr);
    // The references are taken before the load, because the parent is destroyed by it and its raw
    // pointer could not be tested afterwards.
    engine::ObjRef<engine::GameObject> childRef(child), parentRef(parent);
    ASSERT_NE(t.LoadSceneAndWait("FunctionHelperEmpty"), nullptr);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(parentRef);
}

TEST(FunctionHelper, DebugLogWritesOneLinePerElement)
{
    TestApp t;
    FunctionHelper::DebugLog(std::vector<int>{3, 1});
    EXPECT_EQ(t.log().Texts(), (std::vector<std::string>{"Begin List", "3", "1"}));
}

} // namespace
} // namespace game

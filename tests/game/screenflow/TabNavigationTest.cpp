// Tab navigation: the tab bar's widths, a tab screen's pages through the paging scroller, page
// replacement, and a page on its own.
#include "ScreenFlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/HorizontalScrollSnap.h"
#include "game/screenflow/TabBar.h"
#include "game/screenflow/TabButton.h"
#include "game/screenflow/TabController.h"
#include "game/screenflow/TabSubController.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

using namespace screenflow_test;
using namespace Kiln::View;
using Strings = std::vector<std::string>;

namespace {

// Keeps the name of the last look the bar asked for. It is empty until then, so a tab the bar
// never touched fails the comparison with either word.
class SpyTabButton final : public TabButton {
public:
    std::string look;
    void SetNormal() override { look = "normal"; }
    void SetActive() override { look = "active"; }
};

// Writes the page callbacks to the shared journal, prefixed with the page's name, so that tests
// can compare the order of events across several pages. OnKeyBack does nothing but write its line,
// which leaves the screen open.
class SpyPage final : public TabSubController {
public:
    std::string name;
    std::string SceneName() const override { return name; }
    void OnKeyBack() override { GetJournal().Add(name + ".OnKeyBack"); }
    void OnActive(const ScreenArgument& data) override
    {
        // Get yields null when the argument holds no string; the journal then shows a dash, as in
        // "Page0.OnActive(-)".
        const auto* text = data.Get<std::string>();
        GetJournal().Add(name + ".OnActive(" + (text ? *text : std::string("-")) + ")");
    }
    void OnShown() override { GetJournal().Add(name + ".OnShown"); }
    void OnHidden() override { GetJournal().Add(name + ".OnHidden"); }
};

class SampleTabScreen final : public TabController {
public:
    std::string SceneName() const override { return "FlowTabs"; }
};

// Builds a bar of equal tabs, 50 wide, so that any other width found later was set by the TabBar.
// The TabBar is added last, after its buttons exist as children.
TabBar* MakeBar(engine::GameObject* parent, int tabs, float width)
{
    engine::GameObject* bar = engine::GameObject::Create("Bar", parent);
    bar->AddComponent<engine::RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 60.0f}, {width, 80.0f});
    for (int i = 0; i < tabs; ++i) {
        engine::GameObject* tab = engine::GameObject::Create("Tab" + std::to_string(i), bar);
        tab->AddComponent<engine::RectTransform>()->sizeDelta = {50.0f, 80.0f};
        tab->AddComponent<SpyTabButton>();
    }
    return bar->AddComponent<TabBar>();
}

// The name is filled in after AddComponent returns, so a callback that ran inside AddComponent
// would be journalled without it. Callers build pages inside a scene, a template or a BuildScope
// for this reason.
SpyPage* MakePage(engine::GameObject* parent, const std::string& name)
{
    engine::GameObject* page = engine::GameObject::Create(name, parent);
    page->AddComponent<engine::RectTransform>();
    auto* spy = page->AddComponent<SpyPage>();
    spy->name = name;
    return spy;
}

// "FlowTabs": three pages, created out of their sibling order, starting on page 1.
void RegisterTabScreen()
{
    engine::SceneManager::RegisterScene("FlowTabs", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("FlowTabs");
        auto* screen = root->AddComponent<SampleTabScreen>();
        // The starting page is given twice, here for the pages and below for the scroller. The two
        // must agree, or the shown page and the scroll position would differ at the start.
        screen->m_StartingScreen = 1;
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", root);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* scroller = engine::GameObject::Create("Scroller", canvas);
        scroller->AddComponent<engine::RectTransform>()->Stretch();
        scroller->AddComponent<engine::Image>()->color = engine::Color::Clear();
        auto* snap = scroller->AddComponent<HorizontalScrollSnap>();
        snap->m_StartingScreen = 1;
        engine::GameObject* content = engine::GameObject::Create("Content", scroller);
        snap->m_Content = content->AddComponent<engine::RectTransform>();
        MakePage(content, "Page1");
        // Created second but moved to the front, so creation order and sibling order differ and a
        // test can tell which of them the screen follows.
        MakePage(content, "Page0")->gameObject()->SetAsFirstSibling();
        MakePage(content, "Page2");
        screen->m_HorizontalScrollSnap = scroller;
        screen->m_TabBar = MakeBar(canvas, 3, 540.0f);
    });
    // The key is the folder and the page name joined by a slash; Load receives them as separate
    // arguments.
    engine::ResourceStore::RegisterTemplate("FlowTabPages/NewPage", [](engine::GameObject* parent) {
        return MakePage(parent, "NewPage")->gameObject();
    });
}

// Starts each test on the tab screen. The scene has to be registered before StartOn asks for it by
// name.
struct TabFlow : ScreenFlow {
    TabFlow()
    {
        RegisterTabScreen();
        StartOn("FlowTabs");
    }
    SampleTabScreen* screen() { return engine::GameObject::Find("FlowTabs")->GetComponent<SampleTabScreen>(); }
    // The content moves left as the page index rises, 540 units a page: page 1 rests at -540 and
    // page 2 at -1080.
    float ContentX() { return engine::GameObject::Find("Content")->GetComponent<engine::RectTransform>()->anchoredPosition.x; }
};

} // namespace

TEST(TabBar, CurrentTabTakesTwoUnitsAndTheTabsFillTheBar)
{
    struct Case {
        int tabs;
        float width;
        int current;
        std::vector<float> widths;
        std::vector<float> centres;
    };
    // The unit is the width divided by the tab count plus one: 500 / 5 is 100, and the current tab
    // gets 200. Centres are measured from the middle of the bar: it starts at -250, so tab 0 is
    // centred at -200, and tab 1 spans -150 to 50 with its centre at -50.
    const Case cases[] = {
        {4, 500, 1, {100, 200, 100, 100}, {-200, -50, 100, 200}},
        {4, 500, 3, {100, 100, 100, 200}, {-200, -100, 0, 150}},
        {3, 400, 0, {200, 100, 100}, {-100, 50, 150}},
    };
    for (const Case& c : cases) {
        engine::test::TestApp t;
        TabBar* bar = nullptr;
        {
            engine::GameObject::BuildScope scope;   // the bar collects its buttons when created
            bar = MakeBar(nullptr, c.tabs, c.width);
        }
        // The bar was built in a closed scope, so its buttons are collected by the time a current
        // tab is chosen.
        bar->SetCurrentTab(c.current);
        ASSERT_EQ(bar->TabCount(), static_cast<size_t>(c.tabs));
        for (int i = 0; i < c.tabs; ++i) {
            auto* tab = static_cast<SpyTabButton*>(bar->Tab(static_cast<size_t>(i)));
            auto* rect = tab->RectLayout();
            EXPECT_FLOAT_EQ(rect->size().x, c.widths[static_cast<size_t>(i)]) << "tab " << i;
            EXPECT_FLOAT_EQ(rect->size().y, 80.0f) << "tab " << i << ": the height stays";
            EXPECT_FLOAT_EQ(rect->anchoredPosition.x, c.centres[static_cast<size_t>(i)]) << "tab " << i;
            EXPECT_EQ(tab->look, i == c.current ? "active" : "normal") << "tab " << i;
        }
    }
}

TEST(TabNavigation, PagesAreActivatedInSiblingOrderAndTheScreenForwardsToTheCurrentPage)
{
    TabFlow f;
    // Every page is activated first, in sibling order, and then the starting page alone is shown.
    EXPECT_EQ(f.journal().lines, (Strings{"Page0.OnActive(-)", "Page1.OnActive(-)", "Page2.OnActive(-)", "Page1.OnShown"}));
    EXPECT_EQ(f.screen()->CurrentTabIndex(), 1);
    EXPECT_EQ(f.screen()->m_TabBar->CurrentTabIndex(), 1);
    EXPECT_FLOAT_EQ(f.ContentX(), -540.0f) << "the scroller starts on page 1";

    const size_t lines = f.journal().lines.size();
    f.screen()->OnSelectionChangeEndEvent(1);
    EXPECT_EQ(f.journal().lines.size(), lines) << "the current index changes nothing";

    engine::test::InputDriver input(f.t);
    input.PressKey(engine::Key::Escape);
    EXPECT_EQ(f.journal().lines.back(), "Page1.OnKeyBack");
    // Ten more frames give a close request time to take effect, so an unchanged stack count means
    // something.
    f.t.Frames(10);
    EXPECT_EQ(Kiln::View::Manager::stackCount(), 1) << "the page did not close the screen";
}

TEST(TabNavigation, GoToScreenSnapsTheScrollerAndSwitchesPagesAtTheEnd)
{
    TabFlow f;
    f.screen()->GoToScreen(2);
    EXPECT_EQ(f.screen()->m_TabBar->CurrentTabIndex(), 2) << "the bar follows at once";
    EXPECT_EQ(f.screen()->CurrentTabIndex(), 1) << "the pages change when the scroller lands";
    // Waits for the later of the two lines: the new page is shown before the old one is hidden.
    // The start already wrote four lines, so taking the last two is within range.
    f.RunUntilLine("Page1.OnHidden");
    const Strings tail(f.journal().lines.end() - 2, f.journal().lines.end());
    EXPECT_EQ(tail, (Strings{"Page2.OnShown", "Page1.OnHidden"}));
    EXPECT_EQ(f.screen()->CurrentTabIndex(), 2);
    EXPECT_FLOAT_EQ(f.ContentX(), -1080.0f);
}

TEST(TabNavigation, ASwipeTurnsOnePageAndAShortOneSnapsBack)
{
    TabFlow f;
    engine::test::InputDriver input(f.t);
    input.Frames(2);   // drawn once, so the pages can be hit
    // A drag of 300 to the left, more than half of the 540 wide page, moves on to the next one.
    input.Drag(input.ScreenToWindow({400, 480}), input.ScreenToWindow({100, 480}), 6);
    f.RunUntilLine("Page2.OnShown");
    EXPECT_EQ(f.screen()->CurrentTabIndex(), 2);
    // Lets any motion that is left finish before the position is compared exactly.
    f.t.Frames(20);
    EXPECT_FLOAT_EQ(f.ContentX(), -1080.0f);

    input.Drag(input.ScreenToWindow({200, 480}), input.ScreenToWindow({240, 480}), 4);   // 40 of 540: too short
    f.t.Frames(20);
    EXPECT_EQ(f.screen()->CurrentTabIndex(), 2);
    EXPECT_FLOAT_EQ(f.ContentX(), -1080.0f);

    input.Drag(input.ScreenToWindow({100, 480}), input.ScreenToWindow({400, 480}), 6);
    // "Page1.OnShown" is already in the journal from the start, so the hiding of page 2 is the
    // line that marks this switch.
    f.RunUntilLine("Page2.OnHidden", 60);
    EXPECT_EQ(f.screen()->CurrentTabIndex(), 1) << "back one page";
}

TEST(TabNavigation, LoadReplacesTheCurrentPageInPlaceAndFadesTheNewOneIn)
{
    TabFlow f;
    engine::GameObject* old = engine::GameObject::Find("Page1");
    struct Layout { engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta; };
    const auto* r = old->GetComponent<engine::RectTransform>();
    // Copied by value, because the old page is on its way out once Load has run and its layout is
    // needed for the comparison.
    const Layout layout{r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta};
    // The string travels as the screen argument and comes out in the journal as
    // "NewPage.OnActive(n)".
    f.screen()->Load("NewPage", std::string("n"), "FlowTabPages");
    engine::GameObject* made = engine::GameObject::Find("NewPage");
    ASSERT_NE(made, nullptr);
    // The new page takes over the old index, between Page0 and Page2, so the paging order is
    // unchanged.
    EXPECT_EQ(made->GetSiblingIndex(), 1);
    auto* rect = made->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin, layout.anchorMin);
    EXPECT_EQ(rect->anchorMax, layout.anchorMax);
    EXPECT_EQ(rect->pivot, layout.pivot);
    EXPECT_EQ(rect->anchoredPosition, layout.anchoredPosition);
    EXPECT_EQ(rect->sizeDelta, layout.sizeDelta);
    EXPECT_EQ(made->GetComponent<engine::CanvasGroup>()->alpha, 0.0f) << "the new page starts transparent";
    // No frame has run since Load, so the old object can still be asked whether its removal is
    // pending.
    EXPECT_TRUE(old->IsDestroyRequested());
    const Strings tail(f.journal().lines.end() - 2, f.journal().lines.end());
    // Unlike paging, a replacement hides the old page first. The new one is activated at once, but
    // its OnShown waits for the fade.
    EXPECT_EQ(tail, (Strings{"Page1.OnHidden", "NewPage.OnActive(n)"}));

    f.RunUntilLine("NewPage.OnShown");
    EXPECT_EQ(made->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(f.screen()->Current(), made->GetComponent<TabSubController>());
}

TEST(TabNavigation, APageOnItsOwnIsActivatedAtOnceAndShownOneTransitionLater)
{
    // Uses the plain fixture without a tab screen, so the page has no controller to activate or
    // show it.
    ScreenFlow f;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    const uint64_t made = f.t->time().frameCount();
    SpyPage* page = nullptr;
    {
        engine::GameObject::BuildScope scope;   // as a template or scene build makes it
        page = MakePage(canvas, "Alone");
    }
    // The line carries the name, so activation came after MakePage had set it, when the scope
    // closed.
    EXPECT_EQ(f.journal().lines, Strings{"Alone.OnActive(-)"});
    // MakePage adds neither a CanvasGroup nor an Image, so the page itself must have supplied
    // both.
    EXPECT_NE(page->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NE(page->GetComponent<engine::Image>(), nullptr);
    f.RunUntilLine("Alone.OnShown");
    // At 60 frames a second 16 frames last 0.267 s and 17 last 0.2833 s, so the seventeenth is the
    // first to pass 0.283 s.
    EXPECT_EQ(f.t->time().frameCount() - made, 17u) << "0.283 s of game time";
}

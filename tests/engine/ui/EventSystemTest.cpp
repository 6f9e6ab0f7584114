#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/input/Collider2D.h"
#include "UiTestScene.h"
#include "engine/ui/UiSystem.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::UiTestScene;

TEST(EventSystem, ATransparentFullScreenImageBlocksTheButtonBeneath)
{
    UiTestScene s;
    int clicks = 0;
    UiTestScene::MakeButton(s.root, "Button", {100, 100}, {200, 80}, &clicks);
    s.Frame();
    s.Tap({150, 140});
    EXPECT_EQ(clicks, 1);

    // The shield: fully transparent, over the whole screen, drawn after the button.
    Image* shield = UiTestScene::MakeImage(s.root, "Shield", {0, 0}, {UiTestScene::WIDTH, UiTestScene::HEIGHT}, Color::Clear());
    s.Frame();
    s.Tap({150, 140});
    EXPECT_EQ(clicks, 1) << "the shield took the tap";
    EXPECT_TRUE(s.events().IsPointerOverUI({10, 10}));

    shield->raycastTarget = false;
    s.Frame();
    s.Tap({150, 140});
    EXPECT_EQ(clicks, 2) << "a graphic that is not a raycast target lets taps through";

    shield->raycastTarget = true;
    shield->gameObject()->SetActive(false);
    s.Frame();
    s.Tap({150, 140});
    EXPECT_EQ(clicks, 3) << "a lowered shield blocks nothing";
}

TEST(EventSystem, TheHigherCanvasWinsWhateverTheCreationOrder)
{
    UiTestScene s;
    GameObject* top = s.MakeCanvas("Popup", 5);
    GameObject* bottom = s.MakeCanvas("Screen", 1);   // made later, but sorted lower
    int topClicks = 0, bottomClicks = 0;
    UiTestScene::MakeButton(bottom, "Under", {100, 100}, {200, 80}, &bottomClicks);
    UiTestScene::MakeButton(top, "Over", {150, 120}, {200, 80}, &topClicks);
    s.Frame();
    s.Tap({200, 150});   // inside both
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 0);
    s.Tap({110, 105});   // inside the lower one only
    EXPECT_EQ(bottomClicks, 1);

    top->GetComponent<Canvas>()->sortingOrder = 0;
    s.Frame();
    s.Tap({200, 150});
    EXPECT_EQ(bottomClicks, 2) << "after re-sorting the other canvas is on top";

    // A canvas group that blocks no raycasts makes its subtree transparent to taps.
    bottom->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    s.Frame();
    s.Tap({200, 150});
    EXPECT_EQ(topClicks, 2);
}

TEST(EventSystem, ClickVersusDragByTheThreshold)
{
    UiTestScene s;
    // A button inside a vertical scroll view: a short wiggle is a tap, a longer move scrolls instead.
    GameObject* view = UiTestScene::MakeImage(s.root, "View", {0, 0}, {540, 600})->gameObject();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    auto* contentRt = content->AddComponent<RectTransform>();
    contentRt->anchorMin = {0, 1};
    contentRt->anchorMax = {1, 1};
    contentRt->pivot = {0.5f, 1};
    contentRt->sizeDelta = {0, 2000};
    scroll->content = contentRt;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;   // so the content stops where the drag leaves it
    int clicks = 0;
    Button* button = UiTestScene::MakeButton(content, "Cell", {0, 1800}, {540, 200}, &clicks);
    (void)button;
    s.Frame();
    ASSERT_EQ(s.events().pixelDragThreshold, EventSystem::DEFAULT_DRAG_THRESHOLD);

    s.Drag({270, 500}, {270, 509}, 3);   // 9 points: under the threshold of 10
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(contentRt->anchoredPosition.y, 0.0f);

    s.Drag({270, 500}, {270, 540}, 4);   // 40 points: a drag
    EXPECT_EQ(clicks, 1) << "a drag is not a click";
    EXPECT_NEAR(contentRt->anchoredPosition.y, 30.0f, 0.5f) << "content follows from where the drag began to count";

    // A dense screen raises the threshold: the same 40 points are now a tap.
    s.events().pixelDragThreshold = EventSystem::DpiScaledThreshold(10, 480.0f);
    EXPECT_EQ(s.events().pixelDragThreshold, 30);
    EXPECT_EQ(EventSystem::DpiScaledThreshold(10, 120.0f), 10);
    contentRt->anchoredPosition = {0, 0};
    s.Frame();
    s.Drag({270, 500}, {270, 525}, 4);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(contentRt->anchoredPosition.y, 0.0f);
}

TEST(EventSystem, PressesOffTheUIGoToTheWorld)
{
    UiTestScene s;
    struct Spy final : Component, IPointerHandler {
        int downs = 0;
        void OnPointerDown(const PointerEvent&) override { ++downs; }
    };
    // World object with a collider under the whole screen; there is no camera, so nothing in the world
    // is hit: what matters is that the UI lets go of presses it does not cover.
    UiTestScene::MakeImage(s.root, "Panel", {0, 0}, {540, 100});
    s.Frame();
    s.Press({270, 50});
    EXPECT_TRUE(s.events().IsPointerHeld(0));
    s.Release({270, 50});
    s.Press({270, 500});
    EXPECT_FALSE(s.events().IsPointerHeld(0)) << "nothing of the UI there: the press went on to the world";
    s.Release({270, 500});
}

TEST(EventSystem, NonInteractableButtonsIgnoreTapsButStillBlock)
{
    UiTestScene s;
    int under = 0, clicks = 0;
    UiTestScene::MakeButton(s.root, "Under", {0, 0}, {540, 960}, &under);
    Button* b = UiTestScene::MakeButton(s.root, "Button", {100, 100}, {200, 80}, &clicks);
    b->interactable = false;
    s.Frame();
    s.Tap({150, 140});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(under, 0) << "a disabled control still covers what lies beneath";
    EXPECT_EQ(b->currentState(), Selectable::State::Disabled);

    b->interactable = true;
    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    s.Frame();
    s.Tap({150, 140});
    EXPECT_EQ(clicks, 0) << "a non-interactable group disables the controls in it";
    group->interactable = true;
    s.Frame();
    s.Tap({150, 140});
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, TheKeyboardsFocusWearsARingATapsDoesNot)
{
    UiTestScene s;
    test::InputDriver driver(s.app);   // draws into a 540 x 960 picture, one point a pixel
    int a = 0;
    UiTestScene::MakeButton(s.root, "A", {100, 700}, {200, 80}, &a);   // window y 180..260
    UiTestScene::MakeButton(s.root, "B", {100, 400}, {200, 80}, &a);   // window y 480..560
    s.Frame();
    const auto ringAt = [&](Vec2 windowPoint) {
        const PicturePtr frame = driver.CaptureFrame();
        const Rgb p = test::InputDriver::Pixel(*frame, static_cast<int>(windowPoint.x), static_cast<int>(windowPoint.y));
        const Color ring = UiSystem::FOCUS_RING_COLOR;
        return std::abs(p.r - ring.r * 255.0f) < 3.0f && std::abs(p.g - ring.g * 255.0f) < 3.0f && std::abs(p.b - ring.b * 255.0f) < 3.0f;
    };
    // Left of the button, above its lower edge, and over its top: 5 points out, on the ring's plum band.
    const Vec2 around[] = {{95.0f, 220.0f}, {200.0f, 175.0f}, {305.0f, 250.0f}};
    for (const Vec2 p : around) EXPECT_FALSE(ringAt(p)) << "nothing focused";
    s.Key(Key::Tab);
    for (const Vec2 p : around) EXPECT_TRUE(ringAt(p)) << "focused by Tab, at " << p.x << ", " << p.y;
    s.Tap({150, 440});   // on B: the focus moves by a tap
    for (const Vec2 p : around) EXPECT_FALSE(ringAt(p)) << "the ring left A";
    EXPECT_FALSE(ringAt({95.0f, 520.0f})) << "and B, focused by a tap, wears none";
}

TEST(EventSystem, TabMovesTheFocusAndReturnPresses)
{
    UiTestScene s;
    int a = 0, b = 0, c = 0, covered = 0;
    UiTestScene::MakeButton(s.root, "A", {10, 800}, {200, 80}, &a);
    UiTestScene::MakeButton(s.root, "B", {10, 700}, {200, 80}, &b);
    UiTestScene::MakeButton(s.root, "C", {10, 600}, {200, 80}, &c);
    GameObject* popup = s.MakeCanvas("Popup", 10);
    s.Frame();

    s.Key(Key::Tab);
    ASSERT_NE(s.events().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "A");
    EXPECT_TRUE(s.events().focusVisible());
    s.Key(Key::Return);
    EXPECT_EQ(a, 1);
    s.Key(Key::Tab);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "B");
    s.Key(Key::Space);
    EXPECT_EQ(b, 1);
    s.Key(Key::Tab, Key::LeftShift);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "A") << "Shift+Tab goes back";
    s.Key(Key::Tab, Key::LeftShift);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "C") << "and wraps round";

    // A popup with a full-screen backdrop: the controls beneath can be reached neither by Tab nor by Return.
    UiTestScene::MakeImage(popup, "Backdrop", {0, 0}, {540, 960}, {0, 0, 0, 0.45f});
    UiTestScene::MakeButton(popup, "Ok", {170, 400}, {200, 80}, &covered);
    s.Frame();
    s.Key(Key::Return);
    EXPECT_EQ(a, 1) << "the focused control is covered: Return does nothing";
    s.Key(Key::Tab);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "Ok");
    s.Key(Key::Tab);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "Ok") << "the only reachable control";
    s.Key(Key::Return);
    EXPECT_EQ(covered, 1);
}

TEST(EventSystem, TabReadsRowsFromTheTopEachFromTheLeftWhateverTheTreeOrder)
{
    UiTestScene s;
    int n = 0;
    // Made in a shuffled order: the lower row first, its right one before its left; the upper row's right
    // control is taller and sits a little lower, still on the same line for the eye.
    UiTestScene::MakeButton(s.root, "LowerRight", {300, 400}, {160, 80}, &n);
    UiTestScene::MakeButton(s.root, "UpperLeft", {40, 700}, {160, 80}, &n);
    UiTestScene::MakeButton(s.root, "LowerLeft", {40, 400}, {160, 80}, &n);
    UiTestScene::MakeButton(s.root, "UpperRight", {300, 680}, {160, 110}, &n);
    s.Frame();
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        s.Key(Key::Tab);
        order.push_back(s.events().currentSelectedGameObject()->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight", "UpperLeft"}));
    s.Key(Key::Tab, Key::LeftShift);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "LowerRight") << "Shift+Tab reads backwards";
}

TEST(EventSystem, TabWalksAScrollViewsClippedControlsScrollingEachIntoViewThenGoesOn)
{
    UiTestScene s;
    int n = 0;
    UiTestScene::MakeButton(s.root, "Above", {70, 700}, {160, 80}, &n);
    UiTestScene::MakeButton(s.root, "Below", {70, 100}, {160, 80}, &n);
    // On the strip's row, right of it: read once the strip's whole content has been.
    UiTestScene::MakeButton(s.root, "Beside", {480, 320}, {50, 80}, &n);
    const UiTestScene::Strip strip = UiTestScene::MakeHorizontalStrip(s.root, {20, 300}, {440, 120}, 8.0f);
    for (int i = 0; i < 8; ++i) UiTestScene::MakeButton(strip.content, "Cell" + std::to_string(i), {0, 0}, {120, 100}, &n);
    s.Frames(2);
    const auto whollyShown = [&](GameObject* o) {
        const Rect view = strip.view->GetComponent<RectTransform>()->ComputeScreenRect();
        const Rect r = o->GetComponent<RectTransform>()->ComputeScreenRect();
        return r.x >= view.x - 0.5f && r.xMax() <= view.xMax() + 0.5f;
    };
    const auto round = [&](Key modifier, int presses) {
        std::vector<std::string> order;
        for (int i = 0; i < presses; ++i) {
            s.Key(Key::Tab, modifier);
            GameObject* focused = s.events().currentSelectedGameObject();
            if (!focused) break;
            order.push_back(focused->name());
            if (focused->IsChildOf(strip.content)) {
                EXPECT_TRUE(whollyShown(focused)) << focused->name() << " not scrolled into view";
            }
        }
        return order;
    };
    EXPECT_EQ(round(Key::None, 12), (std::vector<std::string>{"Above", "Cell0", "Cell1", "Cell2", "Cell3", "Cell4", "Cell5",
                                                                "Cell6", "Cell7", "Beside", "Below", "Above"}));
    EXPECT_EQ(round(Key::LeftShift, 4), (std::vector<std::string>{"Below", "Beside", "Cell7", "Cell6"}))
        << "Shift+Tab enters the strip at its end";

    // A popup over the strip covers its clipped controls as well as those in view.
    strip.scroll->SetHorizontalNormalizedPosition(0.0f);
    GameObject* popup = s.MakeCanvas("Popup", 10);
    UiTestScene::MakeImage(popup, "Cover", {20, 300}, {440, 120}, {0, 0, 0, 0.45f});
    s.events().SetSelectedGameObject(nullptr);
    s.Frames(2);
    EXPECT_EQ(round(Key::None, 4), (std::vector<std::string>{"Above", "Beside", "Below", "Above"}));
}

TEST(ScrollRect, ClampedAtBothEnds)
{
    UiTestScene s;
    GameObject* view = UiTestScene::MakeImage(s.root, "View", {0, 100}, {540, 600})->gameObject();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    auto* contentRt = content->AddComponent<RectTransform>();
    contentRt->anchorMin = {0, 1};
    contentRt->anchorMax = {1, 1};
    contentRt->pivot = {0.5f, 1};
    contentRt->sizeDelta = {0, 1000};   // 400 more than the view
    scroll->content = contentRt;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    s.Frame();

    s.Drag({270, 300}, {270, 200}, 5);   // pull down at the top end: nothing above to show
    s.Frames(30);
    EXPECT_EQ(contentRt->anchoredPosition.y, 0.0f);

    s.Drag({270, 150}, {270, 690}, 10);   // push up by 540: stops at the bottom end, 400
    EXPECT_NEAR(contentRt->anchoredPosition.y, 400.0f, 0.01f);
    s.Frames(60);                         // the glide after the flick stays clamped too
    EXPECT_NEAR(contentRt->anchoredPosition.y, 400.0f, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);

    for (int i = 0; i < 20; ++i) s.Wheel({270, 400}, {0, 1});   // wheel up past the top
    EXPECT_EQ(contentRt->anchoredPosition.y, 0.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
    EXPECT_TRUE(s.events().wheelUsedThisFrame());
}

TEST(ScrollRect, ElasticContentSpringsBackAndGlidesAfterAFlick)
{
    UiTestScene s;
    GameObject* view = UiTestScene::MakeImage(s.root, "View", {0, 100}, {540, 600})->gameObject();
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* contentRt = GameObject::Create("Content", view)->AddComponent<RectTransform>();
    contentRt->anchorMin = {0, 1};
    contentRt->anchorMax = {1, 1};
    contentRt->pivot = {0.5f, 1};
    contentRt->sizeDelta = {0, 3000};
    scroll->content = contentRt;
    s.Frame();

    s.Drag({270, 400}, {270, 200}, 4);   // pulled 200 down past the top
    const float pulled = contentRt->anchoredPosition.y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f) << "resistance: less than the pull";
    s.Frames(60);
    EXPECT_NEAR(contentRt->anchoredPosition.y, 0.0f, 0.5f);

    s.Drag({270, 200}, {270, 500}, 3);   // a quick flick up
    const float released = contentRt->anchoredPosition.y;
    s.Frames(10);
    EXPECT_GT(contentRt->anchoredPosition.y, released + 10.0f) << "it keeps gliding";
    s.Frames(300);
    const float rest = contentRt->anchoredPosition.y;
    s.Frames(10);
    EXPECT_EQ(contentRt->anchoredPosition.y, rest) << "and comes to rest";
}

} // namespace
} // namespace engine

/*
 * Drives the slider, toggle and button controls with simulated taps, drags and keys, and checks
 * their values, events and looks. Each test builds its own UiTestScene, makes controls under its
 * root and runs a frame before the first input, so that the layout is in place. Input goes in at
 * screen points worked out from the placement numbers, which means that moving a control also
 * means moving its tap points. Listeners write into locals of the test, and these tell a change
 * that raised an event from one that stayed quiet.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using test::UiTestScene;

TEST(Slider, WholeNumbersAndTheValueChangedEvent)
{
    UiTestScene s;
    // A star rating 0..5 across 500 points: x 20..520 on the screen (no handle, so the track is the area).
    Slider* stars = UiFactory::CreateSlider(s.root, "Rating", UiPlacement::At({0, 0}, {20, 100}, {500, 40}, {0, 0}),
                                            {.maxValue = 5, .wholeNumbers = true, .handleSize = 0});
    // Holds each value the event carried, in order, so a test step can check both that an event
    // came and that none did.
    std::vector<float> heard;
    stars->onValueChanged.Subscribe([&](float v) { heard.push_back(v); }).Release();
    s.Frame();

    s.Tap({20 + 500 * 0.62f, 120});   // 3.1 rounds to 3
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], 3.0f);
    EXPECT_EQ(stars->value(), 3.0f);
    // The fill's right anchor is the value's share of the range: 3 / 5 = 0.6. It follows the
    // rounded value, not the 0.62 that was tapped.
    EXPECT_NEAR(stars->fillRect->anchorMax.x, 0.6f, 1e-5f) << "the fill shows 3 of 5";

    s.Tap({20 + 500 * 0.58f, 120});   // 2.9 is 3 as well: no event
    EXPECT_EQ(heard.size(), 1u);

    s.Drag({20 + 500 * 0.6f, 120}, {600, 120}, 3);   // dragged past the end: clamped
    EXPECT_EQ(stars->value(), 5.0f);
    EXPECT_EQ(heard.back(), 5.0f);

    // Values set from code are clamped like dragged ones: -3 becomes 0, and the event carries that
    // 0.
    stars->SetValue(-3);
    EXPECT_EQ(stars->value(), 0.0f);
    stars->SetValueWithoutNotify(4);
    // One check for two calls: 0 is last in the list because SetValue raised the event and
    // SetValueWithoutNotify(4) did not.
    EXPECT_EQ(heard.back(), 0.0f);
    EXPECT_EQ(stars->value(), 4.0f);
}

TEST(Slider, AProgressBarTakesNoInput)
{
    UiTestScene s;
    int under = 0;
    UiTestScene::MakeButton(s.root, "Under", {0, 0}, {540, 960}, &under);
    Slider* bar = UiFactory::CreateSlider(s.root, "Loading", UiPlacement::At({0, 0}, {20, 100}, {500, 40}, {0, 0}),
                                          {.value = 0.25f, .handleSize = 0});
    bar->interactable = false;
    // A control that is not interactable otherwise takes on its disabled look, as the Button test
    // below shows for the tint. A progress bar should keep its own colours.
    bar->transition = Selectable::Transition::None;
    int changes = 0;
    bar->onValueChanged.Subscribe([&](float) { ++changes; }).Release();
    s.Frame();
    s.Drag({30, 120}, {500, 120}, 4);
    EXPECT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(under, 0) << "its track still covers what lies beneath";
    // interactable stops the player's input only. SetValue from code still moves the bar and
    // raises the event.
    bar->SetValue(0.75f);   // the game moves it
    EXPECT_EQ(changes, 1);
}

TEST(Slider, TheHandleKeepsTheGripPointAndArrowKeysStep)
{
    UiTestScene s;
    Slider* volume = UiFactory::CreateSlider(s.root, "Volume", UiPlacement::At({0, 0}, {20, 100}, {540 - 40, 40}, {0, 0}),
                                             {.value = 0.5f, .handleSize = 40});
    s.Frame();
    // The handle slides over 20+20 .. 520-20: its centre at 0.5 is x = 270. Pressing 10 points right of
    // the centre and moving 46 points right moves the value by 46 / 460 = 0.1.
    s.Drag({280, 120}, {326, 120}, 2);
    // The 10 points between the press and the handle's centre are kept through the drag. If the
    // centre jumped to the pointer, it would end at 326 and the value would be (326 - 40) / 460,
    // about 0.62, which is outside the tolerance.
    EXPECT_NEAR(volume->value(), 0.6f, 1e-3f);
    s.Key(Key::Tab);
    // An arrow key moves the value by 0.1 here: 0.6 to 0.7, then two Lefts bring it to 0.5.
    s.Key(Key::Right);
    EXPECT_NEAR(volume->value(), 0.7f, 1e-3f);
    s.Key(Key::Left);
    s.Key(Key::Left);
    EXPECT_NEAR(volume->value(), 0.5f, 1e-3f);
}

TEST(Toggle, TapsFlipItAndAGroupKeepsOneOn)
{
    UiTestScene s;
    // The group sits on an object of its own and the toggles are not its children: they join
    // through SetGroup.
    auto* group = GameObject::Create("Tabs", s.root)->AddComponent<ToggleGroup>();
    Toggle* a = UiFactory::CreateToggle(s.root, "A", UiPlacement::At({0, 0}, {20, 800}, {300, 50}, {0, 0}), {.label = "A", .isOn = true});
    Toggle* b = UiFactory::CreateToggle(s.root, "B", UiPlacement::At({0, 0}, {20, 700}, {300, 50}, {0, 0}), {.label = "B"});
    std::vector<bool> aHeard, bHeard;
    a->onValueChanged.Subscribe([&](bool v) { aHeard.push_back(v); }).Release();
    b->onValueChanged.Subscribe([&](bool v) { bHeard.push_back(v); }).Release();
    s.Frame();
    EXPECT_TRUE(a->graphic->enabled()) << "the check mark shows while on";
    EXPECT_FALSE(b->graphic->enabled());

    s.Tap({200, 720});   // on B's label: labels take the tap for their toggle
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(bHeard, std::vector<bool>{true});

    // A joins while on and stays on. B, also on, joins second and wins, so the order of these two
    // calls decides which one is left on.
    a->SetGroup(group);
    b->SetGroup(group);   // joining while on switches the other off
    EXPECT_FALSE(a->isOn());
    // The toggle switched off by the group hears about it too, through its own event.
    EXPECT_EQ(aHeard, std::vector<bool>{false});
    s.Tap({40, 820});
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    s.Tap({40, 820});
    EXPECT_TRUE(a->isOn()) << "the last one on stays on";
    group->allowSwitchOff = true;
    s.Tap({40, 820});
    EXPECT_FALSE(a->isOn());
    s.Frame();
    EXPECT_FALSE(a->graphic->enabled());
}

TEST(Button, LooksFollowHoverPressAndDisabled)
{
    UiTestScene s;
    int clicks = 0;
    Button* b = UiTestScene::MakeButton(s.root, "Button", {100, 100}, {200, 80}, &clicks);
    // With no fade the tint reaches its target within the next frame, so the exact colour
    // comparisons below hold.
    b->colors.fadeDuration = 0.0f;
    auto* image = static_cast<Image*>(b->targetGraphic.Get());
    s.Frame();
    EXPECT_EQ(image->tint, b->colors.normalColor);
    s.MoveTo({150, 140});
    s.Frame();
    EXPECT_EQ(image->tint, b->colors.highlightedColor);
    s.Press({150, 140});
    s.Frame();
    EXPECT_EQ(image->tint, b->colors.pressedColor);
    s.MoveTo({400, 600});   // dragged off while held: not pressed-looking, and no click on release
    s.Frame();
    EXPECT_EQ(image->tint, b->colors.normalColor);
    s.Release({400, 600});
    EXPECT_EQ(clicks, 0);
    b->interactable = false;
    s.Frame();
    EXPECT_EQ(image->tint, b->colors.disabledColor);

    // Sprite swap: the pressed sprite while held, the normal one after.
    b->interactable = true;
    b->transition = Selectable::Transition::SpriteSwap;
    const SpritePtr normal = Sprite::FromTexture(std::make_shared<Texture>(4, 4));
    const SpritePtr pressed = Sprite::FromTexture(std::make_shared<Texture>(4, 4));
    // The normal look is whatever sprite the image carries before the press. Only the pressed one
    // is given in spriteState, and letting go brings this one back.
    image->sprite = normal;
    b->spriteState.pressedSprite = pressed;
    s.Frame();
    s.Press({150, 140});
    s.Frame();
    EXPECT_EQ(image->sprite, pressed);
    s.Release({150, 140});
    s.Frame();
    EXPECT_EQ(image->sprite, normal);
    // Only this last press was also released on the button. The earlier one was let go at 400,
    // 600, outside its 100..300 by 100..180 area.
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine

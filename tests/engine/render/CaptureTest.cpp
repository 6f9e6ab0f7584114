// Headless frames read back into pictures: what was drawn is what the picture holds, and the overlay layer
// is drawn but never part of a capture.
#include "RenderTestScene.h"

#include "engine/core/Component.h"
#include "engine/render/Capture.h"
#include "engine/render/GameView.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr Rgb BACKGROUND{40, 60, 200};

/// World point -> picture pixel for the test camera at the origin (100 px a unit, 540x960).
int Px(float x) { return static_cast<int>(270 + x * 100); }
int Py(float y) { return static_cast<int>(480 - y * 100); }

TEST(Capture, PictureHoldsTheColoursTintsAndOrderThatWereDrawn)
{
    TestApp t;
    InputDriver driver(t);
    MakeCamera("Camera", {BACKGROUND.r / 255.0f, BACKGROUND.g / 255.0f, BACKGROUND.b / 255.0f, 1.0f});
    auto white = SolidSprite({255, 255, 255});
    MakeSprite("plain red", SolidSprite({220, 20, 30}), {-1.5f, 2.0f, 0.0f});
    MakeSprite("white tinted", white, {0.0f, 2.0f, 0.0f}, 0, {0.5f, 0.25f, 1.0f, 1.0f});
    // Two overlapping squares: the higher sorting order covers the lower where they meet.
    MakeSprite("under", SolidSprite({0, 200, 0}), {-0.25f, -1.0f, 0.0f}, 3);
    MakeSprite("over", SolidSprite({250, 250, 0}), {0.25f, -1.0f, 0.0f}, 4);
    // Half-transparent white over the background.
    MakeSprite("glass", SolidSprite({255, 255, 255}, 128), {1.5f, 2.0f, 0.0f});

    PicturePtr frame = driver.CaptureFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 540);
    ASSERT_EQ(frame->height(), 960);
    struct Case { const char* why; float x, y; Rgb expected; };
    const Case cases[] = {
        {"background where nothing is drawn", -2.4f, -4.4f, BACKGROUND},
        {"an untinted sprite keeps its colour", -1.5f, 2.0f, {220, 20, 30}},
        {"a tint multiplies white", 0.0f, 2.0f, {128, 64, 255}},
        {"the lower order shows where it is alone", -0.6f, -1.0f, {0, 200, 0}},
        {"the higher order covers the overlap", 0.0f, -1.0f, {250, 250, 0}},
        {"the higher order alone", 0.6f, -1.0f, {250, 250, 0}},
        {"half alpha blends with the background", 1.5f, 2.0f, {148, 158, 228}},
    };
    for (const Case& c : cases) {
        const Rgb got = InputDriver::Pixel(*frame, Px(c.x), Py(c.y));
        EXPECT_TRUE(Near(got, c.expected, 3)) << c.why << ": got " << got << ", expected " << c.expected;
    }
    // Top row first: the sprite at y = +2 is in the upper half of the picture.
    EXPECT_LT(Py(2.0f), 480);
}

TEST(Capture, AParticleIsDrawnInItsStartColour)
{
    TestApp t;
    InputDriver driver(t);
    MakeCamera("Camera", Color::Black());
    GameObject* go = GameObject::Create("Sparkle");
    go->transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    ps->startSpeed = 0.0f;
    ps->startSize = 0.5f;
    ps->shape = EmitterShape::Point;
    ps->sprite = SolidSprite({255, 255, 255});
    ps->startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    ps->Emit(1);

    PicturePtr frame = driver.CaptureFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Near(InputDriver::Pixel(*frame, Px(1.0f), Py(1.0f)), {255, 128, 0}, 3));
    EXPECT_TRUE(Near(InputDriver::Pixel(*frame, Px(1.4f), Py(1.0f)), {0, 0, 0}, 0)) << "the particle is 0.5 units wide";
}

/// An overlay that fills a band at the top of the view, like a banner ad.
struct Banner : IOverlayLayer {
    void DrawOverlay(Painter& painter, const GameView& view) override
    {
        painter.FillRect({0.0f, view.size().y - 100.0f, view.size().x, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    }
};

/// A component that captures at the end of the frame, as the game's share screen does.
struct Shooter : Component {
    PicturePtr picture;
    int calls = 0;
    void Shoot()
    {
        Capture::ScreenshotToPicture(*this, [this](PicturePtr p) {
            picture = std::move(p);
            ++calls;
        });
    }
};

TEST(Capture, OverlayIsDrawnButNeverCaptured)
{
    TestApp t;
    InputDriver driver(t);
    MakeCamera("Camera", Color::Black());
    Banner banner;
    RenderSystem::Current()->AddOverlay(&banner);
    auto* shooter = GameObject::Create("Shooter")->AddComponent<Shooter>();
    t.Frame();

    shooter->Shoot();
    PicturePtr presented = driver.CaptureFrame(/*includeOverlay=*/true);
    ASSERT_EQ(shooter->calls, 1);
    ASSERT_TRUE(shooter->picture && presented);
    EXPECT_TRUE(Near(InputDriver::Pixel(*presented, 270, 50), {255, 255, 255}, 0)) << "the presented frame shows it";
    EXPECT_TRUE(Near(InputDriver::Pixel(*shooter->picture, 270, 50), {0, 0, 0}, 0)) << "the end-of-frame capture does not";
    PicturePtr game = driver.CaptureFrame(/*includeOverlay=*/false);
    ASSERT_TRUE(game);
    EXPECT_TRUE(Near(InputDriver::Pixel(*game, 270, 50), {0, 0, 0}, 0)) << "neither does a game-frame request";
    RenderSystem::Current()->RemoveOverlay(&banner);
}

TEST(Capture, StopsWithItsCallerAndGivesEachReceiverItsOwnPicture)
{
    TestApp t;
    InputDriver driver(t);
    MakeCamera("Camera", Color::Black());
    auto* shooter = GameObject::Create("Shooter")->AddComponent<Shooter>();
    shooter->Shoot();
    shooter->gameObject()->SetActive(false);   // its routines stop: the capture never arrives
    t.Frames(2);
    EXPECT_EQ(shooter->calls, 0);

    PicturePtr a, b;
    RenderSystem::Current()->RequestCapture([&](PicturePtr p) { a = p; });
    RenderSystem::Current()->RequestCapture([&](PicturePtr p) { b = p; });
    t.Frame();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->byteSize(), b->byteSize());
}

TEST(Capture, CanvasClipsKeepDrawingInsideTheirRectangle)
{
    TestApp t;
    InputDriver driver(t);
    MakeCamera("Camera", Color::Black());
    // A scroll view's mask: a full-view fill and a sprite, both clipped to a 100x50 window at (200, 300).
    struct Masked : ICanvasLayer {
        SpritePtr sprite = SolidSprite({0, 0, 255});
        int CanvasSortingOrder() const override { return 0; }
        void DrawCanvas(Painter& painter, const GameView& view) override
        {
            painter.PushClip({200, 300, 100, 50});
            painter.FillRect({0, 0, view.size().x, view.size().y}, {1, 0, 0, 1});
            painter.PushClip({250, 300, 200, 200});   // nested: only the overlap of both remains
            painter.DrawSprite(*sprite, Rect{0, 0, view.size().x, view.size().y}, Color::White());
            painter.PopClip();
            painter.PopClip();
        }
    } masked;
    RenderSystem::Current()->AddCanvas(&masked);
    PicturePtr frame = driver.CaptureFrame();
    RenderSystem::Current()->RemoveCanvas(&masked);
    ASSERT_TRUE(frame);
    // Screen y 300..350 is picture rows 610..660 (top row first).
    struct Case { const char* why; int x, y; Rgb expected; };
    const Case cases[] = {
        {"inside the outer clip only", 210, 640, {255, 0, 0}},
        {"inside both clips", 290, 640, {0, 0, 255}},
        {"left of the clip", 190, 640, {0, 0, 0}},
        {"above the clip", 210, 605, {0, 0, 0}},
        {"right of the outer clip, inside the inner one", 310, 640, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rgb got = InputDriver::Pixel(*frame, c.x, c.y);
        EXPECT_TRUE(Near(got, c.expected, 0)) << c.why << ": got " << got;
    }
}

TEST(Capture, LetterboxedViewIsWhatIsCapturedAndBarsAreDrawnOutsideIt)
{
    TestApp t;
    // A landscape target: the portrait view keeps 3:4 in the middle, bars either side.
    InputDriver driver(t, 800, 600);
    GameView& view = t->Slot<GameView>();
    view.barColor = {1.0f, 0.0f, 1.0f, 1.0f};
    MakeCamera("Camera", {0.0f, 1.0f, 0.0f, 1.0f});
    PicturePtr presented;
    RenderSystem::Current()->RequestCapture([&](PicturePtr p) { presented = p; });
    t.Frame();
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->width(), 450);
    EXPECT_EQ(presented->height(), 600);
    EXPECT_TRUE(Near(presented->At(0, 0), {0, 255, 0}, 0));
    EXPECT_TRUE(Near(presented->At(449, 599), {0, 255, 0}, 0));
    // The bars themselves, read straight from the surface.
    auto* software = dynamic_cast<SoftwareRenderer*>(&RenderSystem::Current()->backend());
    ASSERT_TRUE(software);
    PicturePtr whole = software->ReadPixels({0, 0, 800, 600});
    ASSERT_TRUE(whole);
    EXPECT_TRUE(Near(whole->At(10, 300), {255, 0, 255}, 0));
    EXPECT_TRUE(Near(whole->At(790, 300), {255, 0, 255}, 0));
    EXPECT_TRUE(Near(whole->At(400, 300), {0, 255, 0}, 0));
}

} // namespace
} // namespace engine::test

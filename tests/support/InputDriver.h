#pragma once
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/render/Picture.h"

#include <string_view>

namespace engine {
class App;
class Camera;
class Input;
class RenderSystem;
} // namespace engine

namespace engine::test {

class TestApp;

/// Drives a headless App the way a player (or the automation script) would: taps, drags, keys, typed
/// text and the wheel go in as platform events in window points, so they take the same road as real
/// input (captures, UI routers, world colliders), and the finished frame comes back as a Picture.
///
/// Making one installs what a headless run has, if the App lacks it: a software render system of the
/// given size (window points = pixels) and Input. Every call that says "runs N frames" advances the App
/// by N frames of 1/60 s.
///
///     TestApp t;
///     InputDriver input(t);
///     t.LoadSceneAndWait("Showroom");
///     input.TapWorld({0.0f, 1.5f});                 // the doll
///     PicturePtr frame = input.CaptureFrame();
///     EXPECT_EQ(InputDriver::Pixel(*frame, 10, 10), (Rgb{255, 255, 255}));
class InputDriver {
public:
    explicit InputDriver(TestApp& testApp, int width = 540, int height = 960);
    explicit InputDriver(App& app, int width = 540, int height = 960);

    App& app() { return m_app; }
    Input& input();
    RenderSystem& render();

    /// One frame (TestApp::Frame when made from a TestApp).
    void Frame();
    void Frames(int count);

    /// Press now, release on the next frame: runs 2 frames.
    void Tap(Vec2 windowPoint);
    /// The same at a screen point (view pixels, bottom-left origin) or a world point seen by `camera`
    /// (null: the main camera).
    void TapScreen(Vec2 screenPoint);
    void TapWorld(Vec2 worldPoint, const Camera* camera = nullptr);
    /// The parts of a tap or drag, one frame each.
    void Press(Vec2 windowPoint);
    void MoveTo(Vec2 windowPoint);
    void Release(Vec2 windowPoint);
    /// Press at `from`, move to `to` in `frames` even steps (one a frame), release at `to` on the frame
    /// after: runs frames + 2 frames.
    void Drag(Vec2 from, Vec2 to, int frames);
    /// Down this frame, up the next: runs 2 frames. With `held` (a Shift or Ctrl key) held down around it.
    void PressKey(Key key, Key held = Key::None);
    /// Typed text arrives this frame: runs 1 frame.
    void Type(std::string_view text);
    /// Runs 1 frame.
    void Wheel(Vec2 delta);

    /// Runs one frame and returns it as captures see it (no overlay), or as presented (includeOverlay).
    PicturePtr CaptureFrame(bool includeOverlay = false);
    /// The pixel at (x, y), y counted from the top row.
    static Rgb Pixel(const Picture& picture, int x, int y) { return picture.At(x, y); }

    /// Conversions to window points (what the platform sends).
    Vec2 ScreenToWindow(Vec2 screenPoint);
    Vec2 WorldToWindow(Vec2 worldPoint, const Camera* camera = nullptr);

private:
    void Install(int width, int height);
    App& m_app;
    TestApp* m_testApp = nullptr;
};

} // namespace engine::test

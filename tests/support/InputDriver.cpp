/*
 * Feeds simulated player input into the app's Input and runs frames so the app can react to it.
 * Press, MoveTo and Release each inject their events first and then run one frame; Tap and Drag
 * are chains of these. Screen and world points are converted to window points before they reach
 * that path.
 */
#include "support/InputDriver.h"

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "support/TestApp.h"

#include <cassert>
#include <stdexcept>

namespace engine::test {

InputDriver::InputDriver(TestApp& testApp, int width, int height) : m_app(testApp.app()), m_testApp(&testApp)
{
    Install(width, height);
}

InputDriver::InputDriver(App& app, int width, int height) : m_app(app) { Install(width, height); }

void InputDriver::Install(int width, int height)
{
    // A render system already in the app is kept, and width and height are then ignored.
    if (!m_app.FindSlot<RenderSystem>()) {
        auto backend = SoftwareRenderer::Create(width, height);
        if (!backend) throw std::runtime_error("InputDriver: no software renderer");
        RenderSystem::Install(m_app, std::move(backend));
    }
    m_app.Slot<Input>();
}

Input& InputDriver::input() { return m_app.Slot<Input>(); }

RenderSystem& InputDriver::render()
{
    RenderSystem* r = m_app.FindSlot<RenderSystem>();
    assert(r && "InputDriver: the render system was removed");
    return *r;
}

void InputDriver::Frame()
{
    if (m_testApp) {
        m_testApp->Frame();
        return;
    }
    // Time is advanced here only for a manual clock without a positive fixed step; otherwise the
    // app is just ticked.
    if (m_app.config().manualClock && m_app.config().fixedStep <= 0.0) m_app.Advance(1.0 / 60.0);
    m_app.Tick();
}

void InputDriver::Frames(int count)
{
    for (int i = 0; i < count; ++i) Frame();
}

void InputDriver::Press(Vec2 p)
{
    input().InjectMouseMove(p);
    input().InjectMouseButton(p, true);
    Frame();
}

void InputDriver::MoveTo(Vec2 p)
{
    input().InjectMouseMove(p);
    Frame();
}

void InputDriver::Release(Vec2 p)
{
    input().InjectMouseMove(p);
    input().InjectMouseButton(p, false);
    Frame();
}

void InputDriver::Tap(Vec2 p)
{
    Press(p);
    Release(p);
}

void InputDriver::TapScreen(Vec2 screenPoint) { Tap(ScreenToWindow(screenPoint)); }

void InputDriver::TapWorld(Vec2 worldPoint, const Camera* camera) { Tap(WorldToWindow(worldPoint, camera)); }

void InputDriver::Drag(Vec2 from, Vec2 to, int frames)
{
    Press(from);
    // Counting starts at 1 because Press already placed the pointer at `from`: 4 frames give 0.25,
    // 0.5, 0.75 and 1. With 0 frames the loop, and so the division, is skipped.
    for (int i = 1; i <= frames; ++i) MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Release(to);
}

// The held key goes down first and up last, so it encloses both the press and the release of
// `key`.
void InputDriver::PressKey(Key key, Key held)
{
    if (held != Key::None) input().InjectKey(held, true);
    input().InjectKey(key, true);
    Frame();
    input().InjectKey(key, false);
    if (held != Key::None) input().InjectKey(held, false);
    Frame();
}

void InputDriver::Type(std::string_view text)
{
    input().InjectText(text);
    Frame();
}

void InputDriver::Wheel(Vec2 delta)
{
    input().InjectWheel(delta);
    Frame();
}

PicturePtr InputDriver::CaptureFrame(bool includeOverlay)
{
    PicturePtr picture;
    // The callback writes to a local by reference, so it must run within the Frame() below.
    render().RequestCapture([&picture](PicturePtr p) { picture = std::move(p); }, includeOverlay);
    Frame();
    return picture;
}

Vec2 InputDriver::ScreenToWindow(Vec2 screenPoint) { return m_app.Slot<GameView>().ScreenToWindow(screenPoint); }

Vec2 InputDriver::WorldToWindow(Vec2 worldPoint, const Camera* camera)
{
    if (!camera) camera = Camera::Main();
    assert(camera && "InputDriver::WorldToWindow: no camera given and no main camera");
    // The point is taken on the z = 0 plane.
    const Vec3 screen = camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0.0f});
    return ScreenToWindow(screen.xy());
}

} // namespace engine::test

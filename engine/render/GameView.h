#pragma once
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <optional>

namespace engine {

/// The game's view of the window: the part of the drawable the game draws into, and the mapping of
/// pointer coordinates onto it. One per App (App::Slot<GameView>()); the render system keeps it up to date.
///
/// The game is portrait. While the drawable's aspect (width / height) stays within MIN_ASPECT (9:21) ..
/// MAX_ASPECT (3:4) the view is the whole drawable; outside it the view keeps the nearest allowed aspect,
/// centred, and the rest is drawn as bars (pillarbox on a wide window, letterbox on a very tall one) in
/// barColor. Sizes are in drawable pixels, which on a high-density screen are more than the window's
/// points (SDL_WINDOW_ALLOW_HIGHDPI).
///
/// Three coordinate systems meet here:
///   window points   what SDL events and the automation script use: top-left origin, y down
///   target pixels   the drawable, top-left origin, y down (what the back ends draw in)
///   screen points   the game's screen: view pixels, bottom-left origin, y up; (0,0)..(width, height).
///                   Pointer positions, cameras' screen conversions and canvases use these.
class GameView {
public:
    static constexpr float MIN_ASPECT = 9.0f / 21.0f;
    static constexpr float MAX_ASPECT = 3.0f / 4.0f;
    /// Dots per inch assumed when the display does not say (headless runs): Android's baseline density,
    /// so density-scaled thresholds stay as authored.
    static constexpr float DEFAULT_DPI = 160.0f;

    GameView() { Update(540, 960, 540, 960); }

    /// Takes the window's size in points and the drawable's in pixels. Raises onViewSizeChanged when the
    /// view's pixel size changed.
    void Update(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    /// The game's screen size in pixels (the view's).
    int width() const { return m_view.width; }
    int height() const { return m_view.height; }
    Vec2 size() const { return {static_cast<float>(m_view.width), static_cast<float>(m_view.height)}; }
    /// The view inside the drawable, in target pixels.
    const RectInt& viewRect() const { return m_view; }
    Vec2 drawableSize() const { return m_drawable; }
    Vec2 windowSize() const { return m_window; }
    /// Drawable pixels per window point (2 on a typical high-density screen).
    Vec2 pixelScale() const;
    bool letterboxed() const;

    float dpi() const { return m_dpi; }
    void SetDpi(float dpi) { m_dpi = dpi > 0.0f ? dpi : DEFAULT_DPI; }

    /// Colour of the bars outside the view.
    Color barColor = Color::Black();

    /// Window point -> screen point; nullopt on the bars (a press there is ignored).
    std::optional<Vec2> WindowToScreen(Vec2 windowPoint) const;
    /// The same without the bar check: points outside the view give coordinates outside 0..size (a drag
    /// that leaves the view keeps its pointer).
    Vec2 WindowToScreenUnchecked(Vec2 windowPoint) const;
    Vec2 ScreenToWindow(Vec2 screenPoint) const;
    /// Screen point -> target pixel, and the painter's map for a screen-space pass.
    Vec2 ScreenToTarget(Vec2 screenPoint) const;

    /// Raised with the new width and height in pixels when the view's size changes (window resized, moved
    /// to a screen of another density, aspect crossing the range).
    Signal<int, int> onViewSizeChanged;

private:
    Vec2 m_window;
    Vec2 m_drawable;
    RectInt m_view;
    float m_dpi = DEFAULT_DPI;
};

} // namespace engine

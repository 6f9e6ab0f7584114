/*
 * Fits the game's view into the drawable and converts points between window, target and screen
 * coordinates. Update sets the sizes and the view rectangle that the conversions read, so they
 * follow the latest call.
 */
#include "engine/render/GameView.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GameView::Update(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
{
    // At least 1, so neither the aspect nor the pixel scale divides by zero.
    drawableWidth = std::max(drawableWidth, 1);
    drawableHeight = std::max(drawableHeight, 1);
    m_window = {static_cast<float>(std::max(windowWidth, 1)), static_cast<float>(std::max(windowHeight, 1))};
    m_drawable = {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};

    RectInt view{0, 0, drawableWidth, drawableHeight};
    const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
    if (aspect > MAX_ASPECT) {
        // A 1600x900 drawable gives a view 675 wide (900 * 0.75) starting at x = 462.
        view.width = std::max(1, static_cast<int>(std::lround(drawableHeight * MAX_ASPECT)));
        view.x = (drawableWidth - view.width) / 2;
    } else if (aspect < MIN_ASPECT) {
        // A 400x1200 drawable gives a view 933 high (400 / (9/21)) starting at y = 133.
        view.height = std::max(1, static_cast<int>(std::lround(drawableWidth / MIN_ASPECT)));
        view.y = (drawableHeight - view.height) / 2;
    }
    // Only the size is compared: a view that merely moves raises nothing. m_view is stored before
    // the signal, so receivers read the new rectangle.
    const bool sizeChanged = view.width != m_view.width || view.height != m_view.height;
    m_view = view;
    if (sizeChanged) onViewSizeChanged.Raise(view.width, view.height);
}

Vec2 GameView::pixelScale() const { return {m_drawable.x / m_window.x, m_drawable.y / m_window.y}; }

bool GameView::letterboxed() const
{
    return m_view.width != static_cast<int>(m_drawable.x) || m_view.height != static_cast<int>(m_drawable.y);
}

Vec2 GameView::WindowToScreenUnchecked(Vec2 p) const
{
    const Vec2 s = pixelScale();
    const float tx = p.x * s.x, ty = p.y * s.y;
    // y is measured up from the view's bottom edge: with a 540x960 view filling an equal window,
    // window (0, 0) becomes screen (0, 960).
    return {tx - static_cast<float>(m_view.x), static_cast<float>(m_view.y + m_view.height) - ty};
}

std::optional<Vec2> GameView::WindowToScreen(Vec2 windowPoint) const
{
    // The check is on the target pixel the point falls in, so the whole top row and left column of the
    // view count as inside and the first bar pixel does not.
    const Vec2 s = pixelScale();
    const float tx = windowPoint.x * s.x, ty = windowPoint.y * s.y;
    if (tx < static_cast<float>(m_view.x) || ty < static_cast<float>(m_view.y) ||
        tx >= static_cast<float>(m_view.x + m_view.width) || ty >= static_cast<float>(m_view.y + m_view.height))
        return std::nullopt;
    return WindowToScreenUnchecked(windowPoint);
}

Vec2 GameView::ScreenToTarget(Vec2 p) const
{
    // The flip is its own inverse, which lets ScreenToWindow undo WindowToScreenUnchecked.
    return {static_cast<float>(m_view.x) + p.x, static_cast<float>(m_view.y + m_view.height) - p.y};
}

Vec2 GameView::ScreenToWindow(Vec2 p) const
{
    const Vec2 t = ScreenToTarget(p);
    const Vec2 s = pixelScale();
    return {t.x / s.x, t.y / s.y};
}

} // namespace engine

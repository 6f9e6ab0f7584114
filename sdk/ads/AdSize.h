#pragma once
#include "engine/core/Math.h"

namespace sdk::ads {

/// A banner's size in density-independent pixels (dp: 1/160 inch), as the phone SDK's size class gives it.
/// Three kinds exist:
///   standard            a fixed size; Banner() is 320 x 50 dp
///   smart banner        the full screen width; 32, 50 or 90 dp high for screens up to 400 dp, up to 720 dp
///                       and taller (the size the screen utilities' banner-height query reads)
///   anchored adaptive   a given width (usually the full screen width) and width x 50 / 320 dp high, at least
///                       50 dp and at most the smaller of 90 dp and 15 % of the screen height (the upper
///                       bound wins on a screen too short for both)
/// Sizes compare by kind and dp size. Pixel sizes use the engine's screen density (GameView::dpi() / 160),
/// read when asked, so a size made on one screen gives the right pixels on another. Plain value; any thread
/// may copy it, but the factories and the pixel queries read the running App's screen (main thread).
class AdSize {
public:
    enum class Type { Standard, SmartBanner, AnchoredAdaptive };

    /// Width asking for the whole screen width (anchored adaptive factories).
    static constexpr int FULL_WIDTH = -1;
    /// dp per inch: the density at which one dp is one pixel.
    static constexpr float BASELINE_DPI = 160.0f;

    /// A standard size of `widthDp` x `heightDp`.
    AdSize(int widthDp, int heightDp) : AdSize(Type::Standard, widthDp, heightDp) {}

    /// 320 x 50 dp.
    static AdSize Banner() { return AdSize(320, 50); }
    /// The smart banner for the running App's screen.
    static AdSize SmartBanner();
    /// The smart banner for a screen of that size in dp.
    static AdSize SmartBannerFor(float screenWidthDp, float screenHeightDp);
    /// The anchored adaptive size for the current orientation of the running App's screen; FULL_WIDTH (or
    /// any width of 0 or less) takes the screen's width.
    static AdSize CurrentOrientationAnchoredAdaptive(int widthDp = FULL_WIDTH);
    /// The anchored adaptive size for a width on a screen that many dp high.
    static AdSize AnchoredAdaptiveFor(float widthDp, float screenHeightDp);

    Type type() const { return m_type; }
    int width() const { return m_width; }     ///< dp
    int height() const { return m_height; }   ///< dp
    /// Pixels on the running App's screen (rounded); dp when no App runs.
    int WidthInPixels() const;
    int HeightInPixels() const;

    /// Pixels per dp of the running App's screen (1 at 160 dpi, the headless default).
    static float ScreenDensity();
    /// The running App's screen in dp (the default 540 x 960 view when no App runs).
    static engine::Vec2 ScreenSizeDp();

    bool operator==(const AdSize&) const = default;

private:
    AdSize(Type type, int widthDp, int heightDp) : m_type(type), m_width(widthDp), m_height(heightDp) {}
    Type m_type = Type::Standard;
    int m_width = 0;
    int m_height = 0;
};

} // namespace sdk::ads

#pragma once

namespace Kiln::Utils {

/// The pixel size of a display as an ad size needs it.
struct DisplayMetrics {
    int widthPixels = 0;
    int heightPixels = 0;
    /// Pixels per density-independent unit (dots per inch / 160).
    float density = 1.0f;
};

/// A banner size as the mobile ads SDK defines it, in density-independent units (dp), with the SDK's rule
/// for the smart banner, whose height depends on the screen: 32 dp on screens up to 400 dp high, 50 dp up to
/// 720 dp, 90 dp above. Shared by the banner height utilities and the ads layer's banner stand-in.
class AdSize {
public:
    /// The standard banner: 320 x 50 dp.
    static AdSize Banner() { return AdSize(320, 50, false); }
    /// The smart banner: full width, height by screen height.
    static AdSize SmartBanner() { return AdSize(FULL_WIDTH, AUTO_HEIGHT, true); }

    /// Width and height in dp; FULL_WIDTH / AUTO_HEIGHT for the smart banner.
    int widthDp() const { return m_width; }
    int heightDp() const { return m_height; }
    bool isSmart() const { return m_smart; }

    /// Height in dp on a display: the fixed height, or the smart banner's by the display's height in dp.
    int GetHeightDp(const DisplayMetrics& display) const;
    /// Height in pixels on a display, rounded to the nearest pixel as the SDK does.
    int GetHeightInPixels(const DisplayMetrics& display) const;
    /// Width in pixels on a display (the smart banner: the whole width).
    int GetWidthInPixels(const DisplayMetrics& display) const;

    static constexpr int FULL_WIDTH = -1;
    static constexpr int AUTO_HEIGHT = -2;
    /// The smart banner's steps: display height (dp) up to which a banner height (dp) applies.
    static constexpr int SMART_SMALL_MAX_SCREEN_DP = 400;
    static constexpr int SMART_MEDIUM_MAX_SCREEN_DP = 720;
    static constexpr int SMART_SMALL_HEIGHT_DP = 32;
    static constexpr int SMART_MEDIUM_HEIGHT_DP = 50;
    static constexpr int SMART_LARGE_HEIGHT_DP = 90;

private:
    AdSize(int width, int height, bool smart) : m_width(width), m_height(height), m_smart(smart) {}
    int m_width;
    int m_height;
    bool m_smart;
};

} // namespace Kiln::Utils

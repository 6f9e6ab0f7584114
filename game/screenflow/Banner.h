#pragma once

namespace Kiln::Utils {

/// The height of a mobile ads banner on this display, for layouts that leave room for one. The sizes are the
/// ads SDK's (sdk::ads::AdSize: the standard banner 50 dp, the smart banner 32/50/90 dp by screen height), the
/// banner stand-in draws the same ones; the display is the running App's game view, its density the view's
/// dots per inch / 160. Main thread only.
class Banner {
public:
    /// The logical height a layout keeps besides the banner: a smart banner taller than
    /// GetLogicScreenHeight() - 1036 logical units (100 on a standard screen) gives way to the standard one.
    static constexpr float LOGIC_CONTENT_HEIGHT = 1036.0f;
    /// The API level from which the smart banner is reported as such.
    static constexpr int SMART_BANNER_MIN_SDK = 28;

    /// Set by GetBannerHeight: the smart banner is used (and the API level is above 27).
    static bool isSmartBanner();
    static void SetIsSmartBanner(bool value);

    /// The Android API level (DeviceProfile::sdkInt).
    static int GetSdkInt();
    /// The bottom inset of the screen's safe area, pixels (DeviceProfile::safeAreaInsetBottom).
    static float GetSafeInsetBottom();
    /// Banner height in pixels: the smart banner's when it leaves the layout its 1036 logical units,
    /// otherwise the standard banner's. Also sets isSmartBanner.
    static float GetBannerHeight();
    /// GetBannerHeight() / the screen height in pixels.
    static float GetBannerHeightRatio();

private:
    Banner() = delete;
};

} // namespace Kiln::Utils

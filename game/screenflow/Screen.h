#pragma once

namespace Kiln::Utils {

/// Logical screen size for UI scaling, and edge-to-edge display on notched phones. Sizes come from the
/// running App's game view (engine::GameView: the display's pixel size as the game sees it); the API level
/// from DeviceProfile. Main thread only.
class Screen {
public:
    /// Width / height of a 9:16 portrait screen.
    static constexpr float STANDARD_SCREEN_RATIO = 0.5625f;
    /// Logical width of every screen, and the least logical height (a standard screen's).
    static constexpr float LOGIC_SCREEN_WIDTH = 640.0f;
    static constexpr float LOGIC_SCREEN_HEIGHT = 1136.0f;
    /// The API level from which content may extend into the display cutout.
    static constexpr int CUTOUT_MIN_SDK = 28;

    /// 1 when width / height >= 0.5625 (match the reference height), otherwise 0 (match the width).
    static float GetCanvasScalerMatch();
    /// 1136 when width / height >= 0.5625, otherwise 640 / (width / height): the height of a screen whose
    /// logical width is 640, at least 1136.
    static float GetLogicScreenHeight();
    /// The same two for a given pixel size (what the two above use).
    static float GetCanvasScalerMatch(int widthPixels, int heightPixels);
    static float GetLogicScreenHeight(int widthPixels, int heightPixels);
    /// The Android API level (DeviceProfile::sdkInt; 0 on the desktop).
    static int GetSdkInt();
    /// From API level 28: logs "layoutInDisplayCutoutMode: <current>" and lets the app draw into the cutout
    /// on the short edges (DeviceProfile::layoutInDisplayCutoutMode = 1). Below 28 nothing.
    static void SetFullScreen();

private:
    Screen() = delete;
};

} // namespace Kiln::Utils

#pragma once

namespace Kiln::Utils {

/// What the phone's platform would report about the device, for a run that has no phone underneath (the
/// desktop). One per engine::App (a slot), so a test sets it up freely. Main thread only.
///
///   sdkInt                      the Android API level ("android.os.Build$VERSION".SDK_INT); 0 on the
///                               desktop, so nothing that needs a recent phone runs
///   layoutInDisplayCutoutMode   the window attribute Screen::SetFullScreen writes (0 default, 1 short edges)
///   safeAreaInsetBottom         pixels of the screen's bottom edge outside the safe area (a gesture bar)
struct DeviceProfile {
    /// Short-edges cutout mode: content may extend into the display cutout on the short edges.
    static constexpr int LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES = 1;

    int sdkInt = 0;
    int layoutInDisplayCutoutMode = 0;
    float safeAreaInsetBottom = 0.0f;

    /// The running App's profile. Asserts when no App runs.
    static DeviceProfile& Current();
};

} // namespace Kiln::Utils

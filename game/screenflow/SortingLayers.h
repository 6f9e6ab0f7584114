#pragma once

namespace Kiln::View {

/// Canvas sorting orders of the screen flow, bottom to top, in one place so that every screen, the loading
/// overlay and the host object agree. Higher draws later and is asked first for input.
///
///   0 .. 97   screens: the canvas of the screen at stack depth i gets order i (Controller::SetupCanvas)
///   98        the loading overlay, above every screen
///   100       the host object's canvas: the shield, above the overlay, so a fade covers everything
///   above     the ads SDK's full-screen house ads and banners are not canvases: they draw in the engine's
///             overlay layer (engine::IOverlayLayer), after every canvas, and take input before the game
namespace SortingLayers {
/// Lowest screen order (the main screen at stack depth 0).
inline constexpr int SCREEN_BASE = 0;
/// Highest order a stacked screen may take; deeper stacks are clamped to it (and logged).
inline constexpr int SCREEN_MAX = 97;
/// The loading overlay (Manager::LoadingSceneName).
inline constexpr int LOADING_OVERLAY = 98;
/// The host object's canvas, which holds the shield.
inline constexpr int HOST_SHIELD = 100;
} // namespace SortingLayers

} // namespace Kiln::View

#pragma once
#include <nlohmann/json_fwd.hpp>

namespace game {

/// The game's part of the UI probe's document (engine/launch/UiProbe.h), for outside drivers that wait on
/// the game's own state:
///   screens       the loaded scenes that are screens (have a controller), in load order: the stack
///   topScreen     the top controller's scene name ("" for none); mainScreen, stackCount
///   shield        the screen flow's shield or the loading overlay is up (input and back key are held)
///   loading       the loading overlay is shown
///   openedUrls    the addresses the game asked to open, oldest first
///   ads           {fullScreen: null or {kind, state, status, close, resume, confirmClose}, banners: [rect]}
///                 (rectangles in window points; a control not on screen is null)
/// Main thread; cost O(loaded scenes + banners).
void WriteGameProbe(nlohmann::json& doc);

} // namespace game

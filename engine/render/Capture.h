#pragma once
#include "engine/core/Routine.h"
#include "engine/render/Picture.h"

#include <filesystem>
#include <functional>

namespace engine {

class Component;

/// Pictures of the finished frame: the game view (drawable pixels, high-density included) read back into a
/// new 24-bit RGB Picture, top row first, after every camera and canvas has drawn and before the frame is
/// presented, so the picture never contains the overlay layer (ads). The read-back is the only cost on the
/// main thread; PNG encoding goes to the App's job runner.
class Capture {
public:
    /// Reads the frame now. Call it at the end of a frame (from a routine after co_await EndOfFrame());
    /// null without a render system or on a failed read (logged).
    static PicturePtr ReadFinishedFrame();

    /// Starts a routine on `caller` that waits for the end of this frame, reads it and calls `onComplete`
    /// with the picture, which the receiver then owns. Nothing is called if `caller`'s object is destroyed
    /// or deactivated first.
    static RoutineHandle ScreenshotToPicture(Component& caller, std::function<void(PicturePtr)> onComplete);

    /// The same without a component: `onComplete` is called at this frame's present phase, with the frame
    /// as captures see it, or (includeOverlay) as presented. Null when there is no render system.
    static void AtEndOfFrame(std::function<void(PicturePtr)> onComplete, bool includeOverlay = false);

    /// Encodes `picture` as PNG and writes `path` atomically on the job runner; `done(ok)` runs on the main
    /// thread during a later frame (may be empty).
    static void SavePngAsync(PicturePtr picture, std::filesystem::path path, std::function<void(bool)> done = {});
};

} // namespace engine

/*
 * Gives callers the finished frame as a picture and hands PNG writing to the App's job runner. A
 * caller can read at once, wait in a routine that ends in that same read, or leave a request with
 * the render system.
 */
#include "engine/render/Capture.h"

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// The callback is a by-value parameter so the coroutine frame owns it across the wait; a reference
// could dangle by then.
Routine CaptureAtEndOfFrame(std::function<void(PicturePtr)> onComplete)
{
    co_await EndOfFrame();
    PicturePtr picture = Capture::ReadFinishedFrame();
    // A failed read still arrives here, as null.
    if (onComplete) onComplete(std::move(picture));
}
} // namespace

PicturePtr Capture::ReadFinishedFrame()
{
    RenderSystem* render = RenderSystem::Current();
    if (!render) {
        Log::Error("Capture: no renderer runs, so there is no frame to read");
        return nullptr;
    }
    return render->ReadFrame();
}

RoutineHandle Capture::ScreenshotToPicture(Component& caller, std::function<void(PicturePtr)> onComplete)
{
    return caller.StartRoutine(CaptureAtEndOfFrame(std::move(onComplete)));
}

void Capture::AtEndOfFrame(std::function<void(PicturePtr)> onComplete, bool includeOverlay)
{
    RenderSystem* render = RenderSystem::Current();
    if (!render) {
        Log::Error("Capture: no renderer runs, so there is no frame to read");
        // Runs before AtEndOfFrame returns, unlike a queued request.
        if (onComplete) onComplete(nullptr);
        return;
    }
    render->RequestCapture(std::move(onComplete), includeOverlay);
}

void Capture::SavePngAsync(PicturePtr picture, std::filesystem::path path, std::function<void(bool)> done)
{
    Png::WriteAsync(App::Current().jobs(), std::move(picture), std::move(path), std::move(done));
}

} // namespace engine

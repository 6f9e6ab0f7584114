/*
 * Drives one App's drawing through a back end in two steps hooked to its render and present
 * signals. The render step composes caches, builds one sorted draw list for all cameras, draws the
 * world and then the canvases, and spends a little time on queued uploads. The present step
 * answers captures on either side of the overlays and shows the frame. A phase value links the
 * two: presenting does nothing unless a render came just before it.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/render/RenderCache.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderable.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

namespace engine {

RenderSystem::RenderSystem(App& app, std::unique_ptr<Renderer> backend)
    : m_app(app), m_backend(std::move(backend)), m_painter(*m_backend)
{
    assert(m_backend && "RenderSystem needs a back end");
    // Touch the slots this system relies on so they are made before it and outlive it.
    app.Slot<GameView>();
    app.Slot<RenderRegistry>();
    RefreshViewSize();
    m_renderToken = app.onRender.Subscribe([this] { RenderFrame(); });
    m_presentToken = app.onPresent.Subscribe([this] { PresentFrame(); });
    // The callback holds a bare pointer to this system, so the destructor has to clear it.
    app.resources().onPictureCached = [this](const std::shared_ptr<Texture>& texture) { QueueUpload(texture); };
}

RenderSystem::~RenderSystem()
{
    // A picture cached after this object is gone would otherwise call into freed memory.
    m_app.resources().onPictureCached = nullptr;
    // Captures still waiting hear that there will be no picture.
    auto pending = std::move(m_captures);
    // Walking a moved-out list keeps the loop valid even if a callback requests another capture.
    for (auto& c : pending)
        if (c.done) c.done(nullptr);
}

RenderSystem& RenderSystem::Install(App& app, std::unique_ptr<Renderer> backend)
{
    // The old system must go before the new one is built: its destructor clears the resource
    // store's callback, and in the other order it would wipe the one the new system had just set.
    app.RemoveSlot<RenderSystem>();
    return app.EmplaceSlot<RenderSystem>(app, std::move(backend));
}

RenderSystem* RenderSystem::Current()
{
    App* app = App::TryCurrent();
    return app ? app->FindSlot<RenderSystem>() : nullptr;
}

GameView& RenderSystem::view() { return m_app.Slot<GameView>(); }

void RenderSystem::RefreshViewSize()
{
    const Vec2 drawable = m_backend->OutputSize();
    int dw = static_cast<int>(drawable.x), dh = static_cast<int>(drawable.y);
    int ww = dw, wh = dh;
    // SDL reports the window in points, which can differ from drawable pixels: a 540 x 960 window
    // may have a 1080 x 1920 drawable. Without a window both sizes are the same.
    if (m_window) SDL_GetWindowSize(m_window, &ww, &wh);
    view().Update(ww, wh, dw, dh);
}

void RenderSystem::AddCanvas(ICanvasLayer* canvas)
{
    assert(canvas && "RenderSystem::AddCanvas: null canvas");
    // A canvas added twice is kept once, so it draws once a frame. Appending keeps registration
    // order, which the stable sort in RenderFrame relies on for equal sorting orders.
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) m_canvases.push_back(canvas);
}

void RenderSystem::RemoveCanvas(ICanvasLayer* canvas)
{
    m_canvases.erase(std::remove(m_canvases.begin(), m_canvases.end(), canvas), m_canvases.end());
}

void RenderSystem::AddOverlay(IOverlayLayer* overlay)
{
    assert(overlay && "RenderSystem::AddOverlay: null overlay");
    if (std::find(m_overlays.begin(), m_overlays.end(), overlay) == m_overlays.end()) m_overlays.push_back(overlay);
}

void RenderSystem::RemoveOverlay(IOverlayLayer* overlay)
{
    m_overlays.erase(std::remove(m_overlays.begin(), m_overlays.end(), overlay), m_overlays.end());
}

void RenderSystem::SetScreenSpace()
{
    const RectInt& v = view().viewRect();
    // Turns y-up screen points into y-down target pixels: y becomes v.y + v.height - y. For a view
    // at y 40 with height 960, point y 0 lands on pixel row 1000 and y 960 on row 40.
    m_painter.SetTransform(Affine2D{1.0f, 0.0f, 0.0f, -1.0f, static_cast<float>(v.x), static_cast<float>(v.y + v.height)});
}

void RenderSystem::RenderFrame()
{
    const auto started = std::chrono::steady_clock::now();
    RefreshViewSize();
    m_backend->BeginFrame();
    m_painter.Reset();
    GameView& gv = view();
    const RectInt& viewRect = gv.viewRect();
    const Vec2 drawable = gv.drawableSize();

    const std::vector<Camera*> cameras = Camera::AllCameras();
    RenderRegistry* registry = m_app.FindSlot<RenderRegistry>();
    // Cached subtrees first: their pictures are composed off screen before the frame is drawn into, and
    // the renderers they draw leave the draw list.
    if (registry && !registry->caches().empty()) {
        m_cacheList = registry->caches();   // a composition may not change the list, but stay safe
        for (RenderCache* cache : m_cacheList) cache->Prepare(m_painter, cameras, gv);
        m_painter.Reset();
    }

    // The draw list: every live renderer once, sorted once; each camera filters it by its mask.
    m_entries.clear();
    if (registry) {
        for (Renderable* r : registry->renderables()) {
            if (!r->gameObject() || !r->isActiveAndEnabled() || r->drawnBy()) continue;
            const int layer = r->gameObject()->layer();
            // Layer 3 gives bit 8. A layer outside 0..31 gets no bit, so no camera's mask matches
            // it and it isn't drawn; shifting by such a number would be undefined.
            const uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
            m_entries.push_back({r, r->sortingOrder, r->transform().position().z, r->sequence(), bit});
        }
    }
    // The sort isn't stable and the registry's list is reshuffled by removals, so the creation
    // stamp is what keeps fully tied renderers from swapping places between frames.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;   // farther (larger z) first, nearer on top
        return a.sequence < b.sequence;
    });

    if (gv.letterboxed())
        m_painter.FillTarget({0, 0, static_cast<int>(drawable.x), static_cast<int>(drawable.y)}, gv.barColor);
    const bool firstCoversView = !cameras.empty() && cameras.front()->clearFlags == CameraClear::SolidColor &&
                                 cameras.front()->viewport == Rect{0.0f, 0.0f, 1.0f, 1.0f};
    // The black fill is skipped only when the first camera will clear the full view itself. With
    // no cameras, or a first camera that covers part of the view or doesn't clear, old pixels
    // would show through.
    if (!firstCoversView) m_painter.FillTarget(viewRect, Color::Black());

    for (Camera* camera : cameras) {
        const Rect px = camera->pixelRect();
        // The camera's rectangle in target pixels (y flipped), rounded to whole pixels.
        const int x0 = viewRect.x + static_cast<int>(std::lround(px.x));
        const int x1 = viewRect.x + static_cast<int>(std::lround(px.xMax()));
        const int y0 = viewRect.y + viewRect.height - static_cast<int>(std::lround(px.yMax()));
        const int y1 = viewRect.y + viewRect.height - static_cast<int>(std::lround(px.y));
        // Edges are rounded, not sizes, so neighbouring viewports meet exactly. In a view 541 wide
        // split in half, both round 270.5 to 271, giving 0..271 and 271..541 with no gap or
        // overlap.
        const RectInt target{x0, y0, x1 - x0, y1 - y0};
        if (target.width <= 0 || target.height <= 0) continue;
        if (camera->clearFlags == CameraClear::SolidColor) m_painter.FillTarget(target, camera->backgroundColor);

        SetScreenSpace();
        // The clip is in y-up view pixels, so it is pushed while the screen transform is set,
        // before the camera's world map replaces it.
        m_painter.PushClip(px);
        m_painter.SetTransform(camera->WorldToTargetMatrix(gv));
        const DrawContext ctx{m_painter, *camera, camera->visibleWorldRect()};
        const uint32_t mask = camera->cullingMask;
        for (const Entry& e : m_entries)
            if (e.layerBit & mask) e.renderable->Draw(ctx);
        // Flushing before the pop submits the batched quads while this camera's clip still
        // applies.
        m_painter.Flush();
        m_painter.PopClip();
    }

    if (!m_canvases.empty()) {
        // Drawing from a copy keeps the loop valid when a canvas registers or removes layers; one
        // added now first draws next frame.
        std::vector<ICanvasLayer*> canvases = m_canvases;
        std::stable_sort(canvases.begin(), canvases.end(), [](ICanvasLayer* a, ICanvasLayer* b) {
            return a->CanvasSortingOrder() < b->CanvasSortingOrder();
        });
        for (ICanvasLayer* canvas : canvases) {
            // A canvas may remove others (or itself) while drawing: only those still registered draw.
            if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) continue;
            // Set again for each canvas, because the one before may have changed the transform.
            SetScreenSpace();
            m_painter.PushClip({0.0f, 0.0f, gv.size().x, gv.size().y});
            canvas->DrawCanvas(m_painter, gv);
            m_painter.Flush();
            m_painter.PopClip();
        }
    }
    m_painter.Flush();
    // Runs after all drawing, so textures this frame already uploaded by using them take nothing
    // from the budget.
    UploadQueued();
    m_phase = Phase::Rendered;
    m_lastRenderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void RenderSystem::QueueUpload(const std::shared_ptr<Texture>& texture)
{
    if (texture && texture->width() > 0 && texture->height() > 0) m_uploads.push_back(texture);
}

void RenderSystem::UploadQueued()
{
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    bool uploaded = false;
    while (!m_uploads.empty()) {
        // The budget is checked only once something was uploaded, so expired or already uploaded
        // entries don't end the loop. With uploads of 3 ms each, the second starts at 3 ms, under
        // the 4 ms budget, and the loop stops at 6 ms.
        if (uploaded && std::chrono::duration<double>(Clock::now() - started).count() >= UPLOAD_BUDGET_SECONDS) break;
        const std::shared_ptr<Texture> texture = m_uploads.front().lock();
        m_uploads.pop_front();
        if (texture && m_backend->Prepare(*texture)) uploaded = true;
    }
}

PicturePtr RenderSystem::ReadFrame()
{
    if (m_phase != Phase::Rendered)
        Log::Warning("A capture read the frame outside the end of a frame; the picture may not be the finished frame");
    return m_backend->ReadPixels(view().viewRect());
}

void RenderSystem::RequestCapture(std::function<void(PicturePtr)> done, bool includeOverlay)
{
    m_captures.push_back({std::move(done), includeOverlay});
}

// Answers the requests of one kind, reading the frame only if there is such a request.
// PresentFrame calls it twice over the same list, before and after the overlays.
void RenderSystem::ServeCaptures(std::vector<Capture>& due, bool overlay)
{
    PicturePtr picture;
    bool read = false;
    for (Capture& c : due) {
        if (c.includeOverlay != overlay) continue;
        if (!read) {
            picture = m_backend->ReadPixels(view().viewRect());
            // Tracked apart from the picture, since a failed read gives null: it isn't tried
            // again, and the remaining receivers get null too.
            read = true;
            if (c.done) c.done(picture);
        } else if (c.done) {
            // Each receiver owns its picture: the first gets the read, the others copies.
            c.done(picture ? std::make_shared<Picture>(*picture) : nullptr);
        }
    }
}

void RenderSystem::PresentFrame()
{
    if (m_phase != Phase::Rendered) return;   // nothing rendered this frame
    // Requests made from here on (by a capture callback or an overlay) wait for the next frame.
    std::vector<Capture> due = std::move(m_captures);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // requests arrive.
    m_captures.clear();

    ServeCaptures(due, false);
    if (!m_overlays.empty()) {
        GameView& gv = view();
        std::vector<IOverlayLayer*> overlays = m_overlays;
        std::stable_sort(overlays.begin(), overlays.end(),
                         [](IOverlayLayer* a, IOverlayLayer* b) { return a->OverlayOrder() < b->OverlayOrder(); });
        for (IOverlayLayer* overlay : overlays) {
            // An overlay drawn earlier in this loop may have removed this one, whose pointer in
            // the copy could then be dead.
            if (std::find(m_overlays.begin(), m_overlays.end(), overlay) == m_overlays.end()) continue;
            SetScreenSpace();
            m_painter.PushClip({0.0f, 0.0f, gv.size().x, gv.size().y});
            overlay->DrawOverlay(m_painter, gv);
            m_painter.Flush();
            m_painter.PopClip();
        }
    }
    // Has to come before Present, because ReadPixels reads the frame that is not yet presented.
    ServeCaptures(due, true);

    m_backend->Present();
    m_phase = Phase::Presented;
    ++m_framesPresented;
    // Raised last, so listeners see the new frame count and frameFinished() already false.
    onFramePresented.Raise();
}

} // namespace engine

#pragma once
#include "engine/core/Signal.h"
#include "engine/render/Painter.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Window;

namespace engine {

class App;
class GameView;
class RenderCache;
class Renderable;
class Texture;

/// Draws each frame of one App through its back end. Install once per App (the launcher does; tests call
/// Install with a SoftwareRenderer or a RecordingRenderer); it lives in the App's slots and hooks the
/// frame's render and present phases (App.h, phases 9 and 11).
///
/// One frame:
///   render (phase 9)   cached subtrees composed where out of date (RenderCache); bars and the view cleared; every active camera in depth order draws the world
///                      renderers of its culling mask (sorting order, then z farther first, then
///                      creation; the order is the same for every camera); then the canvas layers in
///                      canvas sorting order, clipped to the view.
///   end of frame (10)  routines waiting for EndOfFrame run: Capture::ReadFinishedFrame reads here.
///   present (phase 11) captures requested with RequestCapture(game frame) are read; the overlay layers
///                      are drawn; captures of the presented frame are read; the back end presents.
/// After the render phase's drawing, pictures queued for upload (QueueUpload; every picture the App's
/// resource store caches is queued) are uploaded within a small budget, so a screen's first frame finds
/// the pictures that were loaded or prefetched for it on earlier frames already uploaded.
/// So captures never contain the overlay (ads), and the automation script's `shot` does.
class RenderSystem {
public:
    RenderSystem(App& app, std::unique_ptr<Renderer> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Installs into `app`, replacing any earlier render system. Returns it.
    static RenderSystem& Install(App& app, std::unique_ptr<Renderer> backend);
    /// The running App's render system, or null (no App, or none installed).
    static RenderSystem* Current();

    Renderer& backend() { return *m_backend; }
    Painter& painter() { return m_painter; }
    GameView& view();

    /// The window whose size in points maps pointer coordinates (null: window points = drawable pixels,
    /// as headless).
    void SetWindow(SDL_Window* window) { m_window = window; RefreshViewSize(); }
    /// Re-reads the window and drawable sizes into the GameView (raising its size signal when the view
    /// changed). Called at the start of every rendered frame and on window size events.
    void RefreshViewSize();

    // ---- layers drawn over the world (see RenderLayers.h) ----
    void AddCanvas(ICanvasLayer* canvas);
    void RemoveCanvas(ICanvasLayer* canvas);
    void AddOverlay(IOverlayLayer* overlay);
    void RemoveOverlay(IOverlayLayer* overlay);

    // ---- captures ----
    /// Reads the finished frame (the view, drawable pixels, top row first) now. Meant for the end of the
    /// frame (an EndOfFrame routine); elsewhere it logs a warning and reads whatever the target holds.
    /// Null on a back end without pixels or a failed read (logged).
    PicturePtr ReadFrame();
    /// Reads at this frame's present phase and calls `done` with the picture (null on failure), before the
    /// overlay (`includeOverlay` false: what the game's captures see) or after it (the presented frame).
    /// Requests made during the present phase are served next frame.
    void RequestCapture(std::function<void(PicturePtr)> done, bool includeOverlay = false);
    /// True between the end of rendering and the present of the same frame.
    bool frameFinished() const { return m_phase == Phase::Rendered; }

    // ---- uploads ahead of the first draw ----
    /// Wall time a frame spends on queued uploads; the first upload of a frame always goes, so one large
    /// picture lands on one frame whatever its cost.
    static constexpr double UPLOAD_BUDGET_SECONDS = 0.004;
    /// Uploads `texture` on a coming frame (see the class comment). Held weakly: a picture released
    /// before its turn is skipped, and one uploaded meanwhile (drawn) costs nothing.
    void QueueUpload(const std::shared_ptr<Texture>& texture);
    size_t queuedUploads() const { return m_uploads.size(); }

    // ---- frame phases (hooked to App::onRender / onPresent by the constructor) ----
    void RenderFrame();
    void PresentFrame();

    /// Frames presented so far.
    uint64_t framesPresented() const { return m_framesPresented; }
    /// CPU seconds the last RenderFrame took (sorting, batching, back-end submission).
    double lastRenderSeconds() const { return m_lastRenderSeconds; }
    /// Raised after each present (the launcher marks the first one).
    Signal<> onFramePresented;

private:
    enum class Phase { Idle, Rendered, Presented };
    struct Entry {
        Renderable* renderable;
        int order;
        float z;
        uint64_t sequence;
        uint32_t layerBit;
    };
    struct Capture {
        std::function<void(PicturePtr)> done;
        bool includeOverlay;
    };
    void ServeCaptures(std::vector<Capture>& due, bool overlay);
    void UploadQueued();
    void SetScreenSpace();

    App& m_app;
    std::unique_ptr<Renderer> m_backend;
    Painter m_painter;
    SDL_Window* m_window = nullptr;
    std::vector<ICanvasLayer*> m_canvases;
    std::vector<IOverlayLayer*> m_overlays;
    std::vector<Capture> m_captures;
    std::vector<Entry> m_entries;   // reused every frame
    std::vector<RenderCache*> m_cacheList;   // reused every frame
    std::deque<std::weak_ptr<Texture>> m_uploads;   // oldest first
    Phase m_phase = Phase::Idle;
    uint64_t m_framesPresented = 0;
    double m_lastRenderSeconds = 0.0;
    Connection m_renderToken;
    Connection m_presentToken;
};

} // namespace engine

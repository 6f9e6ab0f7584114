#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Font.h"

#include <cstdint>
#include <vector>

namespace engine {

class App;
class Canvas;
class CanvasCache;
class GameView;
class Graphic;
class Painter;
class RectTransform;
class RenderSystem;

/// The UI of one App (App::Slot<UiSystem>()): the live canvases, the once-a-frame layout and draw of their
/// trees, and the pointer raycast against what was drawn.
///
/// Frame: each canvas that is a layer (a root, or nested with overrideSorting) is registered with the
/// render system as a canvas pass; when it draws (phase 9) its tree is laid out top-down (fitters, rects,
/// layout groups), culled against masks, drawn, and every raycast target drawn is recorded in draw order.
/// Without a render system (plain tests) the same walk runs in phase 9 without drawing, so layout and
/// raycasts behave the same. The pointer events of the next frame (phase 3) are raycast against that
/// record: the player taps what they saw.
///
/// Main thread only.
class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The running App's UI system (made on first use). Asserts when no App runs.
    static UiSystem& Current();

    // ---- canvases (called by Canvas) ----
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    uint64_t NextCanvasSequence() { return ++m_canvasSequence; }
    /// Enabled canvases in registration order.
    const std::vector<Canvas*>& canvases() const { return m_canvases; }

    /// Lays out one canvas layer's tree and draws it with `painter` (null: layout and raycast record only);
    /// the control the keyboard focused (EventSystem::focusVisible) gets a ring over its layer.
    void DrawLayer(Canvas& canvas, Painter* painter, const GameView& view);
    /// The keyboard focus ring: a plum band between two white lines around the control.
    static constexpr Color FOCUS_RING_COLOR{0.353f, 0.165f, 0.282f, 1.0f};

    // ---- raycasts against the last drawn frame ----
    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;     ///< the layer it was drawn in
        Vec2 localPoint;              ///< in the graphic's own space
    };
    /// The top-most raycast target under a screen point, if any. Inside masks only; an element whose
    /// canvas groups block no raycasts is skipped; a destroyed or deactivated one too. O(targets drawn).
    Hit Raycast(Vec2 screenPoint) const;
    /// Every raycast target under the point, top-most first.
    std::vector<Hit> RaycastAll(Vec2 screenPoint) const;
    /// True when a raycast target of the UI lies under the point (the world should not take the press).
    bool IsPointerOverUI(Vec2 screenPoint) const { return Raycast(screenPoint).graphic != nullptr; }

    /// Frame number of the last layout pass (App's frame count).
    uint64_t layoutFrame() const { return m_lastRenderFrame; }
    /// Elements laid out in the last frame (culled subtrees not counted): for tests and benchmarks.
    size_t elementsLaidOut() const { return m_elementsThisFrame; }

    /// The font labels use when they name none: "Fonts/Quicksand-Medium" from the package, else the system's
    /// Quicksand; null (with one error line) when neither can be read.
    FontPtr DefaultFont();

private:
    void DrawFocusRing(Canvas& canvas, Painter& painter, const Affine2D& screenToTarget);
    struct HitEntry {
        ObjRef<Graphic> graphic;
        ObjRef<Canvas> canvas;
        Affine2D screenToLocal;
        Rect rect;
        Rect clip;
        bool clipped = false;
        uint64_t frame = 0;
    };
    struct WalkState {
        Painter* painter;
        Affine2D screenToTarget;
        bool clipped;
        Rect clip;                    ///< screen points
        float alpha;
        bool blocksRaycasts;
        Canvas* layer;
        /// Set while walking a CanvasCache's subtree: it records what the subtree draws.
        CanvasCache* recording = nullptr;
        Affine2D toCacheRoot;         ///< this element's space -> the recording cache's, while recording
        bool recordHits = true;       ///< false on a second walk of a subtree (its hits are recorded)
        bool whole = false;           ///< walk the subtree whole, masks above or not (a picture's members)
    };
    void Walk(RectTransform& rt, const Rect& parentRect, const Affine2D& parentToScreen, bool layerRoot, bool isRoot,
              WalkState st);
    /// Draws a CanvasCache's subtree from its picture, composed first when out of date (see CanvasCache).
    template <typename WalkChildren>
    void WalkCached(CanvasCache& cache, const Affine2D& rootToTarget, const WalkState& st, WalkChildren& walkChildren);
    void BeginFrameRecord();
    void SyncRenderSystem();
    void OnRender();

    App* m_app;
    std::vector<Canvas*> m_canvases;
    uint64_t m_canvasSequence = 0;
    std::vector<HitEntry> m_hits;
    uint64_t m_hitFrame = 0;
    uint64_t m_lastRenderFrame = 0;
    size_t m_elementsThisFrame = 0;
    RenderSystem* m_renderSystem = nullptr;   // the one the canvases are registered with
    Connection m_beginFrameSub;
    Connection m_renderSub;
    FontPtr m_defaultFont;
    bool m_defaultFontTried = false;
};

} // namespace engine

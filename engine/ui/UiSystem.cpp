#include "engine/ui/UiSystem.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/GameView.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ReadAloud.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Where the system's copy of the UI font lives on Debian (fonts-quicksand), for runs without packaged fonts.
constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
constexpr const char* PACKAGED_FONT = "Fonts/Quicksand-Medium";

} // namespace

UiSystem::UiSystem() : m_app(&App::Current())
{
    // Canvases get their pointer and keyboard events through the event system.
    m_app->Slot<EventSystem>();
    m_app->Slot<ReadAloud>();   // listens to the event system's taps and focus moves
    m_beginFrameSub = m_app->onBeginFrame.Subscribe(FrameStage::Ui, [this] { SyncRenderSystem(); });
    m_renderSub = m_app->onRender.Subscribe([this] { OnRender(); });
}

UiSystem::~UiSystem()
{
    if (RenderSystem* rs = RenderSystem::Current(); rs && rs == m_renderSystem)
        for (Canvas* c : m_canvases) rs->RemoveCanvas(c);
}

UiSystem& UiSystem::Current() { return App::Current().Slot<UiSystem>(); }

void UiSystem::Register(Canvas* canvas)
{
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) != m_canvases.end()) return;
    m_canvases.push_back(canvas);
    SyncRenderSystem();
    if (m_renderSystem) m_renderSystem->AddCanvas(canvas);
}

void UiSystem::Unregister(Canvas* canvas)
{
    m_canvases.erase(std::remove(m_canvases.begin(), m_canvases.end(), canvas), m_canvases.end());
    if (m_renderSystem && m_renderSystem == RenderSystem::Current()) m_renderSystem->RemoveCanvas(canvas);
}

void UiSystem::SyncRenderSystem()
{
    // The render system can be installed (or replaced) after canvases exist: register them with the new one.
    RenderSystem* rs = RenderSystem::Current();
    if (rs == m_renderSystem) return;
    m_renderSystem = rs;
    if (rs)
        for (Canvas* c : m_canvases) rs->AddCanvas(c);
}

void UiSystem::BeginFrameRecord()
{
    const uint64_t frame = m_app->time().frameCount();
    if (m_hitFrame == frame) return;
    m_hitFrame = frame;
    m_hits.clear();
    m_elementsThisFrame = 0;
}

void UiSystem::OnRender()
{
    m_lastRenderFrame = m_app->time().frameCount();
    SyncRenderSystem();
    if (m_renderSystem) return;   // it calls DrawLayer for each canvas in its canvas pass
    // No render system: lay out (and record raycast targets) in the order a render system would draw.
    BeginFrameRecord();
    std::vector<Canvas*> order = m_canvases;
    std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->CanvasSortingOrder() < b->CanvasSortingOrder(); });
    const GameView& view = m_app->Slot<GameView>();
    for (Canvas* c : order) DrawLayer(*c, nullptr, view);
}

void UiSystem::DrawLayer(Canvas& canvas, Painter* painter, const GameView& view)
{
    BeginFrameRecord();
    m_lastRenderFrame = m_app->time().frameCount();
    if (!canvas.isActiveAndEnabled() || !canvas.isLayer() || !canvas.isVisible()) return;

    RectTransform& rt = canvas.rectTransform();
    const Affine2D screenToTarget =
        Affine2D{1.0f, 0.0f, 0.0f, -1.0f, static_cast<float>(view.viewRect().x), static_cast<float>(view.viewRect().y + view.viewRect().height)};
    WalkState st{painter, screenToTarget, false, {}, 1.0f, true, &canvas};

    const RectTransform* parent = rt.parentRect();
    if (canvas.isRootCanvas()) {
        Walk(rt, rt.rect(), canvas.RootToScreen(), true, true, st);
    } else if (!parent) {
        Walk(rt, rt.rect(), Affine2D{}, true, true, st);
    } else {
        // A nested canvas drawn as its own layer: placed inside its parent element as usual, with the alpha
        // and raycast settings of the groups above it.
        st.alpha = CanvasGroup::AlphaFor(parent->gameObject());
        st.blocksRaycasts = CanvasGroup::AllowsRaycasts(parent->gameObject());
        const Rect parentRect = parent->rect();
        Walk(rt, parentRect, parent->ComputeLocalToScreen() * rt.LocalToParent(parentRect), true, false, st);
    }
    if (painter) DrawFocusRing(canvas, *painter, screenToTarget);
}

void UiSystem::DrawFocusRing(Canvas& canvas, Painter& painter, const Affine2D& screenToTarget)
{
    // The keyboard's focus is drawn as a ring around the control, over its layer: a control's own
    // "selected" tint is often too faint to follow with Tab.
    const EventSystem* events = EventSystem::Find();
    GameObject* focused = events && events->focusVisible() ? events->currentSelectedGameObject() : nullptr;
    const RectTransform* target = focused ? focused->GetComponent<RectTransform>() : nullptr;
    if (!target || target->frameStamp() != m_app->time().frameCount()) return;   // not drawn this frame
    const Canvas* layer = focused->GetComponentInParent<Canvas>();
    while (layer && !layer->isLayer()) {
        const GameObject* up = layer->gameObject()->parent();
        layer = up ? up->GetComponentInParent<Canvas>() : nullptr;
    }
    if (layer != &canvas) return;
    const Affine2D saved = painter.transform();
    // In screen pixels, so the ring keeps its weight on any control's scale.
    painter.SetTransform(screenToTarget);
    const Rect r = target->frameScreenRect();
    const float scale = std::max(1.0f, canvas.scaleFactor());
    const float gap = 3.0f * scale, ink = 4.0f * scale, edge = 2.0f * scale;
    auto ring = [&](float out, float width, Color color) {
        const Rect o{r.x - out, r.y - out, r.width + 2.0f * out, r.height + 2.0f * out};
        painter.FillRect({o.x, o.y, o.width, width}, color);
        painter.FillRect({o.x, o.yMax() - width, o.width, width}, color);
        painter.FillRect({o.x, o.y + width, width, o.height - 2.0f * width}, color);
        painter.FillRect({o.xMax() - width, o.y + width, width, o.height - 2.0f * width}, color);
    };
    ring(gap + ink + edge, edge, Color::White());
    ring(gap + ink, ink, FOCUS_RING_COLOR);
    ring(gap, edge, Color::White());
    painter.SetTransform(saved);
}

void UiSystem::Walk(RectTransform& rt, const Rect& parentRect, const Affine2D& parentToScreen, bool layerRoot, bool isRoot,
                    WalkState st)
{
    GameObject* go = rt.gameObject();
    LayoutGroup* group = nullptr;
    const Rect r = LayoutRebuilder::LayoutElement(rt, parentRect, isRoot, group);
    // A layer's root arrives with its own map already (the canvas's, or a nested layer's full chain).
    const Affine2D toScreen = layerRoot ? parentToScreen : parentToScreen * rt.LocalToParent(parentRect);
    const Rect screenRect = ui::Bounds(toScreen, r);
    // Wholly outside the masks above: neither this element nor anything below it is laid out or drawn.
    // Elements without area are containers whose children may lie anywhere: they are never culled.
    const bool hasArea = screenRect.width > 0.0f && screenRect.height > 0.0f;
    if (st.clipped && !st.whole && hasArea && !screenRect.Overlaps(st.clip)) return;
    // The element's own parts are looked at only once it is known to be in view: a scroll view of hundreds of
    // cells pays for the visible ones (each look is a cast per component).
    Graphic* graphic = nullptr;
    RectMask* mask = nullptr;
    CanvasCache* cache = nullptr;
    using Kind = RectTransform::WalkParts::Kind;
    RectTransform::WalkParts& parts = rt._walkParts;
    if (parts.treeVersion != GameObject::TreeVersion()) {
        parts.treeVersion = GameObject::TreeVersion();
        parts.parts.clear();
        for (size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (dynamic_cast<Graphic*>(c)) parts.parts.emplace_back(c, Kind::Graphic);
            else if (dynamic_cast<RectMask*>(c)) parts.parts.emplace_back(c, Kind::Mask);
            else if (dynamic_cast<CanvasGroup*>(c)) parts.parts.emplace_back(c, Kind::Group);
            else if (dynamic_cast<Canvas*>(c)) parts.parts.emplace_back(c, Kind::Canvas);
            else if (dynamic_cast<CanvasCache*>(c)) parts.parts.emplace_back(c, Kind::Cache);
        }
    }
    for (const auto& [c, kind] : parts.parts) {
        if (!c->enabled()) continue;
        switch (kind) {
        case Kind::Graphic:
            if (!graphic) graphic = static_cast<Graphic*>(c);
            break;
        case Kind::Mask:
            mask = static_cast<RectMask*>(c);
            break;
        case Kind::Group: {
            const auto* group = static_cast<CanvasGroup*>(c);
            const float a = std::clamp(group->alpha, 0.0f, 1.0f);
            st.alpha = group->ignoreParentGroups ? a : st.alpha * a;
            st.blocksRaycasts = group->ignoreParentGroups ? group->blocksRaycasts : (st.blocksRaycasts && group->blocksRaycasts);
            break;
        }
        case Kind::Canvas:
            // A nested canvas with its own sorting is drawn as a separate layer.
            if (!layerRoot && static_cast<Canvas*>(c)->overrideSorting) return;
            break;
        case Kind::Cache:
            cache = static_cast<CanvasCache*>(c);
            break;
        }
    }

    ++m_elementsThisFrame;
    rt._toScreen = toScreen;
    rt._rect = r;
    rt._screenRect = screenRect;
    rt._frameStamp = m_hitFrame;

    const Affine2D toTarget = st.screenToTarget * toScreen;
    if (st.recording) {
        st.toCacheRoot = st.toCacheRoot * rt.LocalToParent(parentRect);
        if (mask) st.recording->RecordUncacheable();
        if (graphic && (!mask || mask->showMaskGraphic) && !ui::IsDegenerate(toTarget))
            st.recording->Record(*graphic, r, st.alpha, st.toCacheRoot);
    }
    if (graphic) {
        if (st.painter && (!mask || mask->showMaskGraphic) && !ui::IsDegenerate(toTarget)) {
            st.painter->SetTransform(toTarget);
            const Vec2 ppu{std::hypot(toTarget.a, toTarget.b), std::hypot(toTarget.c, toTarget.d)};
            graphic->Draw(GraphicDrawContext{*st.painter, r, st.alpha, ppu});
        }
        if (graphic->raycastTarget && st.blocksRaycasts && st.recordHits && !ui::IsDegenerate(toScreen)) {
            HitEntry h;
            h.graphic = graphic;
            h.canvas = st.layer;
            h.screenToLocal = toScreen.Inverse();
            h.rect = r;
            h.clip = st.clip;
            h.clipped = st.clipped;
            h.frame = m_hitFrame;
            m_hits.push_back(h);
        }
    }

    if (mask) {
        st.clip = st.clipped ? ui::Intersect(st.clip, screenRect) : screenRect;
        st.clipped = true;
        if (st.painter) {
            st.painter->SetTransform(toTarget);
            st.painter->PushClip(r);
        }
    }
    // A layout group (a grid, a row, a column) has just given each child its place and size: a child wholly
    // outside the clip is skipped here, before its own layout step and its parts are looked at (a page of a
    // thousand cells in a scroll view, or a strip of a thousand cards, then costs what its visible ones cost).
    auto walkChildren = [&](const WalkState& childState) {
        const bool groupPlaced = childState.clipped && !childState.whole && group;
        for (size_t i = 0; i < go->childCount(); ++i) {
            GameObject* child = go->GetChild(i);
            if (!child->activeSelf() || child->IsDestroyRequested()) continue;
            auto* crt = RectTransform::Of(child);
            if (!crt) continue;
            if (groupPlaced) {
                const Rect cr = RectTransform::ComputeRect(r, crt->anchorMin, crt->anchorMax, crt->pivot, crt->sizeDelta);
                const Rect cs = ui::Bounds(toScreen * crt->LocalToParent(r), cr);
                if (cs.width > 0.0f && cs.height > 0.0f && !cs.Overlaps(childState.clip)) continue;
            }
            Walk(*crt, r, toScreen, false, false, childState);
        }
    };
    if (cache && st.painter && !st.recording && !st.whole && !ui::IsDegenerate(toTarget))
        WalkCached(*cache, toTarget, st, walkChildren);
    else
        walkChildren(st);
    if (mask && st.painter) st.painter->PopClip();
}

template <typename WalkChildren>
void UiSystem::WalkCached(CanvasCache& cache, const Affine2D& rootToTarget, const WalkState& st, WalkChildren& walkChildren)
{
    // First the subtree is laid out and its hits recorded, nothing drawn, noting what it would draw.
    WalkState quiet = st;
    quiet.painter = nullptr;
    quiet.recording = &cache;
    quiet.toCacheRoot = Affine2D{};
    quiet.whole = true;
    cache.BeginRecord();
    walkChildren(quiet);
    WalkState drawing = st;
    drawing.recordHits = false;
    if (!cache.EndRecord()) {
        walkChildren(drawing);
        return;
    }
    Painter& painter = *st.painter;
    if (cache.m_picture.Stale(rootToTarget, cache.m_scratch != cache.m_composed, painter.backend())) {
        if (!cache.m_picture.Begin(painter, cache.RecordedBounds(rootToTarget))) {
            cache.m_composed.clear();
            cache.m_live = true;
            walkChildren(drawing);
            return;
        }
        // The picture's members are drawn whole through the frame's own mapping (the back end moves it by
        // the picture's origin), the clips above set aside.
        drawing.whole = true;
        if (!cache.m_picture.empty()) walkChildren(drawing);
        cache.m_picture.End(painter, rootToTarget);
        cache.m_composed = cache.m_scratch;
    }
    cache.m_live = false;
    Vec2 corners[4];
    painter.SetTransform(rootToTarget);
    if (cache.m_picture.Corners(Affine2D{}, corners)) cache.m_picture.Draw(painter, corners, Color::White());
}

UiSystem::Hit UiSystem::Raycast(Vec2 screenPoint) const
{
    // Only the record of the last rendered frame counts (a frame that drew no canvas leaves none).
    if (m_hitFrame != m_lastRenderFrame) return {};
    for (auto it = m_hits.rbegin(); it != m_hits.rend(); ++it) {
        if (it->frame != m_hitFrame) continue;
        Graphic* g = it->graphic.Get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || g->IsDestroyRequested()) continue;
        if (it->clipped && !ui::ContainsInclusive(it->clip, screenPoint)) continue;
        const Vec2 local = it->screenToLocal.Apply(screenPoint);
        if (!g->HitTest(local, it->rect)) continue;
        return {g, it->canvas.Get(), local};
    }
    return {};
}

std::vector<UiSystem::Hit> UiSystem::RaycastAll(Vec2 screenPoint) const
{
    std::vector<Hit> out;
    if (m_hitFrame != m_lastRenderFrame) return out;
    for (auto it = m_hits.rbegin(); it != m_hits.rend(); ++it) {
        if (it->frame != m_hitFrame) continue;
        Graphic* g = it->graphic.Get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || g->IsDestroyRequested()) continue;
        if (it->clipped && !ui::ContainsInclusive(it->clip, screenPoint)) continue;
        const Vec2 local = it->screenToLocal.Apply(screenPoint);
        if (g->HitTest(local, it->rect)) out.push_back({g, it->canvas.Get(), local});
    }
    return out;
}

FontPtr UiSystem::DefaultFont()
{
    if (m_defaultFont || m_defaultFontTried) return m_defaultFont;
    m_defaultFontTried = true;
    m_defaultFont = m_app->resources().Load<Font>(PACKAGED_FONT);
    if (!m_defaultFont && std::filesystem::exists(SYSTEM_FONT)) m_defaultFont = Font::LoadFile(SYSTEM_FONT);
    if (!m_defaultFont) Log::Error("No UI font: neither {0} nor {1} can be read", PACKAGED_FONT, SYSTEM_FONT);
    return m_defaultFont;
}

} // namespace engine

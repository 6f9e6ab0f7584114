#include "engine/launch/UiProbe.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/GestureBase.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ReadAloud.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

using nlohmann::json;

/// Elements below this alpha (the product of their canvas groups) are invisible to a player.
constexpr float MIN_VISIBLE_ALPHA = 0.01f;

// Rounded in double precision, so the file shows 77.69 rather than the float's 77.69000244140625.
double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

json RectJson(float x, float y, float w, float h) { return {{"x", Round2(x)}, {"y", Round2(y)}, {"w", Round2(w)}, {"h", Round2(h)}}; }

/// A rectangle in screen points (bottom-left origin, y up) as window points (top-left origin, y down).
json ScreenRectToWindow(const GameView& view, const Rect& r)
{
    const Vec2 a = view.ScreenToWindow({r.x, r.y});
    const Vec2 b = view.ScreenToWindow({r.xMax(), r.yMax()});
    return RectJson(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

std::string PathOf(const GameObject* object)
{
    std::vector<const std::string*> names;
    for (const GameObject* o = object; o; o = o->parent()) names.push_back(&o->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

std::string SceneNameOf(const GameObject* object) { return object->scene() ? object->scene()->name() : std::string(); }

/// The element's kind and whether a player can operate it now; "" when it is neither a control nor drawn.
struct Role {
    const char* kind = "";
    bool control = false;
    bool interactable = false;
};

Role RoleOf(const GameObject& o)
{
    if (const auto* s = o.GetComponent<Selectable>()) {
        Role r;
        r.control = true;
        r.interactable = s->isActiveAndEnabled() && s->IsInteractable();
        if (dynamic_cast<const Toggle*>(s)) r.kind = "toggle";
        else if (dynamic_cast<const Slider*>(s)) r.kind = "slider";
        else if (dynamic_cast<const InputField*>(s)) r.kind = "input";
        else if (dynamic_cast<const Button*>(s)) r.kind = "button";
        else r.kind = "selectable";
        return r;
    }
    if (const auto* sr = o.GetComponent<ScrollRect>()) {
        return {"scroll", true, sr->isActiveAndEnabled() && CanvasGroup::AllowsInteraction(&o) && CanvasGroup::AllowsRaycasts(&o)};
    }
    if (o.GetComponent<Graphic>()) return {"graphic", false, false};
    if (o.GetComponent<AccessibleLabel>()) return {"element", false, false};
    return {};
}

/// A tap at the screen point lands in `target`'s own line of the tree: the top-most raycast target there is
/// the element, one of its children (a button's image), or one of its ancestors (the button of a label).
bool UiTapReaches(const UiSystem& ui, Vec2 screenPoint, const GameObject* target)
{
    const UiSystem::Hit hit = ui.Raycast(screenPoint);
    if (!hit.graphic) return false;
    const GameObject* g = hit.graphic->gameObject();
    return g->IsChildOf(target) || target->IsChildOf(g);
}

struct UiWalk {
    const GameView& view;
    const UiSystem& ui;
    uint64_t frame;
    int canvasOrder;
    json& out;

    void Visit(const GameObject& o)
    {
        if (!o.activeInHierarchy()) return;
        const RectTransform* rt = o.GetComponent<RectTransform>();
        // Culled by a mask (or never laid out): neither it nor its children were drawn this frame.
        if (!rt || rt->frameStamp() != frame) return;
        if (CanvasGroup::AlphaFor(&o) < MIN_VISIBLE_ALPHA) return;
        const Role role = RoleOf(o);
        if (*role.kind) {
            const Rect& sr = rt->frameScreenRect();
            json e;
            e["name"] = o.name();
            e["path"] = PathOf(&o);
            e["scene"] = SceneNameOf(&o);
            e["rect"] = ScreenRectToWindow(view, sr);
            const Text* text = o.GetComponent<Text>();
            e["text"] = text ? text->text : std::string();
            // A text that does not show whole in its box (cut or clipped) says so.
            if (text && text->Truncated()) e["truncated"] = true;
            e["label"] = AccessibleLabel::Of(&o);
            e["kind"] = role.kind;
            e["interactable"] = role.interactable;
            // A panel slid out of view keeps its controls laid out, but no tap lands outside the window.
            const Vec2 c = sr.center();
            const bool inView = c.x >= 0.0f && c.y >= 0.0f && c.x <= static_cast<float>(view.width()) && c.y <= static_cast<float>(view.height());
            e["reachable"] = (!role.control || role.interactable) && inView && UiTapReaches(ui, c, &o);
            if (const Graphic* g = o.GetComponent<Graphic>()) {
                const Color c = g->drawColor();
                e["color"] = {Round3(c.r), Round3(c.g), Round3(c.b), Round3(c.a)};
            }
            if (const auto* t = o.GetComponent<Toggle>()) e["value"] = t->isOn();
            if (const auto* s = o.GetComponent<Slider>()) {
                e["value"] = s->value();
                e["min"] = s->minValue;
                e["max"] = s->maxValue;
            }
            if (const auto* f = o.GetComponent<InputField>()) e["value"] = f->text();
            e["canvas"] = canvasOrder;
            out.push_back(std::move(e));
        }
        for (size_t i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i));
    }
};

/// The camera that shows `o`: its gesture's own camera, else the top-most camera that draws its layer.
Camera* CameraFor(const GameObject& o)
{
    for (const GestureBase* g : o.GetComponents<GestureBase>())
        if (Camera* c = g->camera.Get(); c && c->isActiveAndEnabled()) return c;
    const std::vector<Camera*> cameras = Camera::AllCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if (((*it)->cullingMask >> (o.layer() & 31)) & 1u) return *it;
    return nullptr;
}

/// World-space corners of a collider's shape.
void ColliderCorners(const GameObject& o, const Collider2D& c, std::vector<Vec2>& corners)
{
    Vec2 half{0.0f, 0.0f};
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) half = box->size * 0.5f;
    else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) half = {circle->radius, circle->radius};
    for (const Vec2 sign : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const Vec2 local{c.offset.x + sign.x * half.x, c.offset.y + sign.y * half.y};
        corners.push_back(o.transform().TransformPoint({local.x, local.y, 0.0f}).xy());
    }
}

struct WorldWalk {
    const GameView& view;
    const UiSystem* ui;   // null: the run has no UI
    json& out;

    void Visit(const GameObject& o)
    {
        if (!o.activeInHierarchy()) return;
        json kinds = json::array();
        std::vector<Vec2> corners;
        for (const Collider2D* c : o.GetComponents<Collider2D>())
            if (c->enabled()) ColliderCorners(o, *c, corners);
        if (!corners.empty()) kinds.push_back("collider");
        bool gesture = false;
        for (const GestureBase* g : o.GetComponents<GestureBase>()) gesture = gesture || g->enabled();
        if (gesture) kinds.push_back("gesture");
        if (const auto* fs = o.GetComponent<FingerSelectable>(); fs && fs->enabled()) kinds.push_back("selectable");
        if (!kinds.empty() && !o.GetComponent<RectTransform>()) {
            if (Camera* cam = CameraFor(o)) {
                if (corners.empty()) corners.push_back(o.transform().position().xy());
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (const Vec2 w : corners) {
                    const Vec3 s = cam->WorldToScreenPoint({w.x, w.y, 0.0f});
                    const Vec2 p = view.ScreenToWindow(s.xy());
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x);
                    y1 = std::max(y1, p.y);
                }
                const Vec3 centerScreen = cam->WorldToScreenPoint(o.transform().position());
                const Vec2 center = view.ScreenToWindow(centerScreen.xy());
                json e;
                e["name"] = o.name();
                e["path"] = PathOf(&o);
                e["scene"] = SceneNameOf(&o);
                e["rect"] = RectJson(x0, y0, x1 - x0, y1 - y0);
                e["center"] = {{"x", Round2(center.x)}, {"y", Round2(center.y)}};
                e["kinds"] = std::move(kinds);
                e["label"] = AccessibleLabel::Of(&o);
                e["camera"] = cam->gameObject()->name();
                // A tap at its position finds it: no UI above, and its collider is the front-most there.
                bool reachable = false;
                if (!ui || !ui->IsPointerOverUI(centerScreen.xy()))
                    if (Collider2D* hit = Physics2D::HitFromScreen(centerScreen.xy()))
                        reachable = hit->gameObject() == &o || hit->gameObject()->IsChildOf(&o);
                e["reachable"] = reachable;
                out.push_back(std::move(e));
            }
        }
        for (size_t i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i));
    }
};

} // namespace

UiProbe::UiProbe(App& app, std::filesystem::path file, std::vector<Writer> writers)
    : m_app(app), m_file(std::move(file)), m_writers(std::move(writers))
{
    m_started = m_lastWrite = std::chrono::steady_clock::now();
    if (RenderSystem* render = RenderSystem::Current()) {
        m_subscription = render->onFramePresented.Subscribe([this] { OnFrame(); });
    } else {
        m_subscription = app.onPresent.Subscribe([this] { OnFrame(); });
    }
    // While frames run, a snapshot every SNAPSHOT_EVERY of them; when the game idles, one as soon as the quiet
    // file is due, so a driver still sees a newer file every MAX_QUIET_SECONDS.
    m_wakeSource = app.AddWakeSource([this] {
        if (m_framesSince > 0) return FrameDemand::Next();
        const double left = MAX_QUIET_SECONDS - std::chrono::duration<double>(std::chrono::steady_clock::now() - m_lastWrite).count();
        return FrameDemand::At(m_app.time().realtimeSinceStartup() + std::max(0.0, left));
    });
}

json UiProbe::Snapshot() const
{
    // Only what the run has: the probe makes no view or UI system of its own.
    static const GameView DEFAULT_VIEW;
    RenderSystem* render = RenderSystem::Current();
    const GameView* slotView = m_app.FindSlot<GameView>();
    const GameView& view = render ? render->view() : slotView ? *slotView : DEFAULT_VIEW;
    const UiSystem* uiSlot = m_app.FindSlot<UiSystem>();

    json doc;
    const Vec2 window = view.windowSize();
    doc["window"] = {{"w", Round2(window.x)}, {"h", Round2(window.y)}};
    const RectInt& vr = view.viewRect();
    doc["view"] = ScreenRectToWindow(view, Rect{0.0f, 0.0f, static_cast<float>(vr.width), static_cast<float>(vr.height)});

    json elements = json::array();
    std::vector<Canvas*> roots;
    if (uiSlot)
        for (Canvas* c : uiSlot->canvases())
            if (c->isRootCanvas() && c->isVisible()) roots.push_back(c);
    // Draw order: the order the render system sorts canvas layers in (sorting order, then age).
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->CanvasSortingOrder() != b->CanvasSortingOrder()) return a->CanvasSortingOrder() < b->CanvasSortingOrder();
        return a->sequence() < b->sequence();
    });
    for (Canvas* c : roots) {
        UiWalk walk{view, *uiSlot, uiSlot->layoutFrame(), c->CanvasSortingOrder(), elements};
        walk.Visit(*c->gameObject());
    }
    doc["ui"] = std::move(elements);

    json world = json::array();
    json scenes = json::array();
    WorldWalk worldWalk{view, uiSlot, world};
    for (GameObject* root : m_app.scenes().PersistentScene().GetRootGameObjects()) worldWalk.Visit(*root);
    for (Scene* scene : m_app.scenes().GetLoadedScenes()) {
        scenes.push_back(scene->name());
        for (GameObject* root : scene->GetRootGameObjects()) worldWalk.Visit(*root);
    }
    doc["world"] = std::move(world);
    doc["scenes"] = std::move(scenes);
    doc["focus"] = m_app.hasFocus();
    // The control the keyboard acts on, and whether it shows its focus ring (moved there by the keyboard).
    if (const EventSystem* events = EventSystem::Find())
        if (const GameObject* focused = events->currentSelectedGameObject())
            doc["keyboardFocus"] = {{"path", PathOf(focused)}, {"visible", events->focusVisible()}};
    // Whether the player has read aloud on (the playthroughs check that labels are what it would say).
    if (const ReadAloud* readAloud = m_app.FindSlot<ReadAloud>()) doc["readAloud"] = readAloud->enabled();
    for (const Writer& w : m_writers) w(doc);
    return doc;
}

void UiProbe::OnFrame()
{
    // A scene loaded or unloaded is a new screen: snapshot it at once rather than up to SNAPSHOT_EVERY
    // frames later (a short-lived screen such as the splash may be gone by then). O(loaded scenes).
    uint64_t scenes = 0;
    for (const Scene* scene : m_app.scenes().GetLoadedScenes()) scenes = scenes * 31 + static_cast<uint64_t>(scene->handle());
    const bool newScenes = scenes != m_sceneSignature;
    m_sceneSignature = scenes;
    const auto now = std::chrono::steady_clock::now();
    const bool quietDue = std::chrono::duration<double>(now - m_lastWrite).count() >= MAX_QUIET_SECONDS;
    if (++m_framesSince < SNAPSHOT_EVERY && !newScenes && !quietDue) return;
    m_framesSince = 0;
    json doc = Snapshot();
    std::string body = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    if (body == m_last && std::chrono::duration<double>(now - m_lastWrite).count() < MAX_QUIET_SECONDS) return;
    m_last = std::move(body);
    doc["frame"] = m_app.time().frameCount();
    doc["seconds"] = std::chrono::duration<double>(now - m_started).count();
    if (Write(doc.dump(1, ' ', false, json::error_handler_t::replace))) m_lastWrite = now;
}

bool UiProbe::WriteNow()
{
    json doc = Snapshot();
    m_last = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    const auto now = std::chrono::steady_clock::now();
    doc["frame"] = m_app.time().frameCount();
    doc["seconds"] = std::chrono::duration<double>(now - m_started).count();
    if (!Write(doc.dump(1, ' ', false, json::error_handler_t::replace))) return false;
    m_lastWrite = now;
    return true;
}

bool UiProbe::Write(const std::string& body)
{
    // Not durable: the file describes a running process, so surviving a power cut is worth nothing here
    // and an fsync several times a second would stall frames.
    std::string error;
    if (!TryWriteFileAtomic(m_file, body, AtomicWriteOptions{.durable = false, .createFolders = false}, error)) {
        if (!m_failedOnce) Log::Error("The probe file {0} could not be written: {1}", m_file.string(), error);
        m_failedOnce = true;
        return false;
    }
    ++m_writes;
    return true;
}

} // namespace engine

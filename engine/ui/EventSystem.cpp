#include "engine/ui/EventSystem.h"

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/render/GameView.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyModifiers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Sibling indices from the root down: comparing two of these orders objects as a depth-first walk would.
std::vector<int> TreePath(const GameObject* o)
{
    // An object's path is a prefix of its children's, so it sorts before them: {0, 1}, then {0, 1,
    // 0}, then {0, 2}.
    std::vector<int> path;
    for (; o; o = o->parent()) path.push_back(o->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

bool IsUnder(const GameObject* o, const GameObject* ancestor) { return o && ancestor && o->IsChildOf(ancestor); }

// The nearest scroll view whose content holds `o`, or null.
ScrollRect* EnclosingScroll(GameObject* o)
{
    for (GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (auto* scroll = p->GetComponent<ScrollRect>())
            if (const RectTransform* content = scroll->content.Get(); content && IsUnder(o, content->gameObject()))
                return scroll;
    return nullptr;
}

bool DrawnLastFrame(const RectTransform& rt)
{
    return rt.frameStamp() != 0 && rt.frameStamp() == UiSystem::Current().layoutFrame();
}

// Where the control is now: as drawn, or, for one the last frame did not lay out (clipped away, or just
// scrolled), as computed through its parents.
Rect PlaceOf(const RectTransform& rt) { return DrawnLastFrame(rt) ? rt.frameScreenRect() : rt.ComputeScreenRect(); }

struct Placed {
    Rect r;
    std::vector<int> path;
    size_t index;   // into the caller's list
};

// Reading order: rows from the top of the window, each from the left. One joins the row above when its
// middle lies within the height of that row's first one, so a switch beside its label's row and a slightly
// taller neighbour read as one line; the tree's order breaks ties (a control and a part inside it).
void SortReadingOrder(std::vector<Placed>& list)
{
    if (list.empty()) return;
    std::sort(list.begin(), list.end(), [](const Placed& a, const Placed& b) {
        // Screen rectangles have y up: the top of the window first.
        if (a.r.center().y != b.r.center().y) return a.r.center().y > b.r.center().y;
        return a.path < b.path;
    });
    std::vector<int> row(list.size(), 0);
    float rowBottom = list.front().r.y;
    for (size_t i = 1; i < list.size(); ++i) {
        const bool sameRow = list[i].r.center().y >= rowBottom;
        row[i] = row[i - 1] + (sameRow ? 0 : 1);
        if (!sameRow) rowBottom = list[i].r.y;
    }
    std::vector<size_t> order(list.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (row[a] != row[b]) return row[a] < row[b];
        if (list[a].r.x != list[b].r.x) return list[a].r.x < list[b].r.x;
        return list[a].path < list[b].path;
    });
    std::vector<Placed> sorted;
    sorted.reserve(list.size());
    for (size_t i : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}
} // namespace

EventSystem::EventSystem() : m_app(&App::Current())
{
    Input& input = Input::Get();
    input.AddRouter(this, ROUTER_PRIORITY);
    m_beginFrameSub = m_app->onBeginFrame.Subscribe(FrameStage::Ui, [this] { Update(); });
}

EventSystem::~EventSystem()
{
    if (Input* input = Input::Find()) input->RemoveRouter(this);
}

EventSystem& EventSystem::Current()
{
    UiSystem::Current();   // the UI system makes the event system (and Input) in the right order
    return App::Current().Slot<EventSystem>();
}

EventSystem* EventSystem::Find()
{
    App* app = App::TryCurrent();
    return app ? app->FindSlot<EventSystem>() : nullptr;
}

int EventSystem::DpiScaledThreshold(int threshold, float dpi)
{
    // A threshold of 10 at 320 dpi becomes 20; at 96 dpi the scaled 6 is below the given 10, which
    // stands.
    return std::max(threshold, static_cast<int>(dpi * static_cast<float>(threshold) / 160.0f));
}

// ---- focus ----

GameObject* EventSystem::currentSelectedGameObject() const
{
    GameObject* o = m_selected.Get();
    // A destroyed or hidden object stops counting as focused at once, though m_selected may still
    // hold it until the next Update.
    if (!o || o->IsDestroyRequested() || !o->activeInHierarchy()) return nullptr;
    return o;
}

void EventSystem::SetSelectedGameObject(GameObject* object, bool fromKeyboard)
{
    GameObject* old = m_selected.Get();
    if (old == object) {
        if (object) m_focusVisible = fromKeyboard || m_focusVisible;
        return;
    }
    m_selected = object;
    m_focusVisible = object && fromKeyboard;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have moved the focus on: only select what is still wanted.
    if (object && m_selected.Get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    if (fromKeyboard && object && m_selected.Get() == object) {
        // Tab may land on a control its scroll view clips: bring it into view, the innermost view first.
        if (const auto* rt = object->GetComponent<RectTransform>())
            for (ScrollRect* scroll = EnclosingScroll(object); scroll; scroll = EnclosingScroll(scroll->gameObject()))
                scroll->ScrollIntoView(*rt);
        onKeyboardFocus.Raise(object);
    }
}

// ---- pointer ----

GameObject* EventSystem::ObjectUnder(Vec2 screenPoint, Graphic** graphic) const
{
    const UiSystem::Hit hit = UiSystem::Current().Raycast(screenPoint);
    if (graphic) *graphic = hit.graphic;
    return hit.graphic ? hit.graphic->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) const { return ObjectUnder(screenPoint) != nullptr; }

bool EventSystem::wheelUsedThisFrame() const { return m_wheelFrame != 0 && m_wheelFrame == m_app->time().frameCount(); }

bool EventSystem::RoutePointer(const PointerEvent& e)
{
    switch (e.phase) {
    case PointerPhase::Down: return OnDown(e);
    // Hovering moves are handled but return false; only moves of a tracked press return true.
    case PointerPhase::Move: OnMove(e); return m_presses.count(e.pointerId) != 0;
    case PointerPhase::Up: OnUp(e, false); return true;
    case PointerPhase::Cancel: OnUp(e, true); return true;
    }
    return false;
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter)
{
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    // Objects from the old element up to the common ancestor are left; from the new one up, entered.
    GameObject* common = nullptr;
    // Climbs from the new element to the first object that also holds the old one. From panel/A to
    // panel/B that is the panel, so A is left, B is entered and the panel hears nothing. Without
    // an old element the whole chain up to the root is entered.
    for (GameObject* o = newEnter; o && !common; o = o->parent())
        if (IsUnder(old, o)) common = o;
    for (GameObject* o = old; o && o != common; o = o->parent())
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    data.pointerEnter = newEnter;
    for (GameObject* o = newEnter; o && o != common; o = o->parent())
        Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

bool EventSystem::OnDown(const PointerEvent& e)
{
    Graphic* graphic = nullptr;
    GameObject* over = ObjectUnder(e.position, &graphic);
    // A press anywhere takes the focus from what does not take this press (a text field ends its edit
    // when the player taps elsewhere, in the UI or in the world).
    GameObject* selectHandler = over ? GetEventHandler<ISelectHandler>(over) : nullptr;
    if (currentSelectedGameObject() && selectHandler != currentSelectedGameObject()) SetSelectedGameObject(nullptr);
    // No entry is made for a press outside the UI, so later moves of that pointer are not treated
    // as a drag.
    if (!over) return false;

    PointerEventData& d = m_presses[e.pointerId];
    d = PointerEventData{};
    d.pointerId = e.pointerId;
    d.position = d.pressPosition = e.position;
    d.button = e.button;
    d.clickCount = e.clickCount;
    d.pressTime = e.time;
    d.eligibleForClick = true;
    d.rawPointerPress = over;
    d.pressGraphic = graphic;
    if (e.isMouse()) d.pointerEnter = m_hover.pointerEnter;   // the mouse was already hovering there
    HandleEnterExit(d, over);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An element that takes clicks but no presses still becomes the pressed one, otherwise OnUp
    // would find nothing to click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    d.pointerPress = pressed;
    GameObject* drag = GetEventHandler<IDragHandler>(over);
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    onPointerPressedUI.Raise(e.pointerId, e.position);
    return true;
}

void EventSystem::OnMove(const PointerEvent& e)
{
    auto it = m_presses.find(e.pointerId);
    if (it == m_presses.end()) {
        if (!e.isMouse()) return;
        m_hover.pointerId = 0;
        m_hover.position = e.position;
        m_hover.delta = e.delta;
        HandleEnterExit(m_hover, ObjectUnder(e.position));
        return;
    }
    PointerEventData& d = it->second;
    d.position = e.position;
    d.delta = e.delta;
    HandleEnterExit(d, ObjectUnder(e.position));

    GameObject* drag = d.pointerDrag.Get();
    // Distance is measured from the press, not from the last move: with a threshold of 10, moving
    // by (6, 8) is exactly 10 and starts the drag.
    if (drag && !d.dragging &&
        Vec2::Distance(d.pressPosition, d.position) >= static_cast<float>(std::max(0, pixelDragThreshold))) {
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // The drag takes over: the pressed element is released now and will not be clicked.
        GameObject* pressed = d.pointerPress.Get();
        // An object that is both pressed and dragged keeps its press and hears OnPointerUp only at
        // the release.
        if (pressed && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    // The move that begins the drag also delivers the first OnDrag. The target is looked up again
    // because OnBeginDrag may have destroyed or changed it.
    if (d.dragging)
        if (GameObject* dragNow = d.pointerDrag.Get()) Execute<IDragHandler>(dragNow, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::OnUp(const PointerEvent& e, bool cancel)
{
    auto it = m_presses.find(e.pointerId);
    if (it == m_presses.end()) return;
    PointerEventData d = it->second;   // a handler may start a new press of this pointer: work on a copy
    m_presses.erase(it);
    d.position = e.position;
    d.delta = e.delta;
    GameObject* over = cancel ? nullptr : ObjectUnder(e.position);

    if (GameObject* pressed = d.pointerPress.Get()) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* clickHandler = over ? GetEventHandler<IPointerClickHandler>(over) : nullptr;
        if (!cancel && d.eligibleForClick && clickHandler == pressed && d.pointerPress.Get()) {
            const ObjRef<GameObject> clicked(pressed);
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
            if (clicked) onActivated.Raise(clicked.Get());
        }
    }
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.Get()) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });

    if (e.isMouse() && !cancel) {
        // The mouse keeps hovering where it was released.
        m_hover.pointerEnter = d.pointerEnter;
        HandleEnterExit(m_hover, over);
    } else {
        HandleEnterExit(d, nullptr);
        if (e.isMouse()) m_hover.pointerEnter.Reset();
    }
}

// ---- keyboard and wheel ----

void EventSystem::AddSelectable(Selectable* s)
{
    if (std::find(m_selectables.begin(), m_selectables.end(), s) == m_selectables.end()) m_selectables.push_back(s);
}

void EventSystem::RemoveSelectable(Selectable* s)
{
    m_selectables.erase(std::remove(m_selectables.begin(), m_selectables.end(), s), m_selectables.end());
}

bool EventSystem::IsReachable(const Selectable& s) const
{
    if (!s.navigable || !s.IsInteractable()) return false;
    const auto* rt = s.GetComponent<RectTransform>();
    if (!rt) return false;
    const GameView* view = App::Current().FindSlot<GameView>();
    // On screen: a panel slid out of view keeps its controls laid out, but the player cannot see them.
    const auto onScreen = [view](Vec2 p) {
        return !view || (p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(view->width()) &&
                         p.y <= static_cast<float>(view->height()));
    };
    const bool drawn = DrawnLastFrame(*rt);
    if (drawn) {
        // What a tap at its centre would hit must be the control itself or something inside it.
        const Vec2 centre = rt->frameScreenRect().center();
        if (onScreen(centre)) {
            GameObject* hit = ObjectUnder(centre);
            if (hit && hit->IsChildOf(s.gameObject())) return true;
        }
    }
    // Clipped by its scroll view: reachable when the view can scroll it in and a tap on the view, where it
    // would come in, reaches the view (no popup or shield over it). One drawn inside the view that a tap
    // does not reach is covered, not clipped.
    ScrollRect* scroll = EnclosingScroll(s.gameObject());
    const RectTransform* viewport = scroll ? scroll->viewRect() : nullptr;
    if (!viewport || !DrawnLastFrame(*viewport)) return false;
    const Rect place = PlaceOf(*rt);
    const Rect shown = viewport->frameScreenRect();
    if (place.width <= 0.0f || place.height <= 0.0f || shown.width < 2.0f || shown.height < 2.0f) return false;
    const Vec2 centre = place.center();
    if (drawn && shown.Contains(centre)) return false;
    // Along an axis the view does not scroll, the control must already lie within it.
    const bool inX = centre.x >= shown.x && centre.x < shown.xMax();
    const bool inY = centre.y >= shown.y && centre.y < shown.yMax();
    if ((!scroll->horizontal && !inX) || (!scroll->vertical && !inY)) return false;
    const Vec2 entry{std::clamp(centre.x, shown.x + 1.0f, shown.xMax() - 1.0f), std::clamp(centre.y, shown.y + 1.0f, shown.yMax() - 1.0f)};
    if (!onScreen(entry)) return false;
    GameObject* hit = ObjectUnder(entry);
    return hit && hit->IsChildOf(scroll->gameObject());
}

Selectable* EventSystem::FindNavigationTarget(int direction) const
{
    // Reading order over what the player can reach (a popup's backdrop leaves only its own controls). A
    // scroll view's controls, clipped ones included, read as one block where its viewport stands, in reading
    // order within the content: Tab goes through the whole content before what follows the view.
    struct Group {
        ScrollRect* scroll;   // null: a control on its own
        std::vector<Placed> members;
    };
    std::vector<Selectable*> reachable;
    std::vector<Group> groups;
    std::vector<Placed> blocks;
    for (Selectable* s : m_selectables) {
        if (!IsReachable(*s)) continue;
        const size_t index = reachable.size();
        reachable.push_back(s);
        Placed placed{PlaceOf(*s->GetComponent<RectTransform>()), TreePath(s->gameObject()), index};
        ScrollRect* scroll = EnclosingScroll(s->gameObject());
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return scroll && g.scroll == scroll; });
        if (group == groups.end()) {
            const RectTransform* viewport = scroll ? scroll->viewRect() : nullptr;
            blocks.push_back({viewport ? viewport->frameScreenRect() : placed.r,
                              scroll ? TreePath(scroll->gameObject()) : placed.path, groups.size()});
            groups.push_back({scroll, {}});
            group = groups.end() - 1;
        }
        group->members.push_back(std::move(placed));
    }
    if (reachable.empty()) return nullptr;
    SortReadingOrder(blocks);
    std::vector<Selectable*> list;
    list.reserve(reachable.size());
    for (const Placed& block : blocks) {
        std::vector<Placed>& members = groups[block.index].members;
        SortReadingOrder(members);
        for (const Placed& m : members) list.push_back(reachable[m.index]);
    }
    const GameObject* current = currentSelectedGameObject();
    int index = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->gameObject() == current) index = static_cast<int>(i);
    const int n = static_cast<int>(list.size());
    if (index < 0) return direction >= 0 ? list.front() : list.back();
    return list[static_cast<size_t>(((index + direction) % n + n) % n)];
}

void EventSystem::Navigate(int direction)
{
    if (Selectable* next = FindNavigationTarget(direction)) SetSelectedGameObject(next->gameObject(), true);
}

void EventSystem::Submit()
{
    GameObject* selected = currentSelectedGameObject();
    if (!selected) return;
    auto* s = selected->GetComponent<Selectable>();
    if (s && !IsReachable(*s)) return;   // covered by a shield or a popup: the keyboard cannot press it either
    const ObjRef<GameObject> submitted(selected);
    if (Execute<ISubmitHandler>(selected, [](ISubmitHandler& h) { h.OnSubmit(); }) && submitted)
        onActivated.Raise(submitted.Get());
}

void EventSystem::Update()
{
    Input& input = Input::Get();
    // The flag is cleared before the focused object's step and tested after it, so setting it in
    // between holds back navigation for this frame.
    m_keysConsumed = false;
    if (GameObject* selected = currentSelectedGameObject())
        Execute<IUpdateSelectedHandler>(selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
    else if (m_selected.Get())
        m_selected.Reset();   // gone or hidden: nothing is focused

    if (sendNavigationEvents && !m_keysConsumed) {
        for (const KeyPress& k : input.keyPresses()) {
            const uint16_t mods = ui::EffectiveModifiers(k, input);
            const bool shift = (mods & KMOD_SHIFT) != 0;
            switch (k.key) {
            case Key::Tab:
                // Ctrl+Tab belongs to the screen (switching its tabs), not to focus traversal.
                if ((mods & KMOD_CTRL) == 0) Navigate(shift ? -1 : 1);
                break;
            case Key::Return:
            case Key::KeypadEnter:
            case Key::Space:
                // Auto-repeat is ignored, so a held key submits once, while Tab and the arrows do
                // repeat.
                if (!k.repeat) Submit();
                break;
            case Key::Left:
            case Key::Right:
            case Key::Up:
            case Key::Down: {
                // Read afresh for each key, since a Tab earlier in the same frame may have moved
                // the focus.
                GameObject* selected = currentSelectedGameObject();
                if (!selected) break;
                const MoveDirection dir = k.key == Key::Left ? MoveDirection::Left
                                          : k.key == Key::Right ? MoveDirection::Right
                                          : k.key == Key::Up ? MoveDirection::Up
                                                             : MoveDirection::Down;
                Execute<IMoveHandler>(selected, [dir](IMoveHandler& h) { h.OnMove(dir); });
                break;
            }
            default: break;
            }
        }
    }

    const Vec2 wheel = input.mouseScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) {
        const Vec2 at = input.pointerPosition();
        if (GameObject* over = ObjectUnder(at)) {
            // Marked even when no handler scrolls: being over any element is enough for
            // wheelUsedThisFrame.
            m_wheelFrame = m_app->time().frameCount();
            PointerEventData d;
            d.pointerId = 0;
            d.position = at;
            d.scrollDelta = wheel;
            d.pointerEnter = over;
            ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(d); });
        }
    }
}

} // namespace engine

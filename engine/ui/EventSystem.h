#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/EventHandlers.h"

#include <map>
#include <vector>

namespace engine {

class App;
class Selectable;

/// The UI's input: one per App (App::Slot<EventSystem>(), made with the UI system). It is the UI router of
/// Input, so it sees every pointer event before the world does.
///
/// Pointers: a press is raycast against the canvases as last drawn (UiSystem::Raycast, top-most canvas and
/// element first). Over a raycast target the UI takes the press, and the rest of it, whether or not any
/// component handles it: a full-screen transparent image blocks every tap beneath it. Elsewhere the press
/// goes on to the world's colliders. The sequence of events one press produces is in EventHandlers.h.
/// A press starts a drag once it has moved pixelDragThreshold screen points (the same as view pixels).
///
/// Keyboard, processed once a frame at frame stage 3.3 (Ui, App.h: after Input): the focused object
/// (currentSelectedGameObject) gets OnUpdateSelected (a text field reads its keys there); then, unless the
/// focused object took the keys this frame (ConsumeKeys), Tab / Shift+Tab move the focus to the next /
/// previous interactable control that the player can reach (one not covered by a shield or a higher
/// canvas), in reading order: rows from the top, each from the left (Ctrl+Tab is left to the screens, which switch tabs with it). A scroll
/// view's controls read as one block where its viewport stands, in reading order within the content, and
/// include those its viewport clips: focusing one by keyboard scrolls it wholly into view. Return, keypad
/// Enter and Space submit the focused control; the arrow keys send OnMove. Focus shown by the keyboard is drawn with the control's selected look; focus from a tap is not.
///
/// Wheel: over a UI element the wheel goes to the nearest scroll handler above it (a scroll view) and goes
/// no further: wheelUsedThisFrame() is then true and the gestures ignore the wheel.
///
/// Main thread only.
class EventSystem final : public IPointerRouter {
public:
    /// The usual threshold on a 160 dpi screen; screens raise it for dense displays (DpiScaledThreshold).
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;
    /// Priority of this router among Input's routers.
    static constexpr int ROUTER_PRIORITY = 100;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The running App's event system (made with the UI system on first use). Asserts when no App runs.
    static EventSystem& Current();
    /// The running App's event system if one has been made.
    static EventSystem* Find();

    /// Screen points a press must move before it counts as a drag. At least 0.
    int pixelDragThreshold = DEFAULT_DRAG_THRESHOLD;
    /// Tab, Return/Space and the arrow keys act on the focused control.
    bool sendNavigationEvents = true;
    /// The threshold for a screen of `dpi` dots per inch: max(threshold, int(dpi * threshold / 160)).
    static int DpiScaledThreshold(int threshold, float dpi);

    // ---- focus ----
    /// The focused object (null when none, or when it has been destroyed or deactivated).
    GameObject* currentSelectedGameObject() const;
    /// Moves the focus: OnDeselect to the old object, OnSelect to the new one. Null clears it.
    /// `fromKeyboard` makes the focus visible (the selected look).
    void SetSelectedGameObject(GameObject* object, bool fromKeyboard = false);
    /// True when the focus was last moved by the keyboard.
    bool focusVisible() const { return m_focusVisible; }
    /// The focused object says it used this frame's keys (a text field): no navigation this frame.
    void ConsumeKeys() { m_keysConsumed = true; }

    // ---- pointer state ----
    /// True while the UI holds this pointer (it was pressed over a UI element).
    bool IsPointerHeld(int pointerId) const { return m_presses.count(pointerId) != 0; }
    /// True when a raycast target lies under the screen point (as last drawn).
    bool IsPointerOverUI(Vec2 screenPoint) const;
    /// The UI took the mouse wheel this frame.
    bool wheelUsedThisFrame() const;
    /// Raised for every press the UI takes, after its handlers ran (pointer id, screen position).
    Signal<int, Vec2> onPointerPressedUI;
    /// Raised when the player operates a control, after its handlers ran: a tap's click, or Return/Space on
    /// the focused control. With the object that took it, so its state reads as the player left it (a
    /// switch says "on" after the tap that turned it on).
    Signal<GameObject*> onActivated;
    /// Raised when the keyboard moves the focus to another object (Tab), after its select handlers ran.
    Signal<GameObject*> onKeyboardFocus;

    // ---- the controls Tab can reach (Selectable registers itself while enabled) ----
    void AddSelectable(Selectable* s);
    void RemoveSelectable(Selectable* s);
    /// The next (+1) or previous (-1) reachable control after the focused one, in reading order; null when
    /// none can be reached.
    Selectable* FindNavigationTarget(int direction) const;
    /// True when the control is interactable, was drawn last frame and a tap at its centre would reach it;
    /// or, for one its scroll view clips (along an axis the view scrolls), when a tap on the view where it
    /// would scroll in reaches the view.
    bool IsReachable(const Selectable& s) const;

    // ---- delivering events (also for controls that forward them) ----
    /// The nearest object from `object` up that has an active, enabled component implementing T.
    template <class T> static GameObject* GetEventHandler(GameObject* object)
    {
        for (GameObject* o = object; o; o = o->parent())
            if (HasHandler<T>(o)) return o;
        return nullptr;
    }
    /// Calls `f(handler)` on every active, enabled component of `object` implementing T. False if none.
    template <class T, class F> static bool Execute(GameObject* object, F&& f)
    {
        if (!object) return false;
        bool any = false;
        const ObjRef<GameObject> guard(object);
        const size_t n = object->componentCount();
        std::vector<ObjRef<Component>> targets;
        targets.reserve(n);
        for (size_t i = 0; i < n; ++i) targets.emplace_back(object->GetComponentAt(i));
        for (auto& ref : targets) {
            Component* c = ref.Get();
            if (!c || !guard || !c->isActiveAndEnabled()) continue;
            if (T* t = dynamic_cast<T*>(c)) {
                any = true;
                f(*t);
            }
        }
        return any;
    }
    /// Execute on GetEventHandler<T>(object); returns the object that handled it, or null.
    template <class T, class F> static GameObject* ExecuteHierarchy(GameObject* object, F&& f)
    {
        GameObject* handler = GetEventHandler<T>(object);
        if (handler) Execute<T>(handler, f);
        return handler;
    }

    // ---- Input's router seam, and the frame step ----
    bool RoutePointer(const PointerEvent& event) override;
    /// Keyboard navigation and the wheel (the begin-frame hook, stage 3.3).
    void Update();

private:
    template <class T> static bool HasHandler(const GameObject* o)
    {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (dynamic_cast<T*>(c) && c->isActiveAndEnabled()) return true;
        }
        return false;
    }
    bool OnDown(const PointerEvent& e);
    void OnMove(const PointerEvent& e);
    void OnUp(const PointerEvent& e, bool cancel);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    GameObject* ObjectUnder(Vec2 screenPoint, Graphic** graphic = nullptr) const;
    void Navigate(int direction);
    void Submit();

    App* m_app;
    Connection m_beginFrameSub;
    std::map<int, PointerEventData> m_presses;   ///< by pointer id, while the UI holds the pointer
    PointerEventData m_hover;                    ///< the mouse while no button is held
    ObjRef<GameObject> m_selected;
    bool m_focusVisible = false;
    bool m_keysConsumed = false;
    uint64_t m_wheelFrame = 0;
    std::vector<Selectable*> m_selectables;
};

} // namespace engine

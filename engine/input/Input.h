#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/input/InputCapture.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"

#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

class App;
class GameObject;

/// A pointer's state in one frame, as touch-style code reads it.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int pointerId = 0;            ///< as PointerEvent::pointerId (0: the mouse)
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;                ///< screen points
    Vec2 delta;                   ///< movement this frame, screen points
    Vec2 pressPosition;
    double pressTime = 0.0;       ///< real time of the press
    bool primary = false;
    bool isMouse() const { return pointerId == 0; }
};

/// A key press as text fields read it: every down in order, repeats included.
struct KeyPress {
    Key key = Key::None;
    bool repeat = false;
    uint16_t modifiers = 0;       ///< SDL_Keymod bits
    /// Bytes of the frame's inputString() typed before this key went down: a field that reads both puts
    /// the text and the keys back in the order they came ("ab" then Return submits "ab").
    size_t textBefore = 0;
};

/// The keyboard, mouse and touch input of one App (App::Slot<Input>(); made on first use and hooked to
/// the begin-frame phase at stage 3.2, App.h). Every query answers for the current frame.
///
/// Each frame, Input takes the events that arrived since the last (SDL's queue when pollSystemEvents is
/// on, plus injected ones, in order) and routes pointer events: first to the input captures (platform
/// views, top first), then to the UI routers (priority order), then to the world (the front-most
/// collider under the primary pointer, through Physics2D::HitFromScreen; IPointerHandler messages). After
/// the events it sends OnPointerDrag to the world object the primary pointer holds.
///
/// Coordinates: events arrive in window points and are mapped through the App's GameView; queries answer
/// in screen points. A press on the letterbox bars is ignored. Main thread only.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The running App's input (made and hooked on first use). Asserts when no App runs.
    static Input& Get();
    /// The running App's input if one has been made, else null (no App, or never used).
    static Input* Find();

    /// When set (the launcher does), each frame first drains SDL's event queue. Window and quit events are
    /// passed to onSystemEvent.
    bool pollSystemEvents = false;
    /// Every event taken from SDL's queue or injected, before Input handles it (window size, focus, quit).
    Signal<const SDL_Event&> onSystemEvent;

    // ---- feeding events (window points) ----
    /// Queues an SDL event for the next ProcessFrame.
    void HandleEvent(const SDL_Event& event);
    void InjectMouseButton(Vec2 windowPoint, bool down, int button = 1, int clicks = 1);
    void InjectMouseMove(Vec2 windowPoint);
    /// A finger (any id the caller likes; fingers get pointer ids 1, 2, ... while down).
    void InjectFinger(int64_t fingerId, Vec2 windowPoint, PointerPhase phase);
    void InjectKey(Key key, bool down, bool repeat = false);
    /// Typed text (UTF-8), as SDL_TEXTINPUT events of at most 31 bytes each.
    void InjectText(std::string_view text);
    void InjectWheel(Vec2 delta);

    /// The frame's input phase: called from App's begin-frame hook.
    void ProcessFrame();

    // ---- keys ----
    /// Went down this frame (Key::Back: Escape or Android back). False for keys a capture holds.
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    /// Held now.
    bool GetKey(Key key) const;
    bool anyKeyDown() const { return !m_keysDown.empty(); }
    /// Downs of this frame in order, repeats included (text fields: backspace held down).
    const std::vector<KeyPress>& keyPresses() const { return m_keyPresses; }
    /// Text typed this frame (UTF-8).
    const std::string& inputString() const { return m_inputString; }
    /// Text being composed by an input method, not yet committed.
    const std::string& compositionString() const { return m_composition; }

    // ---- files ----
    /// Paths of files dropped on the window since the last call, oldest first; the list is emptied. They wait
    /// here until a screen that opens files takes them.
    std::vector<std::string> TakeDroppedFiles() { return std::exchange(m_droppedFiles, {}); }

    // ---- pointer ----
    /// The primary pointer's last known position, screen points.
    Vec2 pointerPosition() const { return m_pointerPosition; }
    /// The primary pointer went down / is down / went up this frame.
    bool GetPointerDown() const { return m_primaryDown; }
    bool GetPointer() const { return m_primaryId >= 0; }
    bool GetPointerUp() const { return m_primaryUp; }
    /// Mouse buttons by SDL number (1 left, 2 middle, 3 right).
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// Wheel movement this frame (y > 0: away from the user).
    Vec2 mouseScrollDelta() const { return m_wheel; }
    /// Every pointer this frame: those down, and those released or cancelled this frame.
    const std::vector<Touch>& touches() const { return m_touches; }
    /// Fingers (not the mouse) down now.
    int touchCount() const;
    /// The world object the primary pointer pressed and still holds (null if none or gone).
    GameObject* pressedObject() const;

    // ---- routing seams ----
    /// The UI event system's hook: gets pointer events before the world (see IPointerRouter).
    void AddRouter(IPointerRouter* router, int priority = 0);
    void RemoveRouter(IPointerRouter* router);
    /// A platform view takes input before the game (see IInputCapture). Pushing cancels the presses the
    /// game holds. RemoveCapture may remove from anywhere in the stack.
    void PushCapture(IInputCapture* capture);
    void RemoveCapture(IInputCapture* capture);
    bool captured() const { return !m_captures.empty(); }
    /// Releases every pointer: owners hear Cancel (routers, captures) or OnPointerUp (world). For a lost
    /// focus, when the release may never arrive.
    void CancelAllPointers();

    // ---- text input ----
    /// Starts the platform's text input (on-screen keyboard, input method) for a field at `screenArea`.
    void StartTextInput(const Rect& screenArea);
    void StopTextInput();
    bool textInputActive() const { return m_textInput; }

private:
    enum class Owner { None, Capture, Router, World };
    struct Pointer {
        int id = 0;
        Vec2 position;
        Vec2 pressPosition;
        double pressTime = 0.0;
        int button = 1;
        int clickCount = 1;
        bool primary = false;
        bool pressedThisFrame = false;
        Owner owner = Owner::None;
        IInputCapture* capture = nullptr;
        IPointerRouter* router = nullptr;
        ObjRef<GameObject> target;
    };
    struct RouterEntry {
        IPointerRouter* router;
        int priority;
        uint64_t order;
    };

    void Apply(const SDL_Event& e);
    void PointerDown(int id, Vec2 windowPoint, int button, int clicks);
    void PointerMove(int id, Vec2 windowPoint);
    void PointerUp(int id, Vec2 windowPoint, bool cancel);
    void Hover(Vec2 windowPoint);
    PointerEvent MakeEvent(const Pointer& p, PointerPhase phase, Vec2 delta) const;
    void Deliver(const Pointer& p, const PointerEvent& e);
    void SendToWorld(GameObject* target, const PointerEvent& e);
    Touch& TouchFor(const Pointer& p);
    int FingerPointerId(int64_t fingerId, bool assign);
    bool KeysHeld() const;
    IInputCapture* BackHolder() const;
    bool HasCapture(const IInputCapture* c) const;
    bool HasRouter(const IPointerRouter* r) const;
    double Now() const;

    App& m_app;
    Connection m_frameToken;
    Connection m_wakeSource;
    std::vector<SDL_Event> m_queue;

    std::unordered_set<int32_t> m_keysHeld;
    std::vector<int32_t> m_keysDown;
    std::vector<int32_t> m_keysUp;
    std::vector<KeyPress> m_keyPresses;
    std::vector<std::string> m_droppedFiles;
    bool m_backDown = false;
    bool m_backUp = false;
    std::string m_inputString;
    std::string m_composition;
    Vec2 m_wheel;

    uint32_t m_mouseHeld = 0;
    uint32_t m_mouseDown = 0;
    uint32_t m_mouseUp = 0;
    std::map<int, Pointer> m_pointers;
    std::map<int64_t, int> m_fingerIds;   // SDL finger id -> pointer id
    std::vector<Touch> m_touches;
    int m_primaryId = -1;
    bool m_primaryDown = false;
    bool m_primaryUp = false;
    Vec2 m_pointerPosition;

    std::vector<RouterEntry> m_routers;
    uint64_t m_routerOrder = 0;
    std::vector<IInputCapture*> m_captures;   // bottom first
    bool m_textInput = false;
};

} // namespace engine

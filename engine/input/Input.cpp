/*
 * Turns SDL events into per-frame key, mouse, touch and pointer state and gives a press to one
 * owner. Polled and injected events share one queue; ProcessFrame clears the last frame's edges,
 * passes the queue through Apply in order and then sends the drag message for a held world object.
 * A press is offered to the captures, then to the routers, and if it is the primary one to the
 * collider under it; whoever takes it gets the rest of that press through Deliver. Handlers may
 * change captures, routers and pointers during a call, so the code works on copies and looks
 * entries up again afterwards.
 */
#include "engine/input/Input.h"

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/render/GameView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
bool IsTouchMouse(Uint32 which) { return which == SDL_TOUCH_MOUSEID; }
} // namespace

Input::Input() : m_app(App::Current())
{
    m_frameToken = m_app.onBeginFrame.Subscribe(FrameStage::Input, [this] { ProcessFrame(); });
    // Events from the platform wake the loop by themselves; what it cannot see is an injected event waiting
    // for the next frame, and anything held down (a press held still may still grow into a long press or
    // a drag, and what is held is often drawn pressed).
    m_wakeSource = m_app.AddWakeSource([this] {
        // Besides held input, this frame's edges count as busy, so that one more frame runs and
        // clears them.
        const bool busy = !m_queue.empty() || !m_pointers.empty() || m_mouseHeld != 0 || !m_keysHeld.empty() ||
                          m_backDown || !m_keysDown.empty() || !m_keysUp.empty() || m_mouseDown != 0 || m_mouseUp != 0;
        return busy ? FrameDemand::Next() : FrameDemand::None();
    });
}

Input::~Input()
{
    if (m_textInput) StopTextInput();
}

Input& Input::Get() { return App::Current().Slot<Input>(); }

Input* Input::Find()
{
    App* app = App::TryCurrent();
    return app ? app->FindSlot<Input>() : nullptr;
}

double Input::Now() const { return m_app.time().realtimeSinceStartup(); }

// ---- feeding ----------------------------------------------------------------------------------------------

void Input::HandleEvent(const SDL_Event& event) { m_queue.push_back(event); }

void Input::InjectMouseButton(Vec2 p, bool down, int button, int clicks)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // Must differ from SDL_TOUCH_MOUSEID, since Apply drops mouse events that carry that id.
    e.button.which = 0;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = Round(p.x);
    e.button.y = Round(p.y);
    m_queue.push_back(e);
}

void Input::InjectMouseMove(Vec2 p)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = Round(p.x);
    e.motion.y = Round(p.y);
    m_queue.push_back(e);
}

void Input::InjectFinger(int64_t fingerId, Vec2 p, PointerPhase phase)
{
    SDL_Event e{};
    // A phase other than Down and Move, Cancel included, is sent as the finger going up.
    e.type = phase == PointerPhase::Down ? SDL_FINGERDOWN : phase == PointerPhase::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    const Vec2 window = m_app.Slot<GameView>().windowSize();
    // SDL reports finger positions as fractions of the window, and Apply multiplies them back: x
    // 200 in a window 800 wide travels as 0.25.
    e.tfinger.x = p.x / window.x;
    e.tfinger.y = p.y / window.y;
    e.tfinger.pressure = phase == PointerPhase::Up ? 0.0f : 1.0f;
    m_queue.push_back(e);
}

void Input::InjectKey(Key key, bool down, bool repeat)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    // Key::Back stands for two real keys (see GetKey), so one of them has to be picked for the
    // event.
    e.key.keysym.sym = keys::ToSdl(key == Key::Back ? Key::AndroidBack : key);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    m_queue.push_back(e);
}

void Input::InjectText(std::string_view text)
{
    // One byte is kept for the terminating zero written below.
    constexpr size_t MAX = sizeof(SDL_TextInputEvent::text) - 1;
    size_t i = 0;
    while (i < text.size()) {
        // Cut at a UTF-8 boundary: never inside a multi-byte character.
        size_t n = std::min(MAX, text.size() - i);
        while (n > 0 && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) --n;
        // Nothing but continuation bytes, so not valid UTF-8: cut anywhere, because with n at 0
        // the loop would not advance.
        if (n == 0) n = std::min(MAX, text.size() - i);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text.data() + i, n);
        e.text.text[n] = '\0';
        m_queue.push_back(e);
        i += n;
    }
}

void Input::InjectWheel(Vec2 delta)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = 0;
    e.wheel.x = Round(delta.x);
    e.wheel.y = Round(delta.y);
    // Apply reads the precise values, so half a notch still counts although the whole-number
    // fields round it.
    e.wheel.preciseX = delta.x;
    e.wheel.preciseY = delta.y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    m_queue.push_back(e);
}

// ---- the frame ----------------------------------------------------------------------------------------------

void Input::ProcessFrame()
{
    // What is cleared here lasts from one call to the next; the held keys, held buttons and
    // pointers carry over.
    m_keysDown.clear();
    m_keysUp.clear();
    m_keyPresses.clear();
    m_backDown = m_backUp = false;
    m_inputString.clear();
    m_wheel = {};
    m_mouseDown = m_mouseUp = 0;
    m_primaryDown = m_primaryUp = false;
    // An ended touch stays in the list for the rest of its frame, so later stages such as Fingers
    // can see the release, and is dropped here.
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                    m_touches.end());
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    for (auto& [id, p] : m_pointers) p.pressedThisFrame = false;

    if (pollSystemEvents) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) m_queue.push_back(e);
    }
    // The queue is emptied before any handler runs: an event injected by a handler lands in
    // m_queue and waits for the next frame, and the loop does not walk a vector that is growing.
    std::vector<SDL_Event> events;
    events.swap(m_queue);
    for (const SDL_Event& e : events) {
        onSystemEvent.Raise(e);
        Apply(e);
    }

    // A phone engine's OnMouseDrag: every frame the primary pointer stays down on a world object.
    if (m_primaryId >= 0) {
        auto it = m_pointers.find(m_primaryId);
        // The frame of the press is skipped, as the target has already had its OnPointerDown in
        // it.
        if (it != m_pointers.end() && it->second.owner == Owner::World && !it->second.pressedThisFrame) {
            Pointer& p = it->second;
            if (GameObject* target = p.target.Get()) {
                // The touch has added up the frame's moves, so moves of 3 and 4 points arrive as
                // one drag of 7. A pointer held still sends a zero delta.
                Vec2 delta;
                for (const Touch& t : m_touches)
                    if (t.pointerId == p.id) delta = t.delta;
                SendToWorld(target, MakeEvent(p, PointerPhase::Move, delta));
            }
        }
    }
}

void Input::Apply(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN: {
        const SDL_Keycode code = e.key.keysym.sym;
        const bool repeat = e.key.repeat != 0;
        const bool back = keys::IsBack(keys::FromSdl(code));
        if (back) {
            // The holder hears a press once, without its repeats. The key is not entered in
            // m_keysHeld, so its release is ignored as well.
            if (IInputCapture* holder = BackHolder()) {
                if (!repeat) holder->OnBackKey();
                return;
            }
        }
        if (KeysHeld()) return;
        // A repeat is neither a new press nor a change of what is held; it goes into m_keyPresses
        // alone.
        if (!repeat) {
            m_keysHeld.insert(code);
            m_keysDown.push_back(code);
            if (back) m_backDown = true;
        }
        // The last value is the length of this frame's text so far: a key pressed after "ab"
        // carries 2, so its place between the typed characters is known.
        m_keyPresses.push_back(
            {keys::FromSdl(code), repeat, static_cast<uint16_t>(e.key.keysym.mod), m_inputString.size()});
        break;
    }
    case SDL_KEYUP: {
        const SDL_Keycode code = e.key.keysym.sym;
        const bool wasHeld = m_keysHeld.erase(code) > 0;
        // Without this test a release could be reported whose press was not.
        if (!wasHeld) return;   // went down while a capture held it
        m_keysUp.push_back(code);
        if (keys::IsBack(keys::FromSdl(code))) m_backUp = true;
        break;
    }
    case SDL_TEXTINPUT:
        if (!KeysHeld()) m_inputString += e.text.text;
        break;
    case SDL_DROPFILE:
        // SDL hands the path over to the application, which frees it.
        if (e.drop.file) {
            m_droppedFiles.emplace_back(e.drop.file);
            SDL_free(e.drop.file);
        }
        break;
    case SDL_TEXTEDITING:
        if (!KeysHeld()) m_composition = e.edit.text;
        break;
    case SDL_MOUSEWHEEL: {
        if (IsTouchMouse(e.wheel.which)) return;
        // A capture takes the wheel where it would take a press: a full-screen view everywhere, a banner
        // only over itself. Asked with a Move of the mouse, which no capture acts on.
        PointerEvent at;
        at.phase = PointerPhase::Move;
        at.position = at.pressPosition = m_pointerPosition;
        for (IInputCapture* c : m_captures)
            if (c->CapturePointer(at)) return;
        // A flipped wheel reports the opposite sign, which is undone here so that m_wheel keeps
        // one direction.
        const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        m_wheel += Vec2{e.wheel.preciseX, e.wheel.preciseY} * sign;
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (IsTouchMouse(e.button.which)) return;   // the finger events carry it
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // One bit per SDL button number, so the left button, number 1, has the value 2. The mask
        // keeps the shift within 32 bits.
        const uint32_t bit = 1u << (e.button.button & 31);
        if (down) {
            m_mouseHeld |= bit;
            m_mouseDown |= bit;
        } else {
            m_mouseHeld &= ~bit;
            m_mouseUp |= bit;
        }
        // The other buttons show up in the masks above but do not become pointers.
        if (e.button.button != SDL_BUTTON_LEFT) return;
        const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        if (down) PointerDown(0, p, 1, e.button.clicks);
        else PointerUp(0, p, false);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (IsTouchMouse(e.motion.which)) return;
        const Vec2 p{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        // Pointer 0 exists while the left button's press is being followed; without it the motion
        // is mere hovering.
        if (m_pointers.count(0)) PointerMove(0, p);
        else Hover(p);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;   // the mouse events carry it
        const Vec2 window = m_app.Slot<GameView>().windowSize();
        const Vec2 p{e.tfinger.x * window.x, e.tfinger.y * window.y};
        if (e.type == SDL_FINGERDOWN) {
            PointerDown(FingerPointerId(e.tfinger.fingerId, true), p, 1, 1);
        } else {
            const int id = FingerPointerId(e.tfinger.fingerId, false);
            // No press is known for this finger, for instance because CancelAllPointers has
            // forgotten it; the rest of its touch is ignored.
            if (id < 0) return;
            if (e.type == SDL_FINGERMOTION) {
                PointerMove(id, p);
            } else {
                PointerUp(id, p, false);
                // Given back after the release has been delivered, so a handler still sees the id
                // as taken.
                m_fingerIds.erase(e.tfinger.fingerId);
            }
        }
        break;
    }
    default:
        break;
    }
}

// Gives a finger the smallest free id from 1 up, as 0 is the mouse: with 1 and 3 in use the next
// finger gets 2. Without assign an unknown finger gives -1.
int Input::FingerPointerId(int64_t fingerId, bool assign)
{
    if (auto it = m_fingerIds.find(fingerId); it != m_fingerIds.end()) return it->second;
    if (!assign) return -1;
    int id = 1;
    // Both maps are asked, because a finger pressed on the bars has an id but no entry in
    // m_pointers.
    auto used = [this](int candidate) {
        if (m_pointers.count(candidate)) return true;
        for (auto& [f, p] : m_fingerIds)
            if (p == candidate) return true;
        return false;
    };
    while (used(id)) ++id;
    m_fingerIds[fingerId] = id;
    return id;
}

PointerEvent Input::MakeEvent(const Pointer& p, PointerPhase phase, Vec2 delta) const
{
    PointerEvent e;
    e.pointerId = p.id;
    e.phase = phase;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.button = p.button;
    e.clickCount = p.clickCount;
    e.time = Now();
    e.primary = p.primary;
    return e;
}

// Finds the running touch of a pointer or starts one. An ended touch does not match, so a second
// press with the same id in one frame gets its own entry. The reference points into m_touches and
// holds until another touch is added.
Touch& Input::TouchFor(const Pointer& p)
{
    for (Touch& t : m_touches)
        if (t.pointerId == p.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return t;
    Touch t;
    t.pointerId = p.id;
    t.phase = TouchPhase::Began;
    t.position = p.position;
    t.pressPosition = p.pressPosition;
    t.pressTime = p.pressTime;
    t.primary = p.primary;
    m_touches.push_back(t);
    return m_touches.back();
}

void Input::PointerDown(int id, Vec2 windowPoint, int button, int clicks)
{
    if (m_pointers.count(id)) return;   // already down: a duplicate press
    const auto screen = m_app.Slot<GameView>().WindowToScreen(windowPoint);
    if (!screen) return;                // on the bars
    Pointer fresh;
    fresh.id = id;
    fresh.position = fresh.pressPosition = *screen;
    fresh.pressTime = Now();
    fresh.button = button;
    fresh.clickCount = clicks;
    fresh.pressedThisFrame = true;
    // The first press while no primary is held becomes the primary one.
    fresh.primary = m_primaryId < 0;
    if (fresh.primary) {
        m_primaryId = id;
        m_primaryDown = true;
        m_pointerPosition = *screen;
    }
    Pointer& p = m_pointers[id] = fresh;
    // Recorded before anyone is asked, so a press that a capture takes is still listed among the
    // touches.
    TouchFor(p);
    const PointerEvent e = MakeEvent(p, PointerPhase::Down, {});

    // Copied because CapturePointer may push or remove captures. The newest is asked first, and
    // HasCapture skips one that an earlier call removed.
    const std::vector<IInputCapture*> captures = m_captures;
    for (auto it = captures.rbegin(); it != captures.rend(); ++it) {
        if (!HasCapture(*it) || !(*it)->CapturePointer(e)) continue;
        // Looked up again, since the handler may have cancelled the pointer; then there is no
        // owner to record.
        if (auto found = m_pointers.find(id); found != m_pointers.end()) {
            found->second.owner = Owner::Capture;
            found->second.capture = *it;
        }
        return;
    }
    // The list is kept sorted by AddRouter, so the first router to accept is the one with the
    // highest priority.
    const std::vector<RouterEntry> routers = m_routers;
    for (const RouterEntry& entry : routers) {
        if (!HasRouter(entry.router) || !entry.router->RoutePointer(e)) continue;
        if (auto found = m_pointers.find(id); found != m_pointers.end()) {
            found->second.owner = Owner::Router;
            found->second.router = entry.router;
        }
        return;
    }
    // Later fingers stay without an owner. The world gets no messages for them, but their touches
    // still reach the gestures.
    if (!e.primary) return;
    Collider2D* hit = Physics2D::HitFromScreen(*screen);
    auto found = m_pointers.find(id);
    if (found == m_pointers.end()) return;
    found->second.owner = Owner::World;
    // A press on empty stage belongs to the world too, with no target. Owner and target are set
    // before the message goes out, so pressedObject already answers inside OnPointerDown.
    found->second.target = hit ? hit->gameObject() : nullptr;
    if (hit) SendToWorld(hit->gameObject(), e);
}

void Input::PointerMove(int id, Vec2 windowPoint)
{
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) return;
    Pointer& p = it->second;
    const Vec2 screen = m_app.Slot<GameView>().WindowToScreenUnchecked(windowPoint);
    const Vec2 delta = screen - p.position;
    p.position = screen;
    if (p.primary) m_pointerPosition = screen;
    Touch& t = TouchFor(p);
    t.position = screen;
    t.delta += delta;
    // Began outlasts a move in the same frame; otherwise Fingers would not see the press and would
    // make no finger for it.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    const Pointer copy = p;   // a handler may release pointers while it runs
    Deliver(copy, MakeEvent(copy, PointerPhase::Move, delta));
}

void Input::PointerUp(int id, Vec2 windowPoint, bool cancel)
{
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) return;
    // A copy, because the entry is erased before delivery.
    Pointer p = it->second;
    Vec2 delta;
    // A cancel comes without a usable point, so the pointer ends at its last known position with a
    // zero delta.
    if (!cancel) {
        const Vec2 screen = m_app.Slot<GameView>().WindowToScreenUnchecked(windowPoint);
        delta = screen - p.position;
        p.position = screen;
    }
    Touch& t = TouchFor(p);
    t.position = p.position;
    t.delta += delta;
    t.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    // Gone before the handlers run: one that calls CancelAllPointers does not end this pointer a
    // second time.
    m_pointers.erase(it);
    if (p.primary) {
        // A second finger still down does not inherit the role; the next press takes it.
        m_primaryId = -1;
        m_primaryUp = true;
        m_pointerPosition = p.position;
    }
    Deliver(p, MakeEvent(p, cancel ? PointerPhase::Cancel : PointerPhase::Up, delta));
}

// Tells the routers about a mouse move without a press. All of them hear it, whereas a press stops
// at the first taker; captures and world objects are not told. While a finger is the primary
// pointer, m_pointerPosition stays with that finger.
void Input::Hover(Vec2 windowPoint)
{
    const Vec2 screen = m_app.Slot<GameView>().WindowToScreenUnchecked(windowPoint);
    const Vec2 delta = screen - m_pointerPosition;
    if (m_primaryId < 0) m_pointerPosition = screen;
    Pointer mouse;
    mouse.id = 0;
    mouse.position = mouse.pressPosition = screen;
    mouse.primary = m_primaryId < 0;
    const PointerEvent e = MakeEvent(mouse, PointerPhase::Move, delta);
    const std::vector<RouterEntry> routers = m_routers;
    for (const RouterEntry& entry : routers)
        if (HasRouter(entry.router)) entry.router->RoutePointer(e);
}

void Input::Deliver(const Pointer& p, const PointerEvent& e)
{
    switch (p.owner) {
    case Owner::Capture:
        // Checked first, as the capture may have been removed since it took the press.
        if (HasCapture(p.capture)) p.capture->CapturePointer(e);
        break;
    case Owner::Router:
        if (HasRouter(p.router)) p.router->RoutePointer(e);
        break;
    case Owner::World:
        // Moves are left out here because ProcessFrame sends the world its drag, once a frame and
        // not once per event.
        if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel)
            if (GameObject* target = p.target.Get()) SendToWorld(target, e);
        break;
    case Owner::None:
        break;
    }
}

void Input::SendToWorld(GameObject* target, const PointerEvent& e)
{
    // Handlers may add or destroy components: walk weak handles taken before the first call.
    std::vector<ObjRef<Component>> components;
    components.reserve(target->componentCount());
    for (size_t i = 0; i < target->componentCount(); ++i) components.emplace_back(target->GetComponentAt(i));
    for (const ObjRef<Component>& ref : components) {
        Component* c = ref.Get();
        // Checked right before its call, since an earlier handler may have disabled this
        // component.
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<IPointerHandler*>(c);
        if (!handler) continue;
        switch (e.phase) {
        case PointerPhase::Down: handler->OnPointerDown(e); break;
        case PointerPhase::Move: handler->OnPointerDrag(e); break;
        case PointerPhase::Up:
        // A cancel also ends in OnPointerUp, so a handler such as ScaleRotateHandle stops its
        // drag; the event's phase tells the two apart.
        case PointerPhase::Cancel: handler->OnPointerUp(e); break;
        }
    }
}

// ---- queries ------------------------------------------------------------------------------------------------

bool Input::GetKeyDown(Key key) const
{
    // Set by whichever of the back keys went down, so no single key code has to be compared.
    if (key == Key::Back) return m_backDown;
    const int32_t code = keys::ToSdl(key);
    return std::find(m_keysDown.begin(), m_keysDown.end(), code) != m_keysDown.end();
}

bool Input::GetKeyUp(Key key) const
{
    if (key == Key::Back) return m_backUp;
    const int32_t code = keys::ToSdl(key);
    return std::find(m_keysUp.begin(), m_keysUp.end(), code) != m_keysUp.end();
}

bool Input::GetKey(Key key) const
{
    if (key == Key::Back) return m_keysHeld.count(SDLK_ESCAPE) || m_keysHeld.count(SDLK_AC_BACK);
    return m_keysHeld.count(keys::ToSdl(key)) != 0;
}

bool Input::GetMouseButtonDown(int button) const { return (m_mouseDown >> (button & 31)) & 1u; }
bool Input::GetMouseButton(int button) const { return (m_mouseHeld >> (button & 31)) & 1u; }
bool Input::GetMouseButtonUp(int button) const { return (m_mouseUp >> (button & 31)) & 1u; }

// Counts the fingers held now. The mouse is left out, and so is a touch that has ended but is
// still listed for this frame.
int Input::touchCount() const
{
    int n = 0;
    for (auto& [id, p] : m_pointers)
        if (id != 0) ++n;
    return n;
}

GameObject* Input::pressedObject() const
{
    if (m_primaryId < 0) return nullptr;
    auto it = m_pointers.find(m_primaryId);
    if (it == m_pointers.end() || it->second.owner != Owner::World) return nullptr;
    return it->second.target.Get();
}

// ---- seams --------------------------------------------------------------------------------------------------

void Input::AddRouter(IPointerRouter* router, int priority)
{
    // Adding a router again moves it to its new priority instead of listing it twice. With equal
    // priorities the one added first comes first: 10, 5 and 10 are asked as first 10, second 10,
    // then 5.
    RemoveRouter(router);
    m_routers.push_back({router, priority, ++m_routerOrder});
    std::stable_sort(m_routers.begin(), m_routers.end(), [](const RouterEntry& a, const RouterEntry& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.order < b.order;
    });
}

void Input::RemoveRouter(IPointerRouter* router)
{
    m_routers.erase(std::remove_if(m_routers.begin(), m_routers.end(), [router](const RouterEntry& e) { return e.router == router; }),
                    m_routers.end());
}

// Compares addresses without using the router, so it can be asked about one that has already been
// removed.
bool Input::HasRouter(const IPointerRouter* r) const
{
    for (const RouterEntry& e : m_routers)
        if (e.router == r) return true;
    return false;
}

bool Input::HasCapture(const IInputCapture* c) const
{
    return std::find(m_captures.begin(), m_captures.end(), c) != m_captures.end();
}

void Input::PushCapture(IInputCapture* capture)
{
    // Pushing a capture again moves it to the top of the stack.
    m_captures.erase(std::remove(m_captures.begin(), m_captures.end(), capture), m_captures.end());
    m_captures.push_back(capture);
    // What the game held is taken away: its owners hear the end of it now, and the rest of each press
    // goes nowhere.
    std::vector<Pointer> taken;
    for (auto& [id, p] : m_pointers) {
        // Presses held by another capture stay with it; those of routers and of the world are
        // taken.
        if (p.owner != Owner::Router && p.owner != Owner::World) continue;
        taken.push_back(p);
        p.owner = Owner::None;
        p.router = nullptr;
        p.target.Reset();
    }
    // Sent from the copies, after each pointer has lost its owner, so handlers can change
    // m_pointers without disturbing the loop above.
    for (const Pointer& held : taken) Deliver(held, MakeEvent(held, PointerPhase::Cancel, {}));
    // With the held keys forgotten, a key released later is ignored and raises no key-up.
    m_keysHeld.clear();
}

void Input::RemoveCapture(IInputCapture* capture)
{
    m_captures.erase(std::remove(m_captures.begin(), m_captures.end(), capture), m_captures.end());
    // Presses the capture had taken stay down without an owner: no cancel is sent, and their
    // remaining moves and release reach nobody.
    for (auto& [id, p] : m_pointers)
        if (p.owner == Owner::Capture && p.capture == capture) {
            p.owner = Owner::None;
            p.capture = nullptr;
        }
}

void Input::CancelAllPointers()
{
    // The ids are copied first because PointerUp erases from m_pointers.
    std::vector<int> ids;
    for (auto& [id, p] : m_pointers) ids.push_back(id);
    for (int id : ids) PointerUp(id, {}, true);
    // A finger still on the screen is now unknown, so its moves are ignored until it goes down
    // anew.
    m_fingerIds.clear();
    m_mouseHeld = 0;
}

bool Input::KeysHeld() const
{
    for (const IInputCapture* c : m_captures)
        if (c->holdsAllKeys()) return true;
    return false;
}

IInputCapture* Input::BackHolder() const
{
    // The newest capture that wants the back key gets it, matching the order in which presses are
    // offered.
    for (auto it = m_captures.rbegin(); it != m_captures.rend(); ++it)
        if ((*it)->holdsBackKey()) return *it;
    return nullptr;
}

void Input::StartTextInput(const Rect& area)
{
    m_textInput = true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;   // headless: the text arrives injected
    const GameView& view = m_app.Slot<GameView>();
    // Screen y runs up and window y runs down, so the area's top-left corner is (x, yMax) and its
    // bottom-right is (xMax, y); taken this way the width and height come out positive.
    const Vec2 a = view.ScreenToWindow({area.x, area.yMax()});
    const Vec2 b = view.ScreenToWindow({area.xMax(), area.y});
    SDL_Rect r{Round(a.x), Round(a.y), Round(b.x - a.x), Round(b.y - a.y)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void Input::StopTextInput()
{
    m_textInput = false;
    // Half-composed text must not show up when the next field starts its input.
    m_composition.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

} // namespace engine

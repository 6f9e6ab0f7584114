#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase {
    Down,     ///< pressed
    Move,     ///< moved (held, or hovering for the mouse)
    Up,       ///< released
    Cancel,   ///< taken away (a platform view captured input, the window lost focus)
};

/// One pointer event as the layers see it. Positions are screen points (view pixels, bottom-left origin,
/// y up; see GameView); presses on the bars outside the view never become events.
struct PointerEvent {
    /// 0: the mouse; 1, 2, ...: fingers, each id kept while that finger is down (the lowest free id).
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
    /// Movement since this pointer's previous event, screen points.
    Vec2 delta;
    /// Where this press began (equals position for Down).
    Vec2 pressPosition;
    /// Mouse button (1 left, 2 middle, 3 right); 1 for fingers.
    int button = 1;
    /// Consecutive clicks (2 for a double click), as the platform reports.
    int clickCount = 1;
    /// Real time of the event's frame, seconds since start.
    double time = 0.0;
    /// Whether this pointer is the primary one (the mouse, or the first finger down): only the primary
    /// pointer sends press, drag and release messages to world objects.
    bool primary = true;
    bool isMouse() const { return pointerId == 0; }
};

/// The UI seam: the UI event system registers a router and receives every pointer event FIRST, in
/// priority order (higher first), before the world's colliders.
///
/// A router that answers true to a Down takes that pointer: its Move, Up and Cancel go to that router
/// alone, and the world never sees the press. Moves of a pointer nobody holds (mouse hover) go to every
/// router (the answer is ignored); the world gets no hover.
class IPointerRouter {
public:
    virtual ~IPointerRouter() = default;
    /// True: consumed (for Down: this router now holds the pointer).
    virtual bool RoutePointer(const PointerEvent& event) = 0;
};

/// What a component implements to hear the pointer on its object's collider, like a phone engine's
/// OnMouseDown / OnMouseDrag / OnMouseUp. Only the primary pointer sends these, and only to components
/// that are active and enabled on the object whose collider was front-most under the press:
///   OnPointerDown   once, at the press
///   OnPointerDrag   every frame while the pointer stays down (whether it moved or not), from the
///                   frame after the press
///   OnPointerUp     once, at the release (wherever the pointer is by then), or when the press is cancelled
/// The event is the pointer's latest (for OnPointerDrag: its position this frame, phase Move).
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
};

} // namespace engine

#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"

namespace engine {

class GameObject;
class Graphic;

// The UI's events and the interfaces components implement to hear them (a component may implement any
// number). The event system delivers each event to the nearest object, from the element under the pointer
// up through its ancestors, that has an active and enabled component implementing the interface, and
// calls every such component on that object. So a label inside a button lets the button take the tap,
// and a button inside a scroll view lets the scroll view take the drag.
//
// Pointer events, for one press:
//   OnPointerDown      at the press, to the nearest down handler (or, without one, the press goes to the
//                      nearest click handler)
//   OnInitializePotentialDrag, to the nearest drag handler, also at the press
//   OnBeginDrag        once the pointer has moved pixelDragThreshold screen points from the press; the
//                      pressed element then hears OnPointerUp at once and gets no click
//   OnDrag             each move while dragging
//   OnPointerUp        at the release, to the pressed element
//   OnPointerClick     at the release, when the element under the pointer has the same click handler as
//                      the press and no drag began
//   OnEndDrag          at the release of a drag
// Enter/exit follow the element under the pointer (hover for the mouse, the held position for a finger).
// Keyboard: OnSelect/OnDeselect when the focus moves, OnUpdateSelected once a frame to the focused object,
// OnSubmit for Return/Space on it, OnMove for the arrow keys.

/// The data of one pointer's current press, passed to every pointer handler. Positions in screen points.
struct PointerEventData {
    int pointerId = 0;                  ///< 0 mouse, 1.. fingers
    Vec2 position;
    Vec2 delta;                         ///< since the previous event of this pointer
    Vec2 pressPosition;
    Vec2 scrollDelta;                   ///< wheel notches (y > 0: away from the user)
    int button = 1;
    int clickCount = 1;
    bool dragging = false;
    bool eligibleForClick = false;
    double pressTime = 0.0;             ///< real time
    ObjRef<GameObject> pointerPress;    ///< the handler object that took the press (may be null)
    ObjRef<GameObject> rawPointerPress; ///< the element hit at the press
    ObjRef<GameObject> pointerDrag;     ///< the drag handler object (may be null)
    ObjRef<GameObject> pointerEnter;    ///< the element under the pointer now
    ObjRef<Graphic> pressGraphic;       ///< the graphic the press hit
    /// Set by a handler that has dealt with the event (informational).
    bool used = false;
};

/// A direction from the arrow keys.
enum class MoveDirection { None, Left, Right, Up, Down };

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(MoveDirection direction) = 0;
};

} // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace game {

/// The look of a button whose work is still running (a save): the button takes no taps, its face is
/// dimmed and a small spinner turns over it, on real time, until the work ends. Sits on the button's object.
class BusyButtonLook final : public engine::Component {
public:
    /// Degrees per second; negative turns clockwise.
    static constexpr float SPIN_SPEED = -300.0f;
    /// How much of its colour the face keeps while busy.
    static constexpr float DIM = 0.55f;

    /// The button; weak.
    engine::ObjRef<engine::Button> button;
    /// Its face image; weak, may be empty.
    engine::ObjRef<engine::Image> face;
    /// The spinner object (hidden while idle); weak, may be empty.
    engine::ObjRef<engine::GameObject> spinner;

    /// Makes a spinner child (the skin's "UI/spinner", `size` canvas units) and wires the look to the
    /// button and image on `buttonObject`. Returns the look.
    static BusyButtonLook* Attach(engine::GameObject* buttonObject, float size);

    void SetBusy(bool busy);
    bool busy() const { return m_busy; }

protected:
    void OnUpdate() override;   // turns the spinner while busy; nothing otherwise

private:
    bool m_busy = false;
    engine::Color m_faceColor = engine::Color::White();   // the face's own colour, put back when idle
};

} // namespace game

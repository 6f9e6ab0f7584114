#pragma once
#include "engine/core/Signal.h"
#include "engine/gestures/Finger.h"

#include <memory>
#include <vector>

namespace engine {

class App;

/// The touch library's fingers: one per App (App::Slot<Fingers>()), made from Input's touches (the mouse
/// counts as one finger while its button is held).
///
/// Once a frame, at frame stage 3.4 (Gestures, App.h: after Input and the UI), in this fixed order:
///   1. the world's pointer messages have already run (Input: press / drag / release on colliders),
///   2. onFingerDown for each finger that went down this frame (a select-by-finger selects here),
///   3. onGesture: the gesture components move, scale and turn the selected objects by this frame's finger
///      movement, including the last movement of fingers that are going up,
///   4. onFingerTap for each finger that went up close to where it went down, quickly,
///   5. onFingerUp for each finger that went up (a showroom doll saves its place here, after its drag's
///      release and after the last gesture step, so what it saves is where the player left it).
/// Fingers whose press the UI took are marked startedOverGui; the gestures skip them.
class Fingers {
public:
    /// A release within this time and distance (screen points) of the press is a tap.
    static constexpr double TAP_SECONDS = 0.3;
    static constexpr float TAP_DISTANCE = 20.0f;

    Fingers();
    Fingers(const Fingers&) = delete;
    Fingers& operator=(const Fingers&) = delete;

    /// The running App's fingers (made and hooked on first use, after Input and the UI).
    static Fingers& Current();
    static Fingers* Find();

    Signal<Finger&> onFingerDown;
    Signal<Finger&> onFingerUp;
    Signal<Finger&> onFingerTap;
    Signal<> onGesture;

    /// Every finger of this frame (down, or going up this frame).
    std::vector<const Finger*> All() const;
    /// The fingers a gesture uses: not started over the UI (unless includeGui), not claimed by a handle,
    /// and optionally not those going up this frame.
    std::vector<const Finger*> GetFingers(bool includeGui = false, bool includeUp = true) const;
    /// Takes a pointer away from the gestures for the rest of its press (a scale/rotate handle that the
    /// finger pressed). Call from the world's OnPointerDown.
    void ClaimPointer(int pointerId);
    /// Fingers down now that the UI did not take, excluding `except`.
    int CountDownOutsideGui(const Finger* except = nullptr) const;

    // ---- gesture helpers over a set of fingers (screen points, degrees) ----
    static Vec2 ScreenCenter(const std::vector<const Finger*>& fingers);
    static Vec2 LastScreenCenter(const std::vector<const Finger*>& fingers);
    /// Average movement this frame.
    static Vec2 ScreenDelta(const std::vector<const Finger*>& fingers);
    /// Ratio of the fingers' spread now to the last frame's (1 with fewer than two).
    static float PinchScale(const std::vector<const Finger*>& fingers);
    /// Average turn of the fingers about their centre since the last frame, counter-clockwise positive.
    static float TwistDegrees(const std::vector<const Finger*>& fingers);

    /// The frame step (the begin-frame hook). Public for tests.
    void Update();

private:
    App* m_app;
    Connection m_subscription;
    std::vector<std::unique_ptr<Finger>> m_fingers;
    std::vector<int> m_claims;   ///< pointer ids claimed before their finger was made
};

} // namespace engine

#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;

/// One finger on the screen, as the gestures see it: a touch, or the mouse while its button is held (the
/// mouse is one finger, index 0). Positions are screen points (bottom-left origin, y up). Owned by Fingers;
/// a Finger& passed to an event is valid for that call only.
struct Finger {
    /// Input's pointer id: 0 the mouse, 1.. fingers (an index is reused once its finger has gone up).
    int index = 0;
    Vec2 screenPosition;
    /// Where it was in the previous frame (equal to screenPosition in its first frame).
    Vec2 lastScreenPosition;
    Vec2 startScreenPosition;
    /// Real time it went down, seconds since start.
    double startTime = 0.0;
    /// Went down this frame.
    bool down = false;
    /// Went up (or was cancelled) this frame: its last frame.
    bool up = false;
    /// The UI took its press: gestures and selection leave it alone.
    bool startedOverGui = false;
    /// A handle on the stage took its press (Fingers::ClaimPointer): the gestures leave it alone too.
    bool claimed = false;

    bool isMouse() const { return index == 0; }
    /// Movement this frame, screen points.
    Vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
    /// Screen points from where it went down.
    float distanceFromStart() const { return Vec2::Distance(screenPosition, startScreenPosition); }
    /// The world point under the finger, through `camera` (z from the camera as the camera says).
    Vec3 WorldPosition(const Camera& camera, float distance = 0.0f) const;
    Vec3 LastWorldPosition(const Camera& camera, float distance = 0.0f) const;
};

} // namespace engine

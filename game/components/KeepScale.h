#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"

namespace game {

class CameraScreenResolution;

/// Scales and shifts a stage object along with the camera fitting of `cameraScreenResolution`, so that it
/// keeps its size and place relative to the view's height. With a camera fitted by width, a taller screen
/// shows more world above and below: the object grows by the same factor as the camera's size and moves
/// with the camera's edge anchoring, so a backdrop drawn to cover the reference view keeps covering the
/// whole view (it overhangs the sides instead). Where the camera keeps its size (a wider screen with
/// onlyScaleThinnerScreen, or fitting by position) the object keeps its size too.
///
/// The scale and world y the object has before its first frame are its authored values. Each fit sets
/// local scale = authored scale x (fitted camera size / reference size) and world y = authored y + the
/// camera's y shift, always from the authored values, so refits never compound. Main thread.
class KeepScale final : public engine::Component {
public:
    /// The fitting to follow (authored). Weak: when it is gone the object stays as last fitted.
    engine::ObjRef<CameraScreenResolution> cameraScreenResolution;

    /// Re-applies the current fit from the authored values (the fit's event does this by itself).
    void Apply();

    engine::Vec3 authoredScale() const { return m_authoredScale; }
    float authoredWorldY() const { return m_authoredY; }

protected:
    void OnStart() override;

private:
    bool m_started = false;
    engine::Vec3 m_authoredScale = engine::Vec3::One();
    float m_authoredY = 0.0f;
    engine::Connection m_subscription;
};

} // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"

namespace game {

class CameraScreenResolution;

/// Places an object at a fixed fraction of the screen: relativePosRatio (0, 0) is the bottom-left corner of
/// the game view, (1, 1) the top-right, (0.5, 0.5) the centre, whatever its size and whatever bars the window
/// adds around it. The point is converted through the main camera; the object's own z is kept.
///
/// Applied before the object's first frame and again after every refit of the camera: it follows the
/// fitting (CameraScreenResolution) named by cameraScreenResolution, or else the one on the main camera's
/// object, or else, with no fitting at all, the game view's size changes. Each time from relativePosRatio,
/// so it never drifts. Main thread.
class PositionRelativeToScreen final : public engine::Component {
public:
    /// x and y: fractions of the view's width and height; z: the screen point's depth for the conversion
    /// (a distance in front of the camera; it does not change where the object goes in x and y).
    engine::Vec3 relativePosRatio{0.5f, 0.5f, 0.0f};
    /// The fitting to follow; may be empty (see above).
    engine::ObjRef<CameraScreenResolution> cameraScreenResolution;

    /// Moves the object to its place for the view and camera as they are now. Nothing without a main
    /// camera (one warning) or while the view has no area.
    void Apply();

protected:
    void OnStart() override;

private:
    engine::Connection m_fitSubscription;
    engine::Connection m_viewSubscription;
    bool m_warnedNoCamera = false;
};

} // namespace game

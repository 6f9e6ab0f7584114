#pragma once
#include "engine/core/Component.h"

namespace Kiln::View {

/// Put by the manager on the object of a main screen's own camera when it switches the host object's
/// background camera off: when that object is destroyed (its scene unloads), the background camera comes
/// back on. No fields.
class CameraDestroyer final : public engine::Component {
protected:
    void OnDestroy() override;
};

} // namespace Kiln::View

#pragma once
#include "engine/core/Component.h"

namespace Kiln::View {

/// Marker for a canvas whose render mode and camera the screen flow must leave alone (a canvas drawn by a
/// camera of its own, a capture canvas). No fields, no behaviour: its presence on the canvas's object is read
/// by the host object's start-up and by Controller::SetupCanvas.
class DontChangeCanvasCamera final : public engine::Component {};

} // namespace Kiln::View

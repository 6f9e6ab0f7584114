#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace engine {
class GameObject;
class Text;
}

namespace Thimble::Helper {

/// A developer overlay: the frame-rate line, a debug menu to show or hide, and fast forward.
///
/// The frame rate is measured over intervals of m_refreshTime seconds of real time (frame durations, which
/// the time scale does not touch): frames are counted until the interval is full, then the rate is the count
/// divided by the time and both counters restart (the closing frame is not counted). While showFps, the label
/// reads "FPS: {0}, Monster spawned: {1}" with the last rate and 0, so it changes once per interval.
class DebugInfoScript final : public engine::Component {
public:
    static constexpr const char* FPS_FORMAT = "FPS: {0}, Monster spawned: {1}";
    /// Time scale added by each fast-forward press; from FAST_FORWARD_LIMIT up it wraps to 1.
    static constexpr float FAST_FORWARD_STEP = 2.0f;
    static constexpr float FAST_FORWARD_LIMIT = 8.0f;

    /// The frame-rate label. Weak.
    engine::ObjRef<engine::Text> fps;
    /// Shown or hidden by ToggleMenu. Weak.
    engine::ObjRef<engine::GameObject> debugMenu;
    int m_frameCounter = 0;
    float m_timeCounter = 0.0f;
    float m_lastFramerate = 0.0f;
    /// Seconds per measuring interval.
    float m_refreshTime = 0.5f;
    bool showFps = false;

    void ToggleMenu(bool on);
    /// Starts or stops the frame-rate line and clears the label.
    void ToggleFPS(bool on);
    /// Adds 2 to the game's time scale, back to 1 from 8 up: 1, 3, 5, 7, 1 (the argument is ignored).
    void ToggleFastForward(bool on);
    void OnWinButton() {}

protected:
    void OnUpdate() override;
};

} // namespace Thimble::Helper

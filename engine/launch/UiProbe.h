#pragma once
#include "engine/core/Signal.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class App;
class GameView;

/// Writes what a player can see and touch to a JSON file while the game runs, so that an outside driver
/// (the real-window playthroughs, which send real X input) knows where to tap. The input itself never goes
/// through the probe.
///
/// The file (written with a temporary file and a rename, so a reader never sees a torn one) holds
///   frame, seconds        the App's frame number, and real seconds since the probe started
///   window                {w, h}: the window's size in points (what xdotool coordinates are)
///   view                  {x, y, w, h}: the game view inside the window, in window points
///   ui                    visible, laid-out UI elements in draw order (see Snapshot)
///   world                 objects a player can touch in the world (colliders, gestures), projected
///   scenes                the loaded scenes, in load order
///   readAloud             whether the player switched read aloud on (absent without a UI system)
///   ...                   whatever the game's writers add
/// Rectangles are in window points, top-left origin, y down: {x, y, w, h}.
///
/// Cost: nothing per frame when not made. When made: a snapshot every SNAPSHOT_EVERY frames and on the
/// frame a scene is loaded or unloaded (a walk of the UI trees and the world's touchable objects,
/// O(elements)), written only when it changed or when MAX_QUIET_SECONDS passed. Main thread.
class UiProbe {
public:
    static constexpr int SNAPSHOT_EVERY = 10;          ///< frames
    /// A file at least this often, changed or not: a driver waiting for the screen to settle sees a newer
    /// file soon even when nothing moves.
    static constexpr double MAX_QUIET_SECONDS = 0.25;

    using Writer = std::function<void(nlohmann::json&)>;

    /// Hooks the render system's frame-presented signal (after the frame's layout pass, so rectangles
    /// are what the player saw). Without a render system it hooks the App's present phase.
    UiProbe(App& app, std::filesystem::path file, std::vector<Writer> writers);
    UiProbe(const UiProbe&) = delete;
    UiProbe& operator=(const UiProbe&) = delete;

    /// The snapshot of now, without the frame and time members (what is compared to tell a change).
    /// Each "ui" entry: name, path ("Root/Child/..."), scene, rect, text (Text components; "" for none),
    /// label (AccessibleLabel), kind ("button", "toggle", "slider", "input", "scroll", "selectable" or
    /// "graphic"/"element"), interactable, reachable (a tap at the centre of the rect lands on this element,
    /// a child or an ancestor, nothing else lies above it; a control must also be interactable), value
    /// (toggle: isOn, slider:
    /// value with min/max, input: text), color (a graphic's drawn colour, [r, g, b, a] 0..1), canvas (its
    /// layer's sorting order).
    /// Each "world" entry: name, path, scene, rect (bounds of its colliders, else its position), center,
    /// kinds (["collider", "gesture", "selectable"]), label (AccessibleLabel; "" for none).
    nlohmann::json Snapshot() const;
    /// Snapshot now and write it, changed or not. False (logged) when the file cannot be written.
    bool WriteNow();

    /// Files written so far.
    int writes() const { return m_writes; }
    const std::filesystem::path& file() const { return m_file; }

private:
    void OnFrame();
    bool Write(const std::string& body);

    App& m_app;
    std::filesystem::path m_file;
    std::vector<Writer> m_writers;
    std::string m_last;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_lastWrite;
    int m_framesSince = 0;
    uint64_t m_sceneSignature = 0;   ///< of the loaded scenes' handles, to snapshot a new screen at once
    int m_writes = 0;
    bool m_failedOnce = false;
    Connection m_subscription;
    Connection m_wakeSource;
};

} // namespace engine

#pragma once
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "game/screenflow/ScreenArgument.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Kiln::View {

class Controller;
class ManagerObject;

/// The screen stack: the only way screens are opened and closed. Every screen is a scene with one
/// Controller on a root object.
///
///   Load(name, data)                     replace the main screen (and every stacked one) with a fade through
///                                        the host object's shield
///   Add(name, data, onShown, onHidden)   stack a screen on top, with its show transition
///   Close()                              hide and unload the top screen; the one beneath gets OnReFocus
///
/// All three return at once; the work completes over later frames (scene loads are asynchronous), which is
/// why each request's argument travels in a record (Data) through a first-in-first-out queue and is consumed
/// by the next scene load the manager handles. Nothing is reported to the caller.
///
/// State lives in a slot of the current engine::App (so a new App starts a fresh manager). The first use of
/// any operation below sets the manager up: target frame rate 60, the scene-loaded notification, and the host
/// object built from the resource template "ManagerObject" (ManagerObject::TEMPLATE_PATH; the framework's
/// own template is registered when none is). Main thread only.
///
/// Records: a Load's record enters the queue when its scene load is requested (at the end of the fade-out),
/// so records line up with the order in which the engine completes loads; a second Load during the same
/// fade-out replaces the first one's record (one record per actual load).
class Manager {
public:
    /// A callback without arguments and result: screen and dialog callbacks.
    using Callback = std::function<void()>;

    /// The argument record of one request. Shared by the queue and the screen that consumed it.
    class Data {
    public:
        explicit Data(ScreenArgument data = {}, Callback onShown = {}, Callback onHidden = {})
            : data(std::move(data)), onShown(std::move(onShown)), onHidden(std::move(onHidden))
        {
        }
        /// Handed to the screen's OnActive; may be empty.
        ScreenArgument data;
        /// Invoked once the stacked screen has finished showing; may be empty.
        Callback onShown;
        /// Invoked once the stacked screen has finished hiding, before its scene is unloaded; may be empty.
        Callback onHidden;
        /// The scene that consumed the record (set then); used to unload it. An unloaded scene's shell
        /// stays readable (isLoaded() false) for the whole run.
        engine::Scene* scene = nullptr;
    };

    static constexpr float DEFAULT_SCENE_FADE_DURATION = 0.15f;       ///< seconds
    static constexpr float DEFAULT_SCENE_ANIMATION_DURATION = 0.283f; ///< seconds
    static constexpr engine::Color DEFAULT_SHIELD_COLOR{0.0f, 0.0f, 0.0f, 0.45f};
    static constexpr int TARGET_FRAME_RATE = 60;

    // ---- navigation ----
    /// Replaces the main screen and every stacked screen with `sceneName`. Refused (warning "Scene is
    /// fading in/out, this load will be ignored") while a new main screen fades in; accepted during the
    /// fade-out and the load, where it restarts the fade-out and the last name given wins.
    static void Load(std::string_view sceneName, ScreenArgument data = {});
    /// Stacks `sceneName` on top of the current screens. The plain shield blocks input until it has shown.
    static void Add(std::string_view sceneName, ScreenArgument data = {}, Callback onShown = {},
                    Callback onHidden = {});
    /// Closes the top screen (the main one too, when it is alone). Nothing with an empty stack.
    static void Close();

    // ---- loading overlay ----
    /// The overlay's scene name ("" until registered).
    static const std::string& LoadingSceneName();
    /// Stores the name and loads that scene additively at once; it becomes the loading overlay (sorting
    /// order 98, kept across scene loads, hidden) and never enters the stack.
    static void SetLoadingSceneName(std::string_view sceneName);
    /// Shows or hides the overlay. Before it has been registered and loaded: error "Loading Controller has
    /// not been set" and nothing changes.
    static void LoadingAnimation(bool active);
    /// The overlay is shown.
    static bool IsLoadingActive();
    /// The overlay's controller once its scene is loaded; null before.
    static Controller* LoadingController();

    // ---- queries ----
    /// The host object's shield is up, or the loading overlay is shown. The back key is ignored then.
    static bool IsActiveShield();
    /// Top of the stack; null when the stack is empty or its top entry has no controller.
    static Controller* TopController();
    /// Entries on the stack (entries without a controller included).
    static int stackCount();
    /// The current main screen's controller; null until the first one is loaded (or once it is destroyed).
    static Controller* MainController();
    /// The name given to the last accepted Load.
    static const std::string& MainSceneName();
    /// Records waiting for their scene load.
    static size_t PendingRecordCount();

    // ---- settings ----
    /// Backdrop colour behind each stacked screen. Default (0, 0, 0, 0.45).
    static engine::Color ShieldColor();
    static void SetShieldColor(engine::Color color);
    /// Seconds of the fade-out and of the fade-in around a Load; read when each fade starts. Default 0.15.
    /// 0 (or less) cuts: both fades complete at once, and the new main screen still gets OnShown.
    static float SceneFadeDuration();
    static void SetSceneFadeDuration(float seconds);
    /// Seconds of a screen's show or hide transition. Default 0.283.
    static float SceneAnimationDuration();
    static void SetSceneAnimationDuration(float seconds);
    /// The host object; null once it has been destroyed. Does not set the manager up.
    static ManagerObject* Object();
    static void SetObject(ManagerObject* object);

    // ---- called from inside the framework ----
    /// The engine's scene-loaded notification: consumes a record and starts the new screen.
    static void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    /// The controller found first on a root object of `scene` (children are not searched); null if none.
    static Controller* GetController(engine::Scene* scene);
    /// A stacked screen's show transition has ended.
    static void OnShown(Controller* controller);
    /// A screen's hide transition has ended.
    static void OnHidden(Controller* controller);
    /// End of the host object's fade-out: the old main screen's OnHidden, then the single load.
    static void OnFadedOut();
    /// End of the host object's fade-in: the new main screen's OnShown.
    static void OnFadedIn();
    /// Activates or deactivates the screen directly beneath the top one.
    static void ActivatePreviousController(bool active);
    /// Activates or deactivates the screen directly beneath `controller`; nothing when `controller` is not
    /// on the stack or is the bottom entry.
    static void ActivatePreviousController(Controller* controller, bool active);
    /// Pops the top entry and starts the asynchronous unload of its scene.
    static void Unload();

private:
    Manager() = delete;
};

} // namespace Kiln::View

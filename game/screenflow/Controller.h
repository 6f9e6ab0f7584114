#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/screenflow/IController.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/ScreenArgument.h"

#include <memory>
#include <string>

namespace Kiln::View {

class SceneAnimation;

/// Base of every screen: the component on a root object of the screen's scene that the screen stack
/// (Manager) talks to. It names its scene, receives the argument it was opened with, hears when it has been
/// shown, hidden or uncovered again, answers the back key, and owns the screen's canvas set-up, its optional
/// camera and its backdrop.
///
/// Calls, in order, each on the main thread from the manager:
///   SetupCanvas, CreateShield   when the scene has loaded
///   OnActive(data)              once, right after; `data` is the argument given to Load or Add (may be empty)
///   OnShown()                   once, when it has finished appearing (stacked: end of its show transition;
///                               main: end of the host object's fade-in)
///   OnReFocus()                 each time a screen stacked above it has closed
///   OnHidden()                  once, when it has finished disappearing, or before a main screen is
///                               replaced (stacked screens removed by a Load get none)
///   OnKeyBack()                 the back key, while it is the top and no shield or overlay is up
///
/// Scene authors set m_Canvas (or leave it to be found), m_Camera, FullScreen and Animation (required for
/// every screen that is ever stacked or closed; its m_Controller must point back here).
class Controller : public engine::Component, public IController {
public:
    /// The screen's canvas; when empty, SetupCanvas takes the first one on this object or below it.
    engine::ObjRef<engine::Canvas> m_Canvas;
    /// A camera of the screen's own; may be empty. A main screen with one switches the background camera off.
    engine::ObjRef<engine::Camera> m_Camera;
    /// The screen covers the whole display: the screen beneath is deactivated while it is shown.
    bool FullScreen = false;
    /// The screen's show/hide trigger.
    engine::ObjRef<SceneAnimation> Animation;

    engine::Canvas* Canvas() const { return m_Canvas.Get(); }
    void SetCanvas(engine::Canvas* canvas) { m_Canvas = canvas; }
    engine::Camera* Camera() const { return m_Camera.Get(); }
    void SetCamera(engine::Camera* camera) { m_Camera = camera; }
    /// The record the screen was opened with; null before the manager has handled its scene.
    const std::shared_ptr<Manager::Data>& Data() const { return m_Data; }
    void SetData(std::shared_ptr<Manager::Data> data) { m_Data = std::move(data); }
    /// The backdrop object once created (stacked screens only); null otherwise.
    engine::GameObject* Shield() const { return m_Shield.Get(); }

    // ---- what a screen provides ----
    std::string SceneName() const override = 0;
    virtual void OnActive(const ScreenArgument& /*data*/) {}
    virtual void OnReFocus() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    /// Default: Manager::Close(), which closes even the last screen. Main screens that must stay replace it.
    virtual void OnKeyBack();

    // ---- called by the framework ----
    /// Requests the show transition (the trigger's StartShow: four frames, then Show()).
    void Show();
    /// Requests the hide transition.
    void Hide();
    /// Finds the canvas if needed; a canvas that names no camera yet gets `sortingOrder` and the host
    /// object's UI camera. A canvas that already has a camera keeps its camera and sorting order.
    void SetupCanvas(int sortingOrder);
    /// The backdrop of a stacked screen: a "Shield" image in Manager::ShieldColor, first child of the
    /// canvas, overhanging it by 2 units. Nothing for a canvas below order 1 (the bottom screen) or when the
    /// backdrop exists already.
    void CreateShield();

    /// Overhang of the backdrop beyond the canvas on every side, canvas units.
    static constexpr float SHIELD_OVERHANG = 2.0f;
    /// Name of the backdrop object.
    static constexpr const char* SHIELD_NAME = "Shield";
    /// The layer named "UI" (engine::GameObject::layer), which the backdrop is put on.
    static constexpr int UI_LAYER = 5;

private:
    std::shared_ptr<Manager::Data> m_Data;
    engine::ObjRef<engine::GameObject> m_Shield;
};

} // namespace Kiln::View

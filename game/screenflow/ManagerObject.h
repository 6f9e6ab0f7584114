#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "game/screenflow/EaseType.h"
#include "game/screenflow/Tweener.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
} // namespace engine

namespace Kiln::View {

/// The screen flow's host object: the one object that lives for the whole run, across every scene load.
/// Built by the manager on first use from the resource template "ManagerObject" (TEMPLATE_PATH). It owns
///   - the shield: a full-screen image on its own canvas (drawn above every screen and the loading overlay),
///     raised transparent to block input while a screen is stacked or closed, and faded to m_ShieldColor and
///     back around the replacement of the main screen;
///   - the background camera, which draws behind the screens and is off while a main screen brings its own;
///   - the UI camera, which every screen canvas is attached to;
///   - the back key, forwarded to the top screen's OnKeyBack while no shield or loading overlay is up.
///
/// States and what moves them:
///   SHIELD_OFF      --ShieldOn/ShieldOnColor (Add, Close)-->  SHIELD_ON       shield up
///   SHIELD_ON       --ShieldOff, end of a show or hide-->    SHIELD_OFF       shield down
///   any             --FadeOutScene (Load)-->                 SHIELD_FADE_OUT  alpha 0 -> 1
///   SHIELD_FADE_OUT --end of the fade-->                     SCENE_LOADING    opaque, the single load runs
///   any             --FadeInScene (new main screen)-->       SHIELD_FADE_IN   alpha 1 -> 0
///   SHIELD_FADE_IN  --end of the fade-->                     SHIELD_OFF       down, main screen's OnShown
/// ShieldOn and ShieldOnColor act only from SHIELD_OFF, so a stack or close request never disturbs a fade.
/// Fades last Manager::SceneFadeDuration, read when each starts, on the real-time clock; a duration of 0
/// completes the fade at once (same end state, same callbacks).
class ManagerObject : public Tweener {
public:
    enum class State { SHIELD_OFF = 0, SHIELD_ON = 1, SHIELD_FADE_IN = 2, SHIELD_FADE_OUT = 3, SCENE_LOADING = 4 };

    /// Resource path of the host object's template.
    static constexpr const char* TEMPLATE_PATH = "ManagerObject";
    /// Registers the framework's own "ManagerObject" template unless one is registered already: a canvas at
    /// SortingLayers::HOST_SHIELD with a full-screen shield image, a background camera (depth -1) and a UI
    /// camera (depth 0, clears nothing), all as children of the host object.
    static void RegisterDefaultTemplate();
    /// The builder RegisterDefaultTemplate registers.
    static engine::GameObject* BuildDefaultTemplate(engine::GameObject* parent);

    // ---- authored in the template ----
    /// The host object's canvas, which holds the shield.
    engine::ObjRef<engine::Canvas> m_Canvas;
    /// Draws behind the screens; may be empty.
    engine::ObjRef<engine::Camera> m_BgCamera;
    /// The camera of every screen canvas.
    engine::ObjRef<engine::Camera> m_UiCamera;
    /// The full-screen shield image.
    engine::ObjRef<engine::Image> m_Shield;
    EaseType m_FadeInEaseType = EaseType::easeInOutExpo;
    EaseType m_FadeOutEaseType = EaseType::easeInOutExpo;
    /// The colour the shield fades to; its alpha is replaced by the fade.
    engine::Color m_ShieldColor = engine::Color::Black();

    // ---- the shield ----
    /// Only from SHIELD_OFF: SHIELD_ON, shield up and fully transparent (blocks input, shows nothing).
    void ShieldOn();
    /// Only from SHIELD_OFF: SHIELD_ON, shield up in m_ShieldColor.
    void ShieldOnColor();
    /// Only from SHIELD_ON: SHIELD_OFF, shield down.
    void ShieldOff();
    /// Fades the shield in over the current main screen, then has the manager load the next one.
    void FadeOutScene();
    /// Fades the shield away from the new main screen.
    void FadeInScene();
    /// End of the fade-out: SCENE_LOADING, then Manager::OnFadedOut (the shield stays up, opaque).
    void OnFadedOut();
    /// End of the fade-in: SHIELD_OFF, shield down, then Manager::OnFadedIn.
    void OnFadedIn();

    /// Switches the background camera's object on or off; nothing when there is none.
    void ActivateBackgroundCamera(bool active);
    engine::Camera* UICamera() const { return m_UiCamera.Get(); }
    /// The shield is up.
    bool Active() const { return m_Active; }
    /// Stores the flag and shows or hides the shield image's object to match.
    void SetActive(bool active);
    State GetState() const { return m_State; }

    /// The shield's colour now (what the fade wrote last); fully transparent without a shield image.
    engine::Color ShieldColorNow() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    /// The tween step, then the back key.
    void OnUpdate() override;
    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

private:
    /// Over the first frames: drag threshold for dense screens, canvas cameras, lowering a plain shield.
    engine::Routine StartUp();
    void SetShieldColor(engine::Color color);
    /// Starts a fade from `startAlpha` to `endAlpha` in `state`; a zero-length one completes at once.
    void StartFade(State state, float startAlpha, float endAlpha);

    bool m_Active = false;
    State m_State = State::SHIELD_OFF;
    EasingFunction m_FadeInEase = easeInOutExpo;
    EasingFunction m_FadeOutEase = easeInOutExpo;
    float m_StartAlpha = 0.0f;
    float m_EndAlpha = 0.0f;
};

} // namespace Kiln::View

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"

namespace game {

/// Fits an orthographic camera to the real screen. The game's stages are drawn for a 9:16 portrait screen
/// whose camera shows referenceOrthographicSize world units above and below its centre; on any other shape
/// the camera is resized so that the full reference width stays visible (maintainWidth), or kept at its size
/// and moved sideways (maintainWidth off). adaptPosition anchors the view to an edge so that what is drawn
/// against that edge stays there. The component can also shake the view.
///
/// "The screen" is the camera's pixel rectangle in the game view (engine::GameView: the view's pixels, bars
/// excluded, drawable pixels on high-density screens). The fit runs when the component is created (Init),
/// then again whenever the game view changes size (a resized window, a new display), not every frame;
/// updatePerFrame adds a refit every frame for authored uses. After every fit onChangeOrthographicSize is
/// raised with the camera's size, which is how KeepScale and PositionRelativeToScreen follow it.
///
/// A view with no area (a minimised window reports 0 x 0, which the view clamps to a pixel) would make the
/// aspect 0 or infinite and poison every size with NaN: while it lasts the last good fit is kept, and one
/// warning is logged per such spell.
///
/// Fields are authored by the scene builder before the component's OnCreate (GameObject::BuildScope).
/// Main thread.
class CameraScreenResolution final : public engine::Component {
public:
    enum class CamState { still = 0, shaking = 1 };

    // ---- authored ----
    /// Reference screen shape (x = width, y = height).
    engine::Vec2 referenceAspectRatio{9.0f, 16.0f};
    /// Camera half-height on the reference screen, world units.
    float referenceOrthographicSize = 6.4f;
    /// Fit the width; otherwise keep the camera's size and fit by position only.
    bool maintainWidth = true;
    /// With maintainWidth: screens wider than the reference keep the reference size.
    bool onlyScaleThinnerScreen = false;
    /// Edge anchoring: 0 keeps the centre; 1 keeps the top edge (the right edge when fitting by position);
    /// -1 the bottom (left) edge. Only -1, 0 and 1 are meaningful: other values assert in debug builds and
    /// are clamped into that range otherwise.
    int adaptPosition = 0;
    /// Shake amplitude, world units.
    float shakeMargin = 1.0f;
    /// Shake length, seconds of game time.
    float shakeTime = 1.0f;
    /// The camera being fitted; empty: the main camera (engine::Camera::Main) when the component is created.
    engine::ObjRef<engine::Camera> m_Camera;
    /// Refit every frame too (while still).
    bool updatePerFrame = false;

    // ---- state (read by the scene's other components and by tests) ----
    /// Reference half-width (referenceOrthographicSize x reference ratio) and half-height, world units.
    float defaultWidth = 0.0f;
    float defaultHeight = 0.0f;
    /// The camera's position when the component was first initialised: the authored position every fit
    /// starts from.
    engine::Vec3 CameraPos;
    CamState camState = CamState::still;
    /// Seconds shaken so far.
    float timerShake = 0.0f;
    /// Shake axis (world units per unit of amplitude).
    engine::Vec3 shakeDirection;

    /// (sender: this component, camera size in world units). Raised after every fit.
    engine::Event<float> onChangeOrthographicSize;

    /// referenceAspectRatio.x / referenceAspectRatio.y.
    float ReferenceAspectRatio() const;

    /// Takes the camera (the main one when m_Camera is empty), the authored position (first call only),
    /// the reference sizes, and fits. Runs when the component is created; call it again after changing
    /// the reference fields at run time.
    void Init();
    /// Fits the camera's size and position to the screen as it is now, then raises onChangeOrthographicSize.
    /// Nothing (the last fit stays) without a camera or while the view has no area.
    void UpdatePosAndSize();
    /// The per-frame step: advances a shake, or refits when updatePerFrame is set.
    void UpdateCam();
    /// Starts a shake along `initialDirection`: a 5 Hz oscillation about the fitted position whose amplitude
    /// falls linearly from shakeMargin to 0 over shakeTime, ending exactly on the fitted position.
    void ShakeCam(engine::Vec3 initialDirection);

    /// Reference ratio / camera aspect: the width-fit scale of the stage.
    float GetScaleRatio() const;
    /// (defaultHeight - defaultWidth / camera aspect) x adaptPosition: the width-fit y shift.
    float GetAdaptDelta() const;
    /// defaultWidth / camera aspect: the size that keeps the reference width visible.
    float GetOrthographicSize() const;

    /// The camera's size after the last fit over referenceOrthographicSize: how much more (or less) of the
    /// world the camera shows than on the reference screen. Equals GetScaleRatio() wherever the camera is
    /// fitted by width; differs where the camera kept its size (onlyScaleThinnerScreen on a wider screen,
    /// or maintainWidth off). 1 before the first fit.
    float GetFittedScaleRatio() const;
    /// How far the last fit moved the camera from CameraPos along y (0 when fitting by position).
    float GetFittedYShift() const;
    /// The camera position the last fit chose; the shake oscillates about it.
    engine::Vec3 FittedPosition() const { return m_fittedPosition; }
    /// The camera size the last fit chose (world units).
    float FittedOrthographicSize() const { return m_fittedSize; }
    /// A fit has succeeded at least once.
    bool HasFit() const { return m_hasFit; }

    /// adaptPosition as used: asserts on a value outside -1..1 in debug builds, clamps otherwise.
    static int CheckedAdaptPosition(int adaptPosition);
    /// A camera rectangle of fewer pixels than this on a side counts as no area.
    static constexpr float MIN_VIEW_PIXELS = 2.0f;
    /// Shake frequency in oscillations per second (the sine's argument grows by 2 x pi every 0.2 s).
    static constexpr float SHAKE_HZ = 5.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    /// The next frame while shaking; the fit follows the window size, whose changes bring their own frame.
    engine::FrameDemand NextFrameDemand() const override
    {
        return camState == CamState::shaking ? engine::FrameDemand::Next() : engine::FrameDemand::None();
    }

private:
    /// Camera aspect of a usable view; false (with the once-per-spell warning) when the view has no area.
    bool UsableAspect(const engine::Camera& camera, float& aspect);
    float CameraAspect() const;
    void Subscribe();

    bool m_initialised = false;
    bool m_hasFit = false;
    bool m_warnedNoArea = false;
    float m_fittedSize = 0.0f;
    engine::Vec3 m_fittedPosition;
    engine::Connection m_viewSubscription;
};

} // namespace game

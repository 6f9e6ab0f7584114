/*
 * Computes a camera size and position from the view's aspect, and shakes the object about that
 * position. OnCreate runs Init, which records the authored position and the reference sizes, and
 * then subscribes to view size changes; both routes meet in UpdatePosAndSize. A fitted position
 * starts from CameraPos, so repeated fits don't add up. The result stays in m_fittedSize and
 * m_fittedPosition, which the shake and the GetFitted methods read, while the other getters work
 * from the camera's aspect at the time of the call.
 */
#include "game/components/CameraScreenResolution.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/GameView.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace game {

float CameraScreenResolution::ReferenceAspectRatio() const
{
    return referenceAspectRatio.y != 0.0f ? referenceAspectRatio.x / referenceAspectRatio.y : 0.0f;
}

int CameraScreenResolution::CheckedAdaptPosition(int value)
{
    assert(value >= -1 && value <= 1 && "CameraScreenResolution::adaptPosition must be -1, 0 or 1");
    return std::clamp(value, -1, 1);
}

void CameraScreenResolution::OnCreate()
{
    Init();
    // Also runs when Init found no camera; UpdatePosAndSize then does nothing until a later Init
    // succeeds.
    Subscribe();
}

void CameraScreenResolution::Subscribe()
{
    if (m_viewSubscription.Connected()) return;
    // A refit on every change of the view's size, not a poll every frame.
    m_viewSubscription =
        engine::App::Current().Slot<engine::GameView>().onViewSizeChanged.Subscribe(this, [this](int, int) { UpdatePosAndSize(); });
}

void CameraScreenResolution::Init()
{
    if (!m_Camera) m_Camera = engine::Camera::Main();
    engine::Camera* camera = m_Camera.Get();
    if (!camera) {
        engine::Log::Error("CameraScreenResolution on {0} has no camera to fit (no main camera either)",
                           gameObject()->name());
        return;
    }
    // The authored position is taken once: a second Init must not take an already fitted position for it.
    if (!m_initialised) CameraPos = camera->transform().position();
    m_initialised = true;
    // With the default 9:16 and 6.4 this gives 6.4 x 0.5625 = 3.6. Both sizes must be set before
    // the fit below reads them.
    defaultWidth = referenceOrthographicSize * ReferenceAspectRatio();
    defaultHeight = referenceOrthographicSize;
    UpdatePosAndSize();
}

float CameraScreenResolution::CameraAspect() const
{
    const engine::Camera* camera = m_Camera.Get();
    // Without a camera the reference ratio stands in, so GetScaleRatio gives 1 and GetAdaptDelta
    // 0.
    return camera ? camera->aspect() : ReferenceAspectRatio();
}

bool CameraScreenResolution::UsableAspect(const engine::Camera& camera, float& aspect)
{
    const engine::Rect r = camera.pixelRect();
    aspect = r.height > 0.0f ? r.width / r.height : 0.0f;
    // The pixel minimum is needed besides the finite test: a 1 x 1 view has a valid aspect of 1
    // and would otherwise be fitted.
    const bool usable = r.width >= MIN_VIEW_PIXELS && r.height >= MIN_VIEW_PIXELS && std::isfinite(aspect) && aspect > 0.0f;
    if (!usable) {
        if (!m_warnedNoArea)
            engine::Log::Warning("The view has no area ({0} x {1} pixels): {2} keeps its last camera fit", r.width,
                                 r.height, gameObject()->name());
        m_warnedNoArea = true;
        return false;
    }
    m_warnedNoArea = false;
    return true;
}

void CameraScreenResolution::UpdatePosAndSize()
{
    engine::Camera* camera = m_Camera.Get();
    if (!camera || !m_initialised) return;
    float aspect = 0.0f;
    if (!UsableAspect(*camera, aspect)) return;

    const float adapt = static_cast<float>(CheckedAdaptPosition(adaptPosition));
    float size = camera->orthographicSize;
    engine::Vec3 position = CameraPos;
    if (maintainWidth) {
        if (onlyScaleThinnerScreen && aspect > ReferenceAspectRatio()) size = referenceOrthographicSize;
        else size = defaultWidth / aspect;
        // At aspect 0.45 the size is 3.6 / 0.45 = 8; with adaptPosition 1, y moves by 6.4 - 8 =
        // -1.6, so the top edge stays 6.4 above CameraPos.y.
        position.y = CameraPos.y + (defaultHeight - size) * adapt;
    } else {
        // At size 6.4 and aspect 0.75 the half-width is 4.8; adaptPosition 1 moves x by 3.6 - 4.8
        // = -1.2, which holds the right edge at 3.6.
        position.x = CameraPos.x + (defaultWidth - size * aspect) * adapt;
    }
    camera->orthographicSize = size;
    // A shake in progress owns the position until it ends; it ends on the new fitted position.
    if (camState == CamState::still) camera->transform().SetPosition(position);
    m_fittedSize = size;
    m_fittedPosition = position;
    m_hasFit = true;
    onChangeOrthographicSize.Raise(this, size);
}

void CameraScreenResolution::OnUpdate()
{
    UpdateCam();
}

void CameraScreenResolution::UpdateCam()
{
    if (camState == CamState::shaking) {
        timerShake += engine::App::Current().time().deltaTime();
        if (timerShake >= shakeTime) {
            // The last frame puts the object exactly where the fit put the camera: no leftover offset.
            timerShake = 0.0f;
            camState = CamState::still;
            transform().SetPosition(m_fittedPosition);
            return;
        }
        // The 0.5 starts the sine at its peak. With the defaults, at 0.1 s the argument is 1.5 pi,
        // the sine -1 and the offset -0.9 times shakeDirection.
        const float s = std::sin((timerShake * 2.0f * SHAKE_HZ + 0.5f) * std::numbers::pi_v<float>);
        const float amplitude = shakeMargin * (shakeTime - timerShake) * s;
        transform().SetPosition(m_fittedPosition + shakeDirection * amplitude);
        return;
    }
    if (updatePerFrame) UpdatePosAndSize();
}

void CameraScreenResolution::ShakeCam(engine::Vec3 initialDirection)
{
    // timerShake is left alone: a call during a shake changes the axis but not the time left.
    shakeDirection = initialDirection;
    camState = CamState::shaking;
}

float CameraScreenResolution::GetScaleRatio() const
{
    const float aspect = CameraAspect();
    return aspect > 0.0f ? ReferenceAspectRatio() / aspect : 1.0f;
}

float CameraScreenResolution::GetAdaptDelta() const
{
    const float aspect = CameraAspect();
    if (aspect <= 0.0f) return 0.0f;
    // Uses the width fit whatever the flags say; GetFittedYShift tells the shift the last fit
    // chose.
    return (defaultHeight - defaultWidth / aspect) * static_cast<float>(CheckedAdaptPosition(adaptPosition));
}

float CameraScreenResolution::GetOrthographicSize() const
{
    const float aspect = CameraAspect();
    return aspect > 0.0f ? defaultWidth / aspect : referenceOrthographicSize;
}

float CameraScreenResolution::GetFittedScaleRatio() const
{
    if (!m_hasFit || referenceOrthographicSize <= 0.0f) return 1.0f;
    return m_fittedSize / referenceOrthographicSize;
}

float CameraScreenResolution::GetFittedYShift() const
{
    return m_hasFit ? m_fittedPosition.y - CameraPos.y : 0.0f;
}

} // namespace game

/*
 * Records the object's scale and height once in OnStart, then Apply rewrites both from those
 * records after each camera fit.
 */
#include "game/components/KeepScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/components/CameraScreenResolution.h"

namespace game {

void KeepScale::OnStart()
{
    m_authoredScale = transform().localScale();
    m_authoredY = transform().position().y;
    m_started = true;
    CameraScreenResolution* fit = cameraScreenResolution.Get();
    if (!fit) {
        engine::Log::Warning("KeepScale on {0} has no camera fitting to follow", gameObject()->name());
        return;
    }
    m_subscription = fit->onChangeOrthographicSize.Subscribe(this, [this](engine::Object*, float) { Apply(); });
    Apply();
}

void KeepScale::Apply()
{
    const CameraScreenResolution* fit = cameraScreenResolution.Get();
    // A call before OnStart would overwrite the authored values with the member defaults, and
    // OnStart would then record the wrong ones.
    if (!m_started || !fit || !fit->HasFit()) return;
    const float ratio = fit->GetFittedScaleRatio();
    transform().SetLocalScale(m_authoredScale * ratio);
    const engine::Vec3 p = transform().position();
    // Authored y 2 with a shift of -0.5 gives 1.5, however often it runs.
    transform().SetPosition({p.x, m_authoredY + fit->GetFittedYShift(), p.z});
}

} // namespace game

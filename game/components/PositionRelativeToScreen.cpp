/*
 * Turns a fraction of the view into a world x and y through the main camera. OnStart picks one
 * signal to listen to, the camera fit's or else the view's, and either one leads to Apply, which
 * reads view and camera afresh.
 */
#include "game/components/PositionRelativeToScreen.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "game/components/CameraScreenResolution.h"

namespace game {

void PositionRelativeToScreen::OnStart()
{
    CameraScreenResolution* fit = cameraScreenResolution.Get();
    // Looked up once here, so a main camera that appears later is used by Apply, but its fit is
    // not subscribed to.
    if (!fit)
        if (engine::Camera* main = engine::Camera::Main()) fit = main->gameObject()->GetComponent<CameraScreenResolution>();

    if (fit) {
        // After the camera has been refitted, not merely after the view changed: the conversion must see
        // the new camera size and position.
        m_fitSubscription = fit->onChangeOrthographicSize.Subscribe(this, [this](engine::Object*, float) { Apply(); });
    } else {
        m_viewSubscription =
            engine::App::Current().Slot<engine::GameView>().onViewSizeChanged.Subscribe(this, [this](int, int) { Apply(); });
    }
    Apply();
}

void PositionRelativeToScreen::Apply()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        if (!m_warnedNoCamera)
            engine::Log::Warning("PositionRelativeToScreen on {0} has no main camera to place it with", gameObject()->name());
        m_warnedNoCamera = true;
        return;
    }
    // Rearms the warning, so losing the camera again is logged once more.
    m_warnedNoCamera = false;
    const engine::GameView& view = engine::App::Current().Slot<engine::GameView>();
    const float w = static_cast<float>(view.width());
    const float h = static_cast<float>(view.height());
    if (w < CameraScreenResolution::MIN_VIEW_PIXELS || h < CameraScreenResolution::MIN_VIEW_PIXELS) return;
    // Ratio (0.5, 0.25) in a 1000 x 800 view gives the screen point (500, 200).
    const engine::Vec3 world = camera->ScreenToWorldPoint({relativePosRatio.x * w, relativePosRatio.y * h, relativePosRatio.z});
    const engine::Vec3 p = transform().position();
    transform().SetPosition({world.x, world.y, p.z});
}

} // namespace game

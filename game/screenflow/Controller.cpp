#include "game/screenflow/Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/DontChangeCanvasCamera.h"
#include "game/screenflow/ManagerObject.h"
#include "game/screenflow/SceneAnimation.h"

namespace Kiln::View {

void Controller::OnKeyBack()
{
    Manager::Close();
}

void Controller::Show()
{
    if (SceneAnimation* trigger = Animation.Get()) trigger->StartShow();
    else engine::Log::Error("Screen {0} has no show/hide trigger", SceneName());
}

void Controller::Hide()
{
    if (SceneAnimation* trigger = Animation.Get()) trigger->StartHide();
    else engine::Log::Error("Screen {0} has no show/hide trigger", SceneName());
}

void Controller::SetupCanvas(int sortingOrder)
{
    if (!m_Canvas) m_Canvas = gameObject()->GetComponentInChildren<engine::Canvas>(true);
    engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas) {
        engine::Log::Error("Screen {0} has no canvas", SceneName());
        return;
    }
    if (canvas->worldCamera) return;   // a canvas that names its camera keeps it and its order
    canvas->sortingOrder = sortingOrder;
    ManagerObject* host = Manager::Object();
    canvas->worldCamera = host ? host->UICamera() : nullptr;
    // Overlay canvases draw above every camera canvas, the host's shield included: put the screen under the
    // UI camera like the canvases the host object found at start-up, so the shield and the overlay order hold.
    if (canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay && canvas->worldCamera &&
        !canvas->gameObject()->GetComponent<DontChangeCanvasCamera>())
        canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
}

void Controller::CreateShield()
{
    engine::Canvas* canvas = m_Canvas.Get();
    if (m_Shield || !canvas || canvas->sortingOrder < 1) return;

    engine::GameObject* shield = engine::GameObject::Create(SHIELD_NAME, canvas->gameObject());
    shield->SetLayer(UI_LAYER);
    shield->SetSiblingIndex(0);   // drawn behind everything else of the screen
    auto* rect = shield->AddComponent<engine::RectTransform>();
    auto* image = shield->AddComponent<engine::Image>();
    image->color = Manager::ShieldColor();
    image->raycastTarget = true;   // catches every tap that misses the screen's own controls

    engine::Transform& t = shield->transform();
    t.SetLocalScale(engine::Vec3::One());
    const engine::Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, p.y, 0.0f});

    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->SetOffsetMax({SHIELD_OVERHANG, SHIELD_OVERHANG});
    rect->SetOffsetMin({-SHIELD_OVERHANG, -SHIELD_OVERHANG});
    m_Shield = shield;
}

} // namespace Kiln::View

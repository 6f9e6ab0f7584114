#include "game/screenflow/ManagerObject.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/DontChangeCanvasCamera.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/SortingLayers.h"

#include <vector>

namespace Kiln::View {

namespace {

// Every canvas in the loaded scenes and the persistent one, inactive ones included.
std::vector<engine::Canvas*> AllCanvases()
{
    engine::SceneManager& scenes = engine::App::Current().scenes();
    std::vector<engine::Scene*> all{&scenes.PersistentScene()};
    for (engine::Scene* scene : scenes.GetLoadedScenes()) all.push_back(scene);
    std::vector<engine::Canvas*> out;
    for (engine::Scene* scene : all)
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>(true)) out.push_back(canvas);
    return out;
}

} // namespace

// ---- the framework's own template ----

void ManagerObject::RegisterDefaultTemplate()
{
    if (engine::ResourceStore::HasTemplate(TEMPLATE_PATH)) return;
    engine::ResourceStore::RegisterTemplate(TEMPLATE_PATH, &ManagerObject::BuildDefaultTemplate);
}

engine::GameObject* ManagerObject::BuildDefaultTemplate(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::Create(TEMPLATE_PATH, parent);
    auto* host = root->AddComponent<ManagerObject>();

    // Behind the screens: clears the view and draws the world of screens without a camera of their own.
    engine::GameObject* bgObject = engine::GameObject::Create("BackgroundCamera", root);
    auto* bgCamera = bgObject->AddComponent<engine::Camera>();
    bgCamera->depth = -1.0f;
    bgCamera->clearFlags = engine::CameraClear::SolidColor;
    bgCamera->backgroundColor = engine::Color::Black();
    bgCamera->isMainCamera = true;

    // The screens' canvases are drawn through it; it draws no world objects of its own.
    engine::GameObject* uiObject = engine::GameObject::Create("UICamera", root);
    auto* uiCamera = uiObject->AddComponent<engine::Camera>();
    uiCamera->depth = 1.0f;
    uiCamera->clearFlags = engine::CameraClear::Nothing;
    uiCamera->cullingMask = 1u << Controller::UI_LAYER;

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
    canvasObject->SetLayer(Controller::UI_LAYER);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->sortingOrder = SortingLayers::HOST_SHIELD;

    engine::GameObject* shieldObject = engine::GameObject::Create("Shield", canvasObject);
    shieldObject->SetLayer(Controller::UI_LAYER);
    shieldObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* shield = shieldObject->AddComponent<engine::Image>();
    shield->color = engine::Color::Clear();
    shield->raycastTarget = true;   // blocks every tap while it is up, even fully transparent
    shieldObject->SetActive(false);

    host->m_Canvas = canvas;
    host->m_BgCamera = bgCamera;
    host->m_UiCamera = uiCamera;
    host->m_Shield = shield;
    host->m_FadeInEaseType = EaseType::easeInOutExpo;
    host->m_FadeOutEaseType = EaseType::easeInOutExpo;
    host->m_ShieldColor = engine::Color::Black();
    return root;
}

// ---- lifecycle ----

void ManagerObject::OnCreate()
{
    if (ManagerObject* existing = Manager::Object(); existing && existing != this) {
        engine::Log::Warning("A second ManagerObject destroys itself");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // The engine's event system belongs to the run rather than to a scene object: making sure it exists is
    // all there is to do, and it survives every scene load by construction.
    engine::EventSystem::Current();
    m_FadeInEase = GetEasingFunction(m_FadeInEaseType);
    m_FadeOutEase = GetEasingFunction(m_FadeOutEaseType);
}

void ManagerObject::OnStart()
{
    if (IsDestroyRequested() || gameObject()->IsDestroyRequested()) return;
    StartRoutine(StartUp());
}

engine::Routine ManagerObject::StartUp()
{
    co_await engine::NextFrame();

    if (engine::EventSystem* events = engine::EventSystem::Find()) {
        // Dense screens: a finger's wobble covers more pixels, so a tap would turn into a drag too easily.
        const float dpi = engine::App::Current().Slot<engine::GameView>().dpi();
        events->pixelDragThreshold = engine::EventSystem::DpiScaledThreshold(events->pixelDragThreshold, dpi);
    }

    engine::Canvas* own = m_Canvas.Get();
    if (own && !own->worldCamera) own->worldCamera = UICamera();
    for (engine::Canvas* canvas : AllCanvases()) {
        if (!canvas->isRootCanvas()) continue;   // nested canvases take their root's mode and camera
        if (canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) continue;
        if (canvas->gameObject()->GetComponent<DontChangeCanvasCamera>()) continue;
        canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = UICamera();
    }

    co_await engine::NextFrame();
    ShieldOff();   // a plain shield raised while starting up; a fade is left alone
}

void ManagerObject::OnUpdate()
{
    Tweener::OnUpdate();
    if (!engine::Input::Get().GetKeyDown(engine::Key::Back)) return;
    if (Manager::IsActiveShield()) return;   // stacking, closing, fading, or the loading overlay is up
    if (Controller* top = Manager::TopController()) top->OnKeyBack();
}

// ---- the shield ----

void ManagerObject::SetActive(bool active)
{
    m_Active = active;
    if (engine::Image* shield = m_Shield.Get()) shield->gameObject()->SetActive(active);
}

void ManagerObject::SetShieldColor(engine::Color color)
{
    if (engine::Image* shield = m_Shield.Get()) shield->color = color;
}

engine::Color ManagerObject::ShieldColorNow() const
{
    const engine::Image* shield = m_Shield.Get();
    return shield ? shield->color : engine::Color::Clear();
}

void ManagerObject::ShieldOn()
{
    if (m_State != State::SHIELD_OFF) return;
    m_State = State::SHIELD_ON;
    SetActive(true);
    SetShieldColor(engine::Color::Clear());
}

void ManagerObject::ShieldOnColor()
{
    if (m_State != State::SHIELD_OFF) return;
    m_State = State::SHIELD_ON;
    SetActive(true);
    SetShieldColor(m_ShieldColor);
}

void ManagerObject::ShieldOff()
{
    if (m_State != State::SHIELD_ON) return;
    m_State = State::SHIELD_OFF;
    SetActive(false);
}

void ManagerObject::FadeOutScene()
{
    if (IsDestroyRequested()) return;
    StartFade(State::SHIELD_FADE_OUT, 0.0f, 1.0f);
}

void ManagerObject::FadeInScene()
{
    if (IsDestroyRequested()) return;
    StartFade(State::SHIELD_FADE_IN, 1.0f, 0.0f);
}

void ManagerObject::StartFade(State state, float startAlpha, float endAlpha)
{
    SetActive(true);
    m_StartAlpha = startAlpha;
    m_EndAlpha = endAlpha;
    m_State = state;
    m_AnimationDuration = Manager::SceneFadeDuration();
    if (m_AnimationDuration > 0.0f) {
        Play();
        return;
    }
    // A cut: no colour is shown, but the shield blocks input until the new main screen is in.
    Stop(false);
    SetShieldColor(engine::Color::Clear());
    OnEndAnimation();
}

void ManagerObject::ApplyProgress(float progress)
{
    const EasingFunction curve = m_State == State::SHIELD_FADE_IN ? m_FadeInEase : m_FadeOutEase;
    // The exponential curves stop a hair short of their ends; the last step lands on the end exactly, so
    // the shield is fully opaque while the scene loads.
    const float alpha = progress >= 1.0f ? m_EndAlpha : curve(m_StartAlpha, m_EndAlpha, progress);
    SetShieldColor({m_ShieldColor.r, m_ShieldColor.g, m_ShieldColor.b, alpha});
}

void ManagerObject::OnEndAnimation()
{
    if (m_State == State::SHIELD_FADE_OUT) OnFadedOut();
    else if (m_State == State::SHIELD_FADE_IN) OnFadedIn();
}

void ManagerObject::OnFadedOut()
{
    m_State = State::SCENE_LOADING;
    Manager::OnFadedOut();
}

void ManagerObject::OnFadedIn()
{
    if (IsDestroyRequested()) return;
    m_State = State::SHIELD_OFF;
    SetActive(false);
    Manager::OnFadedIn();
}

void ManagerObject::ActivateBackgroundCamera(bool active)
{
    if (engine::Camera* camera = m_BgCamera.Get()) camera->gameObject()->SetActive(active);
}

} // namespace Kiln::View

#include "game/screens/splash/StartupScenes.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/launch/Launcher.h"
#include "engine/platform/Translation.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GameView.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/analytics/FirebaseManager.h"
#include "game/components/CameraScreenResolution.h"
#include "game/components/KeepScale.h"
#include "game/screenflow/SortingLayers.h"
#include "game/screens/splash/LoadingController.h"
#include "game/screens/splash/LoadingIndicator.h"
#include "game/screens/splash/MainController.h"
#include "game/screens/splash/StartupTrace.h"
#include "game/screens/splash/StartupWarmup.h"

#include <fmt/format.h>

namespace game {

namespace {

using engine::Color;
using engine::UiFactory;
using engine::UiPlacement;
using engine::Vec2;

constexpr const char* LABEL_FONT = "Fonts/Quicksand-Bold";
constexpr Color INK = Color::FromHex(0x6B4A63);            // the skin's plum: text and outlines
constexpr Color SPLASH_SKY = Color::FromHex(0xF3E1F3);     // between the splash picture's pink and lilac
constexpr float CANVAS_MATCH = 0.5f;
constexpr float BAR_LABEL_SIZE = 26.0f;

// The overlay's look.
constexpr Color DIM_COLOR{0.20f, 0.12f, 0.22f, 0.45f};
constexpr float DIM_OVERHANG = 2.0f;
constexpr Vec2 CARD_SIZE{300.0f, 260.0f};
constexpr Vec2 SPINNER_SIZE{128.0f, 128.0f};
constexpr float SPINNER_Y = 32.0f;
constexpr float LOADING_LABEL_Y = -82.0f;
constexpr float LOADING_LABEL_SIZE = 32.0f;
constexpr const char* LOADING_TEXT = engine::TrLater("Loading\xE2\x80\xA6");   // "Loading…"

engine::FontPtr LabelFont()
{
    engine::FontPtr font = engine::App::Current().resources().Load<engine::Font>(LABEL_FONT);
    if (!font) engine::Log::Warning("Font {0} not found; the label uses the UI font", LABEL_FONT);
    return font;
}

engine::SpritePtr Sprite(const char* path)
{
    engine::SpritePtr sprite = engine::App::Current().resources().LoadSprite(path);
    if (!sprite) engine::Log::Warning("Sprite {0} not found", path);
    return sprite;
}

} // namespace

void StartupScenes::RegisterStartupScenes()
{
    engine::SceneManager::RegisterScene(MainController::MAIN_SCENE_NAME, &BuildMainScene);
    engine::SceneManager::RegisterScene(LoadingController::LOADING_SCENE_NAME, &BuildLoadingScene);
}

void StartupScenes::AddStartupOptions(engine::LaunchSetup& setup)
{
    setup.options.push_back({QUIT_WHEN_INTERACTIVE_OPTION, false, "",
                             "end the run once the first screen takes input (start-up timing; see --timings)"});
}

void StartupScenes::StartStartup(engine::App& app, const engine::LaunchArgs& args)
{
    app.Slot<engine::GameView>().barColor = BAR_COLOR;
    StartupTrace::Install(app, {.quitWhenInteractive = args.Has(QUIT_WHEN_INTERACTIVE_OPTION), .log = args.timings});
}

void StartupScenes::BuildMainScene(engine::Scene&)
{
    using namespace engine;

    // The root first: the screen flow finds a scene's controller on its first root objects.
    GameObject* root = GameObject::Create(MainController::MAIN_SCENE_NAME);
    auto* controller = root->AddComponent<MainController>();
    controller->warmup = root->AddComponent<StartupWarmup>();

    // The world: a camera fitted to the screen's shape, and the splash picture as a backdrop that keeps
    // covering the view above and below the canvas's picture on screens taller than 9:16.
    GameObject* cameraObject = GameObject::Create("Splash Camera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->orthographicSize = CAMERA_SIZE;
    camera->backgroundColor = SPLASH_SKY;
    // Above the host object's background camera (depth -1), below its UI camera.
    camera->depth = 0.0f;
    auto* fit = cameraObject->AddComponent<CameraScreenResolution>();
    fit->referenceOrthographicSize = CAMERA_SIZE;
    fit->maintainWidth = true;
    fit->adaptPosition = 0;
    controller->SetCamera(camera);

    if (SpritePtr picture = Sprite(SPLASH_SPRITE)) {
        GameObject* backdrop = GameObject::Create("Backdrop");
        backdrop->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        backdrop->transform().SetLocalScale({BACKDROP_SCALE, BACKDROP_SCALE, 1.0f});
        auto* renderer = backdrop->AddComponent<SpriteRenderer>();
        renderer->sprite = picture;
        renderer->sortingOrder = -100;
        backdrop->AddComponent<KeepScale>()->cameraScreenResolution = fit;
    }

    // The screen: the splash picture at its reference size, centred, with the bar in its band.
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", nullptr,
                                             {.mode = Canvas::RenderMode::ScreenSpaceOverlay,
                                              .sortingOrder = Kiln::View::SortingLayers::SCREEN_BASE,
                                              .referenceSize = SPLASH_SIZE,
                                              .matchWidthOrHeight = CANVAS_MATCH});
    controller->SetCanvas(canvas);
    Image* splash = UiFactory::CreateImage(canvas->gameObject(), "Splash", UiPlacement::Center(SPLASH_SIZE),
                                           Sprite(SPLASH_SPRITE));
    splash->raycastTarget = false;

    // The bar's rectangle is twice its track's height: the track takes its middle half.
    const float barCentre = SPLASH_SIZE.y * 0.5f - (BAR_TOP + BAR_BOTTOM) * 0.5f;
    const float trackHeight = BAR_BOTTOM - BAR_TOP;
    Slider* bar = UiFactory::CreateSlider(splash->gameObject(), "LoadingBar",
                                          UiPlacement::Center({BAR_WIDTH, trackHeight * 2.0f}, {0.0f, barCentre}),
                                          {.value = 0.0f,
                                           .backgroundSprite = Sprite("UI/loading_track"),
                                           .fillSprite = Sprite("UI/loading_fill"),
                                           .handleSize = 0.0f});
    // A display: a bar the player could drag would set the very value the bar routine reads to stop.
    bar->interactable = false;
    bar->transition = Selectable::Transition::None;
    controller->loadProgress = bar;
    Text* label = UiFactory::CreateText(bar->gameObject(), "Label", UiPlacement::Stretch({0.0f, 0.25f}, {1.0f, 0.75f}),
                                        fmt::format(fmt::runtime(MainController::LOADING_LABEL_FORMAT), 0),
                                        {.size = BAR_LABEL_SIZE, .color = INK, .font = LabelFont()});
    label->raycastTarget = false;
    controller->loadProgressLabel = label;

    // Services that live for the whole run: the analytics facade starts its readiness check as this scene
    // is built, and moves its object to the scene that survives loads (a second copy removes itself).
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<FirebaseManager>();
}

void StartupScenes::BuildLoadingScene(engine::Scene&)
{
    using namespace engine;
    GameObject* root = GameObject::Create(LoadingController::LOADING_SCENE_NAME);
    auto* controller = root->AddComponent<LoadingController>();
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", root,
                                             {.mode = Canvas::RenderMode::ScreenSpaceOverlay,
                                              .sortingOrder = Kiln::View::SortingLayers::LOADING_OVERLAY,
                                              .referenceSize = SPLASH_SIZE,
                                              .matchWidthOrHeight = CANVAS_MATCH});
    controller->SetCanvas(canvas);

    RectTransform* look = UiFactory::CreateRect(canvas->gameObject(), "Look", UiPlacement::Fill());
    auto* group = look->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = true;   // the dim takes taps while it is still transparent
    auto* indicator = look->gameObject()->AddComponent<LoadingIndicator>();
    indicator->group = group;

    Image* dim = UiFactory::CreateImage(look->gameObject(), "Dim", UiPlacement::Fill(-DIM_OVERHANG), nullptr, DIM_COLOR);
    dim->raycastTarget = true;
    Image* card = UiFactory::CreateImage(look->gameObject(), "Card", UiPlacement::Center(CARD_SIZE), Sprite("UI/panel"));
    card->raycastTarget = false;
    Image* spinner = UiFactory::CreateImage(card->gameObject(), "Spinner", UiPlacement::Center(SPINNER_SIZE, {0.0f, SPINNER_Y}),
                                            Sprite("UI/spinner"));
    spinner->raycastTarget = false;
    indicator->spinner = spinner->gameObject();
    UiFactory::CreateText(card->gameObject(), "Label", UiPlacement::Center({CARD_SIZE.x - 20.0f, 50.0f}, {0.0f, LOADING_LABEL_Y}),
                          engine::Tr(LOADING_TEXT), {.size = LOADING_LABEL_SIZE, .color = INK, .font = LabelFont()});
}

} // namespace game

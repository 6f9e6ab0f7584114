// The game's registration with the launcher. Until the splash screen exists, "Main" is a plain scene that
// shows the game's name on a pastel background.
#include "game/app/GameSetup.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/launch/Launcher.h"
#include "engine/launch/StartupMarks.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/WorldText.h"
#include "engine/resources/ResourceStore.h"

namespace game {

namespace {

constexpr const char* MAIN_SCENE_NAME = "Main";
constexpr const char* GAME_TITLE = "Poppet";
constexpr const char* TITLE_FONT = "Fonts/Quicksand-Bold";
/// Half the visible height in world units: the 9:16 reference view of the game's stages.
constexpr float MAIN_CAMERA_SIZE = 6.4f;
constexpr engine::Color MAIN_BACKGROUND = engine::Color::FromHex(0xFBE3EE);   // pale rose
constexpr engine::Color TITLE_COLOR = engine::Color::FromHex(0xC2477A);       // deep rose
constexpr int TITLE_PIXEL_SIZE = 128;
constexpr float TITLE_PIXELS_PER_UNIT = 100.0f;

void BuildMainScene(engine::Scene&)
{
    using namespace engine;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->orthographicSize = MAIN_CAMERA_SIZE;
    camera->backgroundColor = MAIN_BACKGROUND;

    FontPtr font = App::Current().resources().Load<Font>(TITLE_FONT);
    if (!font) {
        Log::Warning("Font {0} not found; \"Main\" shows its background only", TITLE_FONT);
        return;
    }
    GameObject* title = GameObject::Create("Title");
    title->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto* text = title->AddComponent<WorldText>();
    text->font = font;
    text->text = GAME_TITLE;
    text->style.size = TITLE_PIXEL_SIZE;
    text->style.align = TextAlign::Center;
    text->color = TITLE_COLOR;
    text->pixelsPerUnit = TITLE_PIXELS_PER_UNIT;
}

} // namespace

void RegisterGame(engine::LaunchSetup& setup)
{
    setup.title = GAME_TITLE;
    engine::SceneManager::RegisterScene(MAIN_SCENE_NAME, &BuildMainScene);
    setup.onStart = [](engine::App& app, const engine::LaunchArgs&) {
        // The stand-in takes no input, so it counts as interactive as soon as it has been built.
        app.scenes().onSceneLoaded.Subscribe([](engine::Scene* scene, engine::LoadSceneMode) {
            if (scene && scene->name() == MAIN_SCENE_NAME) engine::StartupMarks::MarkInteractive();
        });
    };
}

} // namespace game

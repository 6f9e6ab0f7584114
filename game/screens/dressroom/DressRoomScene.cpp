// The dress room's scene: the stage (a photo-studio backdrop, a pedestal and the doll resting at x 0), the
// inventory panel as a bottom sheet, the colour panel at the left above it (hidden until a colourable slot
// is chosen; the doll slides right to make room), and a bar of round buttons under the banner strip: back,
// undo, redo, reset, shop and save, with a reload button for debug mode. Canvas units of the 640 x 1136
// reference screen; world units for the stage, whose camera shows 6.4 units above and below its centre on
// the reference 9:16 screen.
#include "game/screens/dressroom/DressRoomScene.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Translation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/components/CameraScreenResolution.h"
#include "game/components/DebugSwitchActive.h"
#include "game/components/KeepScale.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/ColorPickerControl.h"
#include "game/doll/DollTemplates.h"
#include "game/pictures/PictureLoader.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/dressroom/DressRoomController.h"
#include "game/screens/dressroom/LayerNudgeControls.h"
#include "game/screens/dressroom/SurpriseControls.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/ScreenPrefetch.h"
#include "game/screens/sharescreenshot/BusyButtonLook.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using L = DialogLayout;

// ---- stage (world units) ----
constexpr float CAMERA_SIZE = 6.4f;
constexpr engine::Color STAGE_COLOR = engine::Color::FromHex(0xFBE3EE);   // pale rose, behind the backdrop
/// The backdrop: the catalogue's photo studio, scaled to cover the reference view (7.2 x 12.8 units).
constexpr int32_t BACKDROP_ITEM_ID = 219;
constexpr int32_t DEFAULT_BODY_ITEM_ID = 1;   // the skin slot of a new CharacterData
constexpr float BACKDROP_SCALE = 1.13f;
constexpr int BACKDROP_ORDER = -1000;
/// The doll rests at x 0 (the slide relies on it), its feet just above the inventory's top edge.
constexpr Vec3 DOLL_POSITION{0.0f, -1.05f, 0.0f};
constexpr float DOLL_SCALE = 0.62f;
/// The pedestal and the shadow stand under the doll's feet and slide with it (doll units, under its scale).
constexpr Vec3 PEDESTAL_POSITION{0.0f, -0.44f, 0.0f};
constexpr float PEDESTAL_SCALE = 0.9f;
constexpr int PEDESTAL_ORDER = -20;
constexpr Vec3 SHADOW_POSITION{0.0f, -0.05f, 0.0f};
constexpr float SHADOW_SCALE = 1.0f;
constexpr int SHADOW_ORDER = -10;

// ---- interface (canvas units) ----
/// The inventory's top edge above the bottom of the screen.
constexpr float INVENTORY_HEIGHT = 460.0f;
/// The colour panel (the template's size, a little smaller here) at the left, above the inventory.
constexpr float PICKER_SCALE = 0.95f;
constexpr Vec2 PICKER_TEMPLATE_SIZE = DollTemplates::COLOR_PANEL_SIZE;
constexpr Vec2 PICKER_POSITION{12.0f + 0.5f * PICKER_TEMPLATE_SIZE.x * PICKER_SCALE,
                               INVENTORY_HEIGHT + 12.0f + 0.5f * PICKER_TEMPLATE_SIZE.y * PICKER_SCALE};
/// The strip the banner ad takes at the top, then the button bar under it.
constexpr float BANNER_STRIP = 100.0f;
constexpr Vec2 BAR_SIZE{640.0f, 124.0f};
constexpr float BUTTON_DIAMETER = 88.0f;
constexpr float BUTTON_PITCH = 102.0f;
constexpr float BUTTON_Y = 14.0f;
constexpr float CAPTION_Y = -44.0f;
constexpr Vec2 CAPTION_SIZE{100.0f, 28.0f};
constexpr float SPINNER_SIZE = 52.0f;
constexpr Vec2 RELOAD_SIZE{150.0f, 64.0f};

engine::SpriteRenderer* StageSprite(GameObject* parent, const char* name, engine::SpritePtr sprite, Vec3 position,
                                    float scale, int order)
{
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale({scale, scale, 1.0f});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = order;
    return renderer;
}

engine::Button* BarButton(GameObject* bar, const char* name, const char* sprite, const char* caption, int slot)
{
    const float x = (static_cast<float>(slot) - 2.5f) * BUTTON_PITCH;
    engine::Button* button = L::IconButton(bar, name, sprite, {x, BUTTON_Y}, BUTTON_DIAMETER);
    button->gameObject()->AddComponent<engine::AccessibleLabel>()->text = caption;
    L::Label(bar, std::string(name) + "Caption", caption, {x, CAPTION_Y}, CAPTION_SIZE, L::CAPTION_SIZE, L::INK,
             engine::TextAnchor::MiddleCenter, true);
    return button;
}

void BuildStage(GameObject* root, DressRoomController& screen)
{
    GameObject* stage = GameObject::Create("Stage", root);

    GameObject* cameraObject = GameObject::Create("Main Camera", stage);
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->orthographicSize = CAMERA_SIZE;
    camera->backgroundColor = STAGE_COLOR;
    auto* fit = cameraObject->AddComponent<CameraScreenResolution>();
    fit->referenceOrthographicSize = CAMERA_SIZE;
    fit->m_Camera = camera;
    screen.SetCamera(camera);

    engine::SpritePtr backdrop;
    if (auto row = SQLDatabaseWrapper::GetCosmeticItemData(BACKDROP_ITEM_ID)) backdrop = PictureLoader::GetItemSprite(*row);
    if (!backdrop) engine::Log::Warning("The dress room's backdrop (item {0}) is missing; the stage shows its colour", BACKDROP_ITEM_ID);
    engine::SpriteRenderer* back = StageSprite(stage, "Backdrop", backdrop, {0.0f, 0.0f, 5.0f}, BACKDROP_SCALE, BACKDROP_ORDER);
    back->gameObject()->AddComponent<KeepScale>()->cameraScreenResolution = fit;

    GameObject* doll = GameObject::Instantiate(DollTemplates::STAGE_DOLL, stage);
    if (!doll) {
        engine::Log::Error("The dress room has no doll template \"{0}\"", DollTemplates::STAGE_DOLL);
        return;
    }
    doll->transform().SetLocalPosition(DOLL_POSITION);
    doll->transform().SetLocalScale({DOLL_SCALE, DOLL_SCALE, 1.0f});
    engine::ResourceStore& resources = engine::App::Current().resources();
    StageSprite(doll, "Pedestal", resources.LoadSprite("UI/stage_pedestal"), PEDESTAL_POSITION, PEDESTAL_SCALE, PEDESTAL_ORDER);
    StageSprite(doll, "Shadow", resources.LoadSprite("UI/doll_shadow"), SHADOW_POSITION, SHADOW_SCALE, SHADOW_ORDER);
    // Between changes the doll, its pedestal and its shadow are drawn from one picture; the slide only moves it.
    doll->AddComponent<engine::RenderCache>();
    screen.characterCosmeticControl = doll->GetComponent<CharacterCosmeticControl>();
}

void BuildInterface(GameObject* root, DressRoomController& screen)
{
    GameObject* canvas = L::Canvas(root);
    screen.SetCanvas(canvas->GetComponent<engine::Canvas>());

    InventoryDisplayControl* panel = InventoryTemplates::BuildPanel(canvas, {.height = INVENTORY_HEIGHT});
    screen.inventoryControl = panel;

    if (GameObject* picker = GameObject::Instantiate(DollTemplates::COLOR_PANEL, canvas)) {
        auto* rect = picker->GetComponent<engine::RectTransform>();
        if (rect) rect->Place({0.0f, 0.0f}, PICKER_POSITION, PICKER_TEMPLATE_SIZE);
        picker->transform().SetLocalScale({PICKER_SCALE, PICKER_SCALE, 1.0f});
        screen.colorPickerControl = picker->GetComponent<ColorPickerControl>();
        picker->SetActive(false);
    } else {
        engine::Log::Error("The dress room has no colour panel template \"{0}\"", DollTemplates::COLOR_PANEL);
    }

    GameObject* bar = GameObject::Create("ButtonBar", canvas);
    bar->AddComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -BANNER_STRIP - BAR_SIZE.y * 0.5f}, BAR_SIZE);
    engine::Button* back = BarButton(bar, "BackButton", "UI/btn_back", engine::Tr("Back"), 0);
    engine::Button* undo = BarButton(bar, "UndoButton", "UI/btn_undo", engine::Tr("Undo"), 1);
    engine::Button* redo = BarButton(bar, "RedoButton", "UI/btn_redo", engine::Tr("Redo"), 2);
    engine::Button* reset = BarButton(bar, "ResetButton", "UI/btn_reset", engine::Tr("Reset"), 3);
    engine::Button* shop = BarButton(bar, "ShopButton", "UI/btn_shop", engine::Tr("Shop"), 4);
    engine::Button* save = BarButton(bar, "SaveButton", "UI/btn_save", engine::Tr("Save"), 5);
    back->onClick.Subscribe(&screen, &DressRoomController::OnKeyBack).Release();
    undo->onClick.Subscribe(&screen, &DressRoomController::Undo).Release();
    redo->onClick.Subscribe(&screen, &DressRoomController::Redo).Release();
    reset->onClick.Subscribe(&screen, &DressRoomController::OnResetButton).Release();
    shop->onClick.Subscribe(&screen, &DressRoomController::OnShopButton).Release();
    save->onClick.Subscribe(&screen, &DressRoomController::OnSaveButton).Release();
    screen.saveButton = save;
    screen.undoButton = undo;
    screen.redoButton = redo;
    screen.saveBusyLook = BusyButtonLook::Attach(save->gameObject(), SPINNER_SIZE);
    screen.surpriseControls = SurpriseControls::Build(canvas, INVENTORY_HEIGHT);
    screen.surpriseControls->button->onClick.Subscribe(&screen, &DressRoomController::OnSurpriseButton).Release();
    screen.layerControls = LayerNudgeControls::Build(canvas, INVENTORY_HEIGHT, &screen, [&screen](int step) { screen.NudgeLayer(step); });

    engine::Button* reload = L::TextButton(canvas, "ReloadButton", engine::Tr("Reload"), L::SECONDARY_BUTTON, {0.0f, 0.0f}, RELOAD_SIZE);
    reload->GetComponent<engine::RectTransform>()->Place(
        {1.0f, 1.0f}, {-RELOAD_SIZE.x * 0.5f - 12.0f, -BANNER_STRIP - BAR_SIZE.y - RELOAD_SIZE.y * 0.5f - 8.0f}, RELOAD_SIZE);
    reload->onClick.Subscribe(&screen, &DressRoomController::ReloadScene).Release();
    reload->gameObject()->AddComponent<Thimble::DebugSwitchActive>()->mode = Thimble::DebugSwitchActive::Modes::ShowOnlyInDebugMode;
}

} // namespace

void BuildDressRoomScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(DressRoomController::DRESSROOM_SCENE_NAME);
    auto* screen = root->AddComponent<DressRoomController>();
    BuildStage(root, *screen);
    BuildInterface(root, *screen);
}

void PrefetchDressRoom()
{
    ScreenPrefetch::ItemAtlas(CosmeticCategories::background, BACKDROP_ITEM_ID);
    ScreenPrefetch::ItemAtlas(CosmeticCategories::skin, DEFAULT_BODY_ITEM_ID);   // what a new doll wears
    // The inventory builds every tab's cells when it opens: each category's thumbnail atlas, with the sheet
    // of the first tab (skin), the one shown at once. The others' sheets are read when their tab is first
    // shown (1.2 ms a sheet to decode, median; 6 ms the largest).
    ScreenPrefetch::ThumbnailSheet(CosmeticCategories::skin);
    for (CosmeticCategories category : Const::AvailableCategoriesInGame) ScreenPrefetch::ThumbnailAtlas(category);
    ScreenPrefetch::TabIcons(Const::CategoryTabsInGame);
}

void RegisterDressRoomScenes()
{
    engine::SceneManager::RegisterScene(DressRoomController::DRESSROOM_SCENE_NAME, &BuildDressRoomScene);
}

} // namespace game

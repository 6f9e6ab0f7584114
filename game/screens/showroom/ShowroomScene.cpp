// The showroom's scene: the stage (camera, two backgrounds, the effect, the placed dolls) and its canvas
// (top buttons, the card strip along the bottom, the background/effect panel). Canvas units are those of the
// 640 x 1136 reference screen, y up; the top 100 units stay clear for the banner.
#include "game/screens/showroom/ShowroomScene.h"

#include "engine/core/App.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/PinchToScale.h"
#include "engine/gestures/ScaleRotateHandle.h"
#include "engine/gestures/SelectByFinger.h"
#include "engine/gestures/TwistToRotate.h"
#include "engine/input/Collider2D.h"
#include "engine/platform/Translation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/components/CameraScreenResolution.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DollTemplates.h"
#include "game/doll/DraggableScript.h"
#include "game/doll/GenericCosmeticDisplay.h"
#include "game/doll/ObjectCosmeticDisplay.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/gallery/GalleryController.h"
#include "game/screens/gallery/PictureOpener.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/showroom/CharacterSaveDisplay.h"
#include "game/screens/showroom/ShowroomCharacter.h"
#include "game/screens/showroom/ShowroomController.h"
#include "game/screens/showroom/ShowroomLayers.h"
#include "game/screens/showroom/StageButton.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using L = DialogLayout;

constexpr engine::Color STAGE_CLEAR = engine::Color::FromHex(0xF6E6F0);   // pale rose behind everything
/// The enlarged background behind the frame is dimmed a little, so the frame reads as the stage.
constexpr engine::Color SCALED_BACKGROUND_TINT{0.86f, 0.84f, 0.88f, 1.0f};
/// Camera distance in front of the stage, world units.
constexpr float CAMERA_Z = -10.0f;

// ---- canvas ----
constexpr float TOP_BUTTON_Y = 568.0f - 100.0f - 56.0f;   // under the banner strip
constexpr float TOP_BUTTON = 92.0f;
constexpr float TOP_BUTTON_INSET = 62.0f;
constexpr float ADD_BUTTON = 112.0f;
constexpr Vec2 CAPTION_SIZE{120.0f, 28.0f};
constexpr float CAPTION_GAP = 16.0f;   // from a button's edge to its caption's middle
// The first-start callout over the card strip, pointing down at the new-doll button.
constexpr const char* FIRST_DOLL_CALLOUT = engine::TrLater("Make your first doll");
constexpr Vec2 CALLOUT_SIZE{300.0f, 72.0f};
constexpr float CALLOUT_ARROW = 40.0f;
constexpr float STRIP_PADDING = 9.0f;
constexpr float INVENTORY_HEIGHT = 560.0f;

// ---- a placed doll ----
/// The stage doll drawn at this size under a placement of scale 1: the whole body, head to feet with wings,
/// about 4.5 of the 6.6 world units between the card strip and the top buttons, and three dolls side by
/// side across the 6.4 units of the frame (the dress room shows the same doll at full size).
constexpr float PLACED_DOLL_SIZE = 0.55f;
/// Doll units, under the body's size.
constexpr Vec2 SHADOW_SIZE{2.6f, 0.6f};
/// The remove button and the handle, world units across whatever the doll's scale: 76 of the 540 units
/// across a phone's width (a thumb's 66 and some).
constexpr float STAGE_CONTROL_DIAMETER = 0.9f;
/// A handle turn that ends this close to upright stands the doll upright.
constexpr float HANDLE_SNAP_DEGREES = 6.0f;

// ---- a card, canvas units ----
constexpr Vec2 CARD_PREVIEW_SIZE{150.0f, 100.0f};
constexpr float CARD_PREVIEW_Y = 90.0f;
constexpr Vec2 CARD_NAME_SIZE{252.0f, 80.0f};
constexpr float CARD_NAME_Y = -8.0f;
constexpr float CARD_BUTTON = 80.0f;
constexpr float CARD_BUTTON_Y = -99.0f;
constexpr float CARD_BUTTON_PITCH = 90.0f;   // 10 units (8 points) between neighbours

// Goes through the current App, so the builders can only run once one exists. The result can be
// null, which is why code that divides by a sprite's size tests it first.
engine::SpritePtr Sprite(std::string_view path) { return engine::App::Current().resources().LoadSprite(path); }

/// A sprite standing on the stage that a finger can press, `diameter` units across (the doll places it
/// each frame while shown: ShowroomCharacter::PlaceControls).
engine::SpriteRenderer* StageKnob(GameObject* parent, std::string_view name, const char* sprite, float diameter)
{
    GameObject* object = GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = Sprite(sprite);
    renderer->sortingOrder = ShowroomLayers::STAGE_CONTROLS;
    if (renderer->sprite) {
        const Vec2 size = renderer->sprite->WorldSize();
        const float s = diameter / std::max(size.x, size.y);
        object->transform().SetLocalScale({s, s, 1.0f});
        object->AddComponent<engine::CircleCollider2D>()->radius = 0.5f * std::max(size.x, size.y);
    } else {
        object->AddComponent<engine::CircleCollider2D>()->radius = 0.5f * diameter;
    }
    return renderer;
}

/// A background renderer: a frame object at the stage's centre holding the display's slot.
GenericCosmeticDisplay* BackgroundRenderer(GameObject* stage, std::string_view name, int order, float scale, engine::Color tint)
{
    // Position and enlargement sit on the frame, not on the slot, so the slot's own local
    // transform stays at its default and the display on it works in the same units for both
    // backgrounds.
    GameObject* frame = GameObject::Create(std::string(name) + "Frame", stage);
    frame->transform().SetLocalPosition({ShowroomScene::STAGE_CENTRE.x, ShowroomScene::STAGE_CENTRE.y, 0.0f});
    frame->transform().SetLocalScale({scale, scale, 1.0f});
    GameObject* slot = GameObject::Create(name, frame);
    auto* renderer = slot->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = order;
    renderer->color = tint;
    auto* display = slot->AddComponent<GenericCosmeticDisplay>();
    display->m_SpriteRenderer = renderer;
    // The display gets the same order as the renderer, so the two agree on where the background
    // sorts. Change them together.
    display->slotSortingOrder = order;
    return display;
}

/// A round button along the top with its caption under it; the caption is what a screen reader says.
engine::Button* TopButton(GameObject* canvas, const char* name, const char* sprite, const char* caption, float x)
{
    engine::Button* button = L::IconButton(canvas, name, sprite, {}, TOP_BUTTON);
    auto* rect = button->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {x < 0.0f ? 1.0f : 0.0f, 1.0f};   // a positive x counts from the left edge
    rect->anchoredPosition = {x, TOP_BUTTON_Y - 568.0f};
    button->gameObject()->AddComponent<engine::AccessibleLabel>()->text = caption;
    L::Label(button->gameObject(), std::string(name) + "Caption", caption, {0.0f, -TOP_BUTTON * 0.5f - CAPTION_GAP},
             CAPTION_SIZE, L::CAPTION_SIZE, L::INK, engine::TextAnchor::MiddleCenter, true);
    return button;
}

} // namespace

// ---- the placed doll ----

GameObject* ShowroomScene::BuildPlacedCharacter(GameObject* parent)
{
    GameObject* root = DollTemplates::BuildStageDoll(parent);
    root->SetName("PlacedCharacter");
    // The slots go under one "Body" drawn at the stage's size; the root keeps the placement's own scale.
    GameObject* body = GameObject::Create("Body", root);
    body->transform().SetLocalScale({PLACED_DOLL_SIZE, PLACED_DOLL_SIZE, 1.0f});
    while (root->childCount() > 1) root->GetChild(0)->SetParent(body, false);
    if (auto* collider = root->GetComponent<engine::BoxCollider2D>()) {
        collider->size = DollTemplates::COLLIDER_SIZE * PLACED_DOLL_SIZE;
        collider->offset = DollTemplates::COLLIDER_OFFSET * PLACED_DOLL_SIZE;
    }
    auto* doll = root->AddComponent<ShowroomCharacter>();
    doll->controlDiameter = STAGE_CONTROL_DIAMETER;
    doll->characterCosmeticControl = root->GetComponent<CharacterCosmeticControl>();
    doll->draggableScript = root->AddComponent<DraggableScript>();
    doll->fingerSelectable = root->AddComponent<engine::FingerSelectable>();
    auto* pinch = root->AddComponent<engine::PinchToScale>();
    pinch->minScale = ShowroomCharacter::MIN_SCALE;
    pinch->maxScale = ShowroomCharacter::MAX_SCALE;
    root->AddComponent<engine::TwistToRotate>();

    // The dressed body is drawn from one picture, composed again only when it changes; the shadow stays
    // outside it, below every doll, and the controls stay live.
    body->AddComponent<engine::RenderCache>();
    GameObject* shadow = GameObject::Create("Shadow", root);
    auto* shadowRenderer = shadow->AddComponent<engine::SpriteRenderer>();
    shadowRenderer->sprite = Sprite("UI/doll_shadow");
    shadowRenderer->sortingOrder = ShowroomLayers::DOLL_SHADOW;
    if (shadowRenderer->sprite) {
        const Vec2 size = shadowRenderer->sprite->WorldSize() / PLACED_DOLL_SIZE;
        shadow->transform().SetLocalScale({SHADOW_SIZE.x / size.x, SHADOW_SIZE.y / size.y, 1.0f});
    }

    engine::SpriteRenderer* remove = StageKnob(root, "RemoveButton", "UI/btn_delete", STAGE_CONTROL_DIAMETER);
    auto* removeButton = remove->gameObject()->AddComponent<StageButton>();
    removeButton->onClick.Subscribe(doll, [doll](engine::Object*) { doll->OnRemoveButton(); }).Release();
    remove->gameObject()->AddComponent<engine::AccessibleLabel>();   // "Remove <name>", given by Setup
    remove->gameObject()->SetActive(false);
    doll->removeButton = remove->gameObject();

    engine::SpriteRenderer* knob = StageKnob(root, "Handle", "UI/btn_round_pink", STAGE_CONTROL_DIAMETER);
    auto* handle = knob->gameObject()->AddComponent<engine::ScaleRotateHandle>();
    handle->target = root;
    handle->pivot = DollTemplates::COLLIDER_OFFSET * PLACED_DOLL_SIZE;
    handle->snapDegrees = HANDLE_SNAP_DEGREES;
    handle->minScale = ShowroomCharacter::MIN_SCALE;
    handle->maxScale = ShowroomCharacter::MAX_SCALE;
    knob->gameObject()->AddComponent<engine::AccessibleLabel>();     // "Resize or turn <name>"
    doll->handle = knob->gameObject();
    return root;
}

// ---- the card ----

GameObject* ShowroomScene::BuildSaveCard(GameObject* parent)
{
    GameObject* root = L::Element(parent, "SaveCard", {}, CARD_SIZE);
    auto* face = root->AddComponent<engine::Image>();
    face->sprite = Sprite("UI/card");
    face->type = engine::Image::Type::Sliced;
    auto* card = root->AddComponent<CharacterSaveDisplay>();

    GameObject* preview = L::Element(root, "Preview", {0.0f, CARD_PREVIEW_Y}, CARD_PREVIEW_SIZE);
    GameObject* dollObject = DollTemplates::BuildCardDoll(preview);
    card->characterCosmeticControl = dollObject->GetComponent<CharacterCosmeticControl>();

    engine::UiInputFieldOptions nameOptions;
    nameOptions.placeholder = "Name";
    nameOptions.sprite = Sprite("UI/text_field");
    nameOptions.fontSize = 28.0f;
    nameOptions.characterLimit = CharacterSaveDisplay::NAME_LIMIT;
    nameOptions.padding = 10.0f;
    engine::InputField* name = engine::UiFactory::CreateInputField(
        root, "NameInput", engine::UiPlacement::Center(CARD_NAME_SIZE, {0.0f, CARD_NAME_Y}), nameOptions);
    if (engine::Text* label = name->textComponent.Get()) {
        label->richText = false;   // names are shown as typed
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->color = L::INK;
    }
    name->selectAllOnTap = true;   // the first tap takes the whole name: typing renames, not appends
    card->nameInput = name;

    engine::Button* edit = L::IconButton(root, "EditButton", "UI/btn_edit", {-CARD_BUTTON_PITCH, CARD_BUTTON_Y}, CARD_BUTTON);
    engine::Button* remove = L::IconButton(root, "DeleteButton", "UI/btn_delete", {0.0f, CARD_BUTTON_Y}, CARD_BUTTON);
    engine::Button* place = L::IconButton(root, "PlaceButton", "UI/btn_place", {CARD_BUTTON_PITCH, CARD_BUTTON_Y}, CARD_BUTTON);
    edit->gameObject()->AddComponent<engine::AccessibleLabel>()->text = engine::Tr("Edit");
    remove->gameObject()->AddComponent<engine::AccessibleLabel>()->text = engine::Tr("Delete");
    place->gameObject()->AddComponent<engine::AccessibleLabel>()->text = engine::Tr("Place on the stage");
    edit->onClick.Subscribe(card, &CharacterSaveDisplay::EditCharacter).Release();
    remove->onClick.Subscribe(card, &CharacterSaveDisplay::DeleteCharacter).Release();
    place->onClick.Subscribe(card, &CharacterSaveDisplay::AddCharacterToDisplay).Release();
    return root;
}

// ---- the screen ----

void ShowroomScene::Build(engine::Scene&)
{
    GameObject* root = GameObject::Create(ShowroomController::SHOWROOM_SCENE_NAME);
    auto* screen = root->AddComponent<ShowroomController>();
    root->AddComponent<PictureOpener>();
    screen->saveDisplayTemplate = SAVE_CARD;
    screen->showroomCharTemplate = PLACED_CHARACTER;
    screen->stageRect = {STAGE_CENTRE.x - STAGE_SIZE.x * 0.5f, STAGE_CENTRE.y - STAGE_SIZE.y * 0.5f, STAGE_SIZE.x, STAGE_SIZE.y};

    // The stage camera: the 9:16 frame on the reference screen, the full width kept on thinner ones.
    GameObject* cameraObject = GameObject::Create("StageCamera", root);
    cameraObject->transform().SetLocalPosition({STAGE_CENTRE.x, STAGE_CENTRE.y, CAMERA_Z});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->orthographicSize = STAGE_SIZE.y * 0.5f;
    camera->backgroundColor = STAGE_CLEAR;
    auto* fit = cameraObject->AddComponent<CameraScreenResolution>();
    fit->referenceAspectRatio = {STAGE_SIZE.x, STAGE_SIZE.y};
    fit->referenceOrthographicSize = STAGE_SIZE.y * 0.5f;
    fit->m_Camera = camera;
    screen->SetCamera(camera);

    GameObject* stage = GameObject::Create("Stage", root);
    // Enlarged enough to cover any window shape a phone or desktop has (up to 2.5 times the frame).
    screen->scaledBgDisplay = BackgroundRenderer(stage, "ScaledBackground", ShowroomLayers::SCALED_BACKGROUND, 2.5f, SCALED_BACKGROUND_TINT);
    screen->bgDisplay = BackgroundRenderer(stage, "Background", ShowroomLayers::BACKGROUND, 1.0f, engine::Color::White());
    GameObject* effect = GameObject::Create("Effect", stage);
    effect->transform().SetLocalPosition({STAGE_CENTRE.x, STAGE_CENTRE.y, 0.0f});
    screen->effectDisplay = effect->AddComponent<ObjectCosmeticDisplay>();
    GameObject* dolls = GameObject::Create("Characters", stage);
    screen->showroomCharContainer = dolls;
    auto* selector = stage->AddComponent<engine::SelectByFinger>();
    selector->camera = camera;
    selector->deselectWithNothing = true;
    screen->fingerSelector = selector;

    // The canvas.
    GameObject* canvas = L::Canvas(root);
    engine::Button* settings = TopButton(canvas, "SettingButton", "UI/btn_settings", engine::Tr("Settings"), TOP_BUTTON_INSET);
    engine::Button* capture = TopButton(canvas, "CaptureButton", "UI/btn_camera", engine::Tr("Picture"), -TOP_BUTTON_INSET);
    engine::Button* clear = TopButton(canvas, "ClearButton", "UI/btn_clear", engine::Tr("Clear"), -TOP_BUTTON_INSET - TOP_BUTTON - 32.0f);
    settings->onClick.Subscribe(screen, &ShowroomController::OnSettingBtn).Release();
    capture->onClick.Subscribe(screen, &ShowroomController::OnCapturePictureButton).Release();
    clear->onClick.Subscribe(screen, &ShowroomController::OnResetShowroomBtn).Release();
    engine::Button* gallery = TopButton(canvas, "GalleryButton", "UI/btn_gallery", engine::Tr("Gallery"), TOP_BUTTON_INSET + TOP_BUTTON + 32.0f);
    gallery->onClick.Subscribe([] { Kiln::View::Manager::Add(GalleryController::GALLERY_SCENE_NAME); }).Release();
    for (engine::Button* b : {settings, capture, clear, gallery}) {
        screen->topButtons.emplace_back(b->GetComponent<engine::RectTransform>());
        if (engine::Text* caption = b->GetComponentInChildren<engine::Text>()) screen->topButtons.emplace_back(caption->GetComponent<engine::RectTransform>());
    }

    // The card strip: the new-doll button, then the cards in a horizontal scroll view under a mask.
    GameObject* strip = GameObject::Create("CardStrip", canvas);
    auto* stripRect = strip->AddComponent<engine::RectTransform>();
    stripRect->anchorMin = {0.0f, 0.0f};
    stripRect->anchorMax = {1.0f, 0.0f};
    stripRect->pivot = {0.5f, 0.0f};
    stripRect->anchoredPosition = {};
    stripRect->sizeDelta = {0.0f, STRIP_HEIGHT};
    screen->cardStrip = stripRect;

    // Until the first doll exists, a callout over the strip points at the new-doll button.
    GameObject* callout = L::Element(canvas, "FirstDollCallout", {}, CALLOUT_SIZE);
    auto* calloutRect = callout->GetComponent<engine::RectTransform>();
    calloutRect->anchorMin = calloutRect->anchorMax = {0.0f, 0.0f};
    calloutRect->pivot = {0.0f, 0.0f};
    calloutRect->anchoredPosition = {STRIP_PADDING, STRIP_HEIGHT * 0.5f + ADD_BUTTON * 0.5f + CALLOUT_ARROW + 4.0f};
    auto* bubble = callout->AddComponent<engine::Image>();
    bubble->sprite = Sprite("UI/toast");
    bubble->type = engine::Image::Type::Sliced;
    bubble->raycastTarget = false;
    engine::Text* calloutText = L::Label(callout, "Text", engine::Tr(FIRST_DOLL_CALLOUT), {}, CALLOUT_SIZE - Vec2{24.0f, 8.0f}, L::BODY_SIZE, engine::Color::White(),
                                         engine::TextAnchor::MiddleCenter, true);
    calloutText->raycastTarget = false;
    engine::Image* arrow = L::Picture(callout, "Arrow", "UI/glyph_place", {}, {CALLOUT_ARROW, CALLOUT_ARROW});
    auto* arrowRect = arrow->GetComponent<engine::RectTransform>();
    arrowRect->anchorMin = arrowRect->anchorMax = {0.0f, 0.0f};
    arrowRect->anchoredPosition = {ADD_BUTTON * 0.5f + 4.0f, -CALLOUT_ARROW * 0.5f};
    arrow->raycastTarget = false;
    screen->firstDollCallout = callout;
    auto* stripFace = strip->AddComponent<engine::Image>();
    stripFace->sprite = Sprite("UI/panel");
    stripFace->type = engine::Image::Type::Sliced;
    engine::Button* add = L::IconButton(strip, "NewCharacterButton", "UI/btn_add", {}, ADD_BUTTON);
    auto* addRect = add->GetComponent<engine::RectTransform>();
    addRect->anchorMin = addRect->anchorMax = {0.0f, 0.5f};
    addRect->anchoredPosition = {STRIP_PADDING + ADD_BUTTON * 0.5f + 4.0f, 0.0f};
    add->gameObject()->AddComponent<engine::AccessibleLabel>()->text = engine::Tr("New doll");
    add->onClick.Subscribe(screen, &ShowroomController::OnCreateCharacterButton).Release();

    engine::UiScrollViewOptions scrollOptions;
    scrollOptions.vertical = false;
    scrollOptions.horizontal = true;
    const float left = STRIP_PADDING * 2.0f + ADD_BUTTON + 8.0f;
    engine::UiScrollView cards = engine::UiFactory::CreateScrollView(
        strip, "Cards", engine::UiPlacement::Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, {left, STRIP_PADDING}, {-STRIP_PADDING, -STRIP_PADDING}),
        scrollOptions);
    engine::RectTransform* content = cards.content;
    content->anchorMin = {0.0f, 0.0f};
    content->anchorMax = {0.0f, 1.0f};
    content->pivot = {0.0f, 0.5f};
    content->anchoredPosition = {};
    content->sizeDelta = {0.0f, 0.0f};
    auto* row = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 8.0f;
    row->padding = {4, 4, 0, 0};
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    screen->savedCharactersContainer = content;

    // The background and effect panel, over the strip when shown; its show button waits above the strip.
    InventoryPanelOptions panelOptions;
    panelOptions.height = INVENTORY_HEIGHT;
    panelOptions.wireToggleButtons = false;
    panelOptions.showGlyph = "UI/glyph_scenery";
    panelOptions.showLabel = engine::TrLater("Backgrounds and effects");
    panelOptions.showCaption = engine::TrLater("Scenery");
    InventoryDisplayControl* panel = InventoryTemplates::BuildPanel(canvas, panelOptions);
    screen->inventoryDisplayControl = panel;
    if (engine::Button* show = panel->showInventoryBtn.Get()) {
        auto* rect = show->GetComponent<engine::RectTransform>();
        rect->anchoredPosition = {-62.0f, STRIP_HEIGHT + 76.0f};   // its caption clear of the strip
        screen->bottomButtons.emplace_back(rect);
        show->onClick.Subscribe(screen, [screen] { screen->ToggleInventory(true); }).Release();
    }
    if (engine::Button* hide = panel->hideInventoryBtn.Get())
        hide->onClick.Subscribe(screen, [screen] { screen->ToggleInventory(false); }).Release();
}

void ShowroomScene::Register()
{
    // Each check looks at one template to tell whether its whole group has been registered, so
    // another screen that shares the dolls or the panel may have done so earlier.
    if (!engine::ResourceStore::HasTemplate(DollTemplates::STAGE_DOLL)) DollTemplates::Register();
    if (!engine::ResourceStore::HasTemplate(InventoryTemplates::CELL)) InventoryTemplates::Register();
    // Registration only stores the builder functions; no object is created until a template or the
    // scene is asked for.
    engine::ResourceStore::RegisterTemplate(PLACED_CHARACTER, &ShowroomScene::BuildPlacedCharacter);
    engine::ResourceStore::RegisterTemplate(SAVE_CARD, &ShowroomScene::BuildSaveCard);
    engine::SceneManager::RegisterScene(ShowroomController::SHOWROOM_SCENE_NAME, &ShowroomScene::Build);
}

// Has to run before the showroom is first loaded, as the scene and its two templates are found by
// name.
void RegisterShowroomScenes()
{
    ShowroomScene::Register();
}

} // namespace game

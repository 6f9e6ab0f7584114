// The screenshot screen's scene: a cream panel with the picture in a card frame and the save, share and home
// buttons under it, in the game's pastel skin. Canvas units of the 640 x 1136 reference screen, y up, from
// the centre. The panel sits a little low so the top banner strip of the screen beneath stays clear.
#include "game/screens/sharescreenshot/ShareScreenshotScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Translation.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/sharescreenshot/BusyButtonLook.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"
#include "game/screens/sharescreenshot/ShareScript.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using L = DialogLayout;

constexpr Vec2 PANEL_SIZE{560.0f, 940.0f};
constexpr Vec2 PANEL_POSITION{0.0f, -40.0f};
constexpr const char* TITLE_TEXT = engine::TrLater("Your picture");
constexpr Vec2 TITLE_POSITION{0.0f, 412.0f};
constexpr Vec2 TITLE_SIZE{480.0f, 60.0f};
/// The card the picture sits on, and the area inside its border that the picture is fitted into.
constexpr Vec2 FRAME_POSITION{0.0f, 40.0f};
constexpr Vec2 FRAME_SIZE{440.0f, 660.0f};
constexpr Vec2 PICTURE_AREA{404.0f, 624.0f};
/// The three round buttons (touch targets well above 48 units) and their captions.
constexpr float BUTTON_DIAMETER = 112.0f;
constexpr float BUTTON_Y = -364.0f;
constexpr float BUTTON_PITCH = 170.0f;
constexpr float CAPTION_Y = -438.0f;
constexpr Vec2 CAPTION_SIZE{150.0f, 30.0f};
constexpr float SPINNER_SIZE = 64.0f;

engine::Button* ActionButton(GameObject* panel, const char* name, const char* sprite, const char* caption, float x)
{
    engine::Button* button = L::IconButton(panel, name, sprite, {x, BUTTON_Y}, BUTTON_DIAMETER);
    button->gameObject()->AddComponent<engine::AccessibleLabel>()->text = caption;
    L::Label(panel, std::string(name) + "Caption", caption, {x, CAPTION_Y}, CAPTION_SIZE, L::CAPTION_SIZE + 4.0f, L::INK,
             engine::TextAnchor::MiddleCenter, true);
    return button;
}

} // namespace

void BuildShareScreenshotScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(ShareScreenshotController::SHARESCREENSHOT_SCENE_NAME);
    auto* screen = root->AddComponent<ShareScreenshotController>();
    auto* share = root->AddComponent<ShareScript>();
    screen->shareScript = share;

    GameObject* canvas = L::Canvas(root);
    GameObject* panel = L::Panel(canvas, *screen, PANEL_SIZE, PANEL_POSITION);
    L::Label(panel, "Title", engine::Tr(TITLE_TEXT), TITLE_POSITION, TITLE_SIZE, L::TITLE_SIZE, L::TITLE, engine::TextAnchor::MiddleCenter, true);

    engine::Image* frame = L::Picture(panel, "Frame", "UI/card", FRAME_POSITION, FRAME_SIZE);
    frame->raycastTarget = false;
    GameObject* area = L::Element(frame->gameObject(), "PictureArea", {}, PICTURE_AREA);
    screen->screenshotFrame = area->GetComponent<engine::RectTransform>();
    GameObject* picture = L::Element(area, "Screenshot", {}, PICTURE_AREA);
    auto* display = picture->AddComponent<engine::RawImage>();
    display->raycastTarget = false;
    screen->screenshotDisplay = display;

    engine::Button* save = ActionButton(panel, "SaveButton", "UI/btn_save", engine::Tr("Save"), -BUTTON_PITCH);
    engine::Button* shareButton = ActionButton(panel, "ShareButton", "UI/btn_share", engine::Tr("Share"), 0.0f);
    engine::Button* home = ActionButton(panel, "HomeButton", "UI/btn_home", engine::Tr("Home"), BUTTON_PITCH);
    save->onClick.Subscribe(screen, &ShareScreenshotController::OnSaveButton).Release();
    shareButton->onClick.Subscribe(screen, &ShareScreenshotController::OnShareButton).Release();
    home->onClick.Subscribe(screen, &ShareScreenshotController::OnHomeButton).Release();
    screen->saveButton = save;
    screen->shareButton = shareButton;
    screen->homeButton = home;
    screen->saveBusyLook = BusyButtonLook::Attach(save->gameObject(), SPINNER_SIZE);
    screen->shareBusyLook = BusyButtonLook::Attach(shareButton->gameObject(), SPINNER_SIZE);
}

void RegisterShareScenes()
{
    engine::SceneManager::RegisterScene(ShareScreenshotController::SHARESCREENSHOT_SCENE_NAME, &BuildShareScreenshotScene);
}

} // namespace game

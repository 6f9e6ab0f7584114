// The gallery's scene: a cream panel over the showroom with the album's thumbnails in a scrolling grid of
// four columns (the inventory's page), a line for an empty album, and the full-size view that covers the
// grid: the picture fitted in its frame, "Make this doll again", and back, share and delete buttons. Canvas
// units of the 640 x 1136 reference screen; the panel stays clear of the banner strip at the top.
#include "game/screens/gallery/GalleryScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/gallery/GalleryController.h"
#include "game/screens/inventory/InventoryTab.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/sharescreenshot/ShareScript.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using L = DialogLayout;

constexpr Vec2 PANEL_SIZE{600.0f, 920.0f};
constexpr Vec2 PANEL_POSITION{0.0f, -40.0f};
constexpr Vec2 GRID_SIZE{560.0f, 780.0f};
constexpr Vec2 GRID_POSITION{0.0f, -50.0f};
constexpr Vec2 FRAME_SIZE{520.0f, 640.0f};
constexpr Vec2 FRAME_POSITION{0.0f, 70.0f};
constexpr Vec2 MAKE_AGAIN_SIZE{420.0f, 84.0f};
constexpr float MAKE_AGAIN_Y = -302.0f;
constexpr float ACTION_Y = -400.0f;
constexpr float ACTION_PITCH = 150.0f;
constexpr float ACTION_DIAMETER = 88.0f;

void BuildViewer(GameObject* panel, GalleryController& screen)
{
    GameObject* viewer = L::Element(panel, "Viewer", {}, PANEL_SIZE);
    // The panel's own face again, so the grid beneath neither shows nor takes taps.
    L::Picture(viewer, "Backdrop", "UI/panel", {}, PANEL_SIZE);
    GameObject* frame = L::Element(viewer, "Frame", FRAME_POSITION, FRAME_SIZE);
    GameObject* pictureObject = L::Element(frame, "Picture", {}, FRAME_SIZE);
    screen.viewerImage = pictureObject->AddComponent<engine::RawImage>();
    screen.viewerFrame = frame->GetComponent<engine::RectTransform>();

    engine::Button* again = L::TextButton(viewer, "MakeAgainButton", engine::Tr(GalleryController::MAKE_AGAIN_LABEL), L::PRIMARY_BUTTON,
                                          {0.0f, MAKE_AGAIN_Y}, MAKE_AGAIN_SIZE);
    again->onClick.Subscribe(&screen, &GalleryController::OnMakeAgainButton).Release();
    screen.makeAgainButton = again;
    L::IconButton(viewer, "BackButton", "UI/btn_back", {-ACTION_PITCH, ACTION_Y}, ACTION_DIAMETER)
        ->onClick.Subscribe(&screen, &GalleryController::CloseViewer).Release();
    L::IconButton(viewer, "ShareButton", "UI/btn_share", {0.0f, ACTION_Y}, ACTION_DIAMETER)
        ->onClick.Subscribe(&screen, &GalleryController::OnShareButton).Release();
    L::IconButton(viewer, "DeleteButton", "UI/btn_delete", {ACTION_PITCH, ACTION_Y}, ACTION_DIAMETER)
        ->onClick.Subscribe(&screen, &GalleryController::OnDeleteButton).Release();
    screen.viewer = viewer;
    viewer->SetActive(false);
}

} // namespace

void BuildGalleryScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(GalleryController::GALLERY_SCENE_NAME);
    auto* screen = root->AddComponent<GalleryController>();
    screen->shareScript = root->AddComponent<ShareScript>();
    GameObject* canvas = L::Canvas(root);
    GameObject* panel = L::Panel(canvas, *screen, PANEL_SIZE, PANEL_POSITION);
    L::Label(panel, "Title", engine::Tr("Gallery"), {0.0f, PANEL_SIZE.y * 0.5f - 60.0f}, {400.0f, 64.0f}, L::TITLE_SIZE, L::TITLE,
             engine::TextAnchor::MiddleCenter, true);

    GameObject* holder = L::Element(panel, "Pictures", GRID_POSITION, GRID_SIZE);
    if (GameObject* page = InventoryTemplates::BuildPage(holder))
        if (auto* tab = page->GetComponent<InventoryTab>()) screen->grid = tab->itemContainer;
    screen->emptyLabel = L::Label(panel, "EmptyLabel", engine::Tr(GalleryController::EMPTY_TEXT), {0.0f, 0.0f}, {480.0f, 200.0f},
                                  L::BODY_SIZE, L::SOFT_INK);
    BuildViewer(panel, *screen);
    // Over the full-size view too, where it goes back to the grid as the back key does.
    L::CloseButton(panel, PANEL_SIZE)->onClick.Subscribe(screen, &GalleryController::OnKeyBack).Release();
}

void RegisterGalleryScenes()
{
    engine::SceneManager::RegisterScene(GalleryController::GALLERY_SCENE_NAME, &BuildGalleryScene);
}

} // namespace game

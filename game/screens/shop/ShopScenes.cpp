// The shop's scenes: each one's authored layout (positions, sizes, texts) in one place, on the skin's building
// blocks (DialogLayout). Canvas units of the 640 x 1136 reference screen, y up, from the panel's centre.
#include "game/screens/shop/ShopScenes.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Translation.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/components/ButtonAudio.h"
#include "game/screenflow/PopupData.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/inventory/InventoryItem.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/shop/BuyCollectionPopupController.h"
#include "game/screens/shop/BuyItemPopupController.h"
#include "game/screens/shop/CollectionSetDisplay.h"
#include "game/screens/shop/CollectionShopController.h"
#include "game/screens/shop/CollectionShopItem.h"

#include <string>

namespace game {

namespace {

using engine::GameObject;
using engine::ObjRef;
using engine::Vec2;
using L = DialogLayout;

// ---- "CollectionShop" ----
constexpr Vec2 SHOP_PANEL{560.0f, 1040.0f};
/// The dress room's banner covers the top 100 units of a 9:16 screen, where the close button of a centred
/// panel would stand: the panel sits this much below the centre (as far as its foot can go) and its close
/// button CLOSE_DROP further into its corner, clear of the banner.
constexpr float SHOP_PANEL_DROP = 48.0f;
constexpr float CLOSE_DROP = 26.0f;
/// The strip's entries stand 10 units under the close button (8.4 of the phone layout's): a thumb on one
/// does not take the other.
constexpr Vec2 ENTRY_SIZE{150.0f, 154.0f};
constexpr float STRIP_Y = 333.0f;
constexpr float STRIP_HEIGHT = 168.0f;
/// The detail panel shows this many item cells (two rows of five), each an inventory cell at this scale.
constexpr int DETAIL_CELLS = 10;
constexpr int DETAIL_COLUMNS = 5;
constexpr float DETAIL_CELL_SCALE = 0.68f;
constexpr Vec2 DETAIL_CELL_SIZE{140.0f, 184.0f};
constexpr float DETAIL_CELL_PITCH_X = 110.0f;
constexpr float DETAIL_ROW_Y[2] = {-62.0f, -190.0f};
/// A detail cell's name stays legible on the panel though the cell is drawn smaller: in cell units its size
/// is the panel's legible size over the cell's scale, its box two such lines tall and as wide as the cell
/// and a little more (into the gap between cells: they stand 110 apart and are 95 wide; "Headband", the
/// widest word, takes 106 at the legible size), and the picture above it gives up the room.
constexpr float DETAIL_NAME_SIZE = 34.0f;
constexpr float DETAIL_NAME_MIN_SIZE = L::LEGIBLE_SIZE / DETAIL_CELL_SCALE;
constexpr float DETAIL_NAME_BOTTOM = 4.0f;
constexpr Vec2 DETAIL_NAME_AREA_GROWTH{20.0f, 80.0f};   // width past the cell's, height
constexpr float DETAIL_ICON_TOP = 6.0f;
constexpr float DETAIL_ICON_SIZE = 92.0f;
/// Pips for up to this many required ads (the catalogue asks at most 5).
constexpr int MAX_PIPS = 10;
constexpr float PIP_SIZE = 30.0f;
constexpr float PIP_PITCH = 38.0f;
constexpr float PIPS_Y = -285.0f;
constexpr Vec2 ACTION_BUTTON{330.0f, 100.0f};
constexpr float ACTION_Y = -385.0f;
constexpr engine::Color PIP_COLOUR = engine::Color::FromHex(0xE0568F);   // the skin's rose
constexpr engine::Color HOVER_TINT{1.0f, 0.88f, 0.94f, 1.0f};
constexpr const char* EMPTY_TEXT = engine::TrLater("No collections are on sale right now.\nCome back soon!");

// ---- the two popups ----
constexpr Vec2 POPUP_PANEL{540.0f, 600.0f};
constexpr Vec2 POPUP_ICON{170.0f, 170.0f};

// Needs a current App, so the builders can run only once the application exists.
engine::SpritePtr Sprite(const char* path) { return engine::App::Current().resources().LoadSprite(path); }

// Covers the whole parent with a sprite. It takes no pointer hits, so a tap on the cover or the
// frame still reaches the entry's button underneath.
engine::Image* FillImage(GameObject* parent, const char* name, const char* sprite)
{
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = Sprite(sprite);
    // The sprite is tested first because a load may yield none; the image then keeps its default
    // type.
    if (image->sprite && image->sprite->IsSliced()) image->type = engine::Image::Type::Sliced;
    image->raycastTarget = false;
    return image;
}

engine::Text* OneLine(GameObject* parent, const char* name, Vec2 position, Vec2 size, float fontSize)
{
    engine::Text* label = L::Label(parent, name, "", position, size, fontSize, L::INK, engine::TextAnchor::MiddleCenter, true);
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    label->verticalOverflow = engine::Text::VerticalOverflow::Truncate;
    label->richText = false;
    label->ellipsis = true;
    label->minFontSize = L::LEGIBLE_SIZE;   // shrinks, then wraps onto two lines, before any cut
    label->maxLines = 2;
    label->lineSpacing = 0.9f;
    return label;
}

// A horizontal scroll view; returns its content, which lays out its children in a row.
engine::RectTransform* Strip(GameObject* parent, float y, float height, float width)
{
    // The scroll view has three levels: the strip holds the ScrollRect, the viewport clips, and
    // the content inside it moves. Entries must be added to the content, which is why that is what
    // the function returns.
    GameObject* strip = L::Element(parent, "CollectionStrip", {0.0f, y}, {width, height});
    auto* scroll = strip->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    GameObject* view = GameObject::Create("Viewport", strip);
    auto* viewRect = view->AddComponent<engine::RectTransform>();
    viewRect->Stretch();
    // The image is clear and the mask hides its graphic, so the viewport clips its children
    // without painting over the panel.
    view->AddComponent<engine::Image>()->color = engine::Color::Clear();
    view->AddComponent<engine::RectMask>()->showMaskGraphic = false;
    GameObject* content = GameObject::Create("Content", view);
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    // The content hangs on the viewport's left edge and takes its full height. With the pivot on
    // the left too, added entries make it grow to the right and the first one stays at the start.
    contentRect->anchorMin = {0.0f, 0.0f};
    contentRect->anchorMax = {0.0f, 1.0f};
    contentRect->pivot = {0.0f, 0.5f};
    contentRect->sizeDelta = {0.0f, 0.0f};
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 10.0f;
    row->padding = {6.0f, 6.0f, 6.0f, 6.0f};
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // Sets the content's width from its row. Without it the width would stay at the zero given
    // above and there would be nothing to scroll. Four entries need 6 + 4 * 150 + 3 * 10 + 6 = 642
    // units, more than the 520 the shop gives the strip.
    content->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    scroll->viewport = viewRect;
    scroll->content = contentRect;
    return contentRect;
}

} // namespace

GameObject* BuildCollectionEntry(GameObject* parent)
{
    GameObject* root = L::Element(parent, "CollectionShopItem", {}, ENTRY_SIZE);
    auto* face = root->AddComponent<engine::Image>();
    face->sprite = Sprite("UI/card");
    face->type = engine::Image::Type::Sliced;
    auto* button = root->AddComponent<engine::Button>();
    button->colors.highlightedColor = HOVER_TINT;
    root->AddComponent<ButtonAudio>();
    root->AddComponent<engine::AccessibleLabel>();
    auto* entry = root->AddComponent<CollectionShopItem>();
    entry->button = button;

    engine::Image* picture = L::Picture(root, "Icon", InventoryItem::PLACEHOLDER_SPRITE, {0.0f, 26.0f}, {104.0f, 104.0f});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    entry->icon = picture;
    entry->textName = OneLine(root, "Name", {0.0f, -52.0f}, {140.0f, 52.0f}, 24.0f);
    entry->coverUnselected = FillImage(root, "CoverUnselected", "UI/cover_unselected");
    engine::Image* frame = FillImage(root, "SelectedFrame", "UI/selection_frame");
    frame->color = PIP_COLOUR;
    frame->gameObject()->SetActive(false);
    entry->selectedFrame = frame;
    engine::Image* lock = L::Picture(root, "LockIcon", "UI/lock_icon", {52.0f, 54.0f}, {46.0f, 46.0f});
    lock->raycastTarget = false;
    entry->lockIcon = lock;

    button->onClick.Subscribe(entry, &CollectionShopItem::OnClick).Release();
    return root;
}

void BuildCollectionShopScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(CollectionShopController::COLLECTION_SHOP_SCENE_NAME);
    auto* shop = root->AddComponent<CollectionShopController>();
    shop->collectionShopItemTemplate = COLLECTION_ENTRY_TEMPLATE;
    GameObject* canvas = L::Canvas(root);
    GameObject* panel = L::Panel(canvas, *shop, SHOP_PANEL, {0.0f, -SHOP_PANEL_DROP});

    engine::Button* close = L::CloseButton(panel, SHOP_PANEL);
    close->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.y -= CLOSE_DROP;
    close->onClick.Subscribe(shop, &CollectionShopController::OnKeyBack).Release();
    close->gameObject()->AddComponent<engine::AccessibleLabel>()->text = engine::Tr("Close the shop");
    L::Picture(panel, "Bag", "UI/glyph_bag", {-150.0f, 470.0f}, {46.0f, 46.0f})->raycastTarget = false;
    L::Label(panel, "Title", engine::Tr("Collections"), {10.0f, 468.0f}, {300.0f, 64.0f}, L::TITLE_SIZE, L::TITLE,
             engine::TextAnchor::MiddleCenter, true);
    shop->collectionsContainer = Strip(panel, STRIP_Y, STRIP_HEIGHT, SHOP_PANEL.x - 40.0f);

    engine::Text* empty = L::Label(panel, "EmptyNotice", engine::Tr(EMPTY_TEXT), {0.0f, 0.0f}, {460.0f, 200.0f}, L::LABEL_SIZE,
                                   L::SOFT_INK, engine::TextAnchor::MiddleCenter, true);
    empty->gameObject()->SetActive(false);
    shop->emptyNotice = empty->gameObject();

    GameObject* detail = L::Element(panel, "CollectionSetDisplay", {0.0f, 0.0f}, SHOP_PANEL);
    shop->detailArea = detail;
    auto* display = detail->AddComponent<CollectionSetDisplay>();
    shop->setDisplay = display;
    L::Block(detail, "Divider", engine::Color::FromHex(0xE9B8CB), {0.0f, 245.0f}, {480.0f, 4.0f});
    display->textName = L::Label(detail, "Name", "", {0.0f, 215.0f}, {480.0f, 52.0f}, 36.0f, L::TITLE,
                                 engine::TextAnchor::MiddleCenter, true);
    engine::Image* picture = L::Picture(detail, "Picture", InventoryItem::PLACEHOLDER_SPRITE, {0.0f, 90.0f}, {190.0f, 190.0f});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    display->icon = picture;

    // The collection's items: inventory cells, shown but not tappable.
    const float firstX = -0.5f * (DETAIL_COLUMNS - 1) * DETAIL_CELL_PITCH_X;
    for (int k = 0; k < DETAIL_CELLS; ++k) {
        GameObject* cellObject = InventoryTemplates::BuildCell(detail);
        auto* rect = cellObject->GetComponent<engine::RectTransform>();
        rect->sizeDelta = DETAIL_CELL_SIZE;   // narrower than the inventory's: five a row
        rect->anchoredPosition = {firstX + (k % DETAIL_COLUMNS) * DETAIL_CELL_PITCH_X, DETAIL_ROW_Y[k / DETAIL_COLUMNS]};
        cellObject->transform().SetLocalScale({DETAIL_CELL_SCALE, DETAIL_CELL_SCALE, 1.0f});
        auto* cell = cellObject->GetComponent<InventoryItem>();
        if (engine::Text* name = cell->textName.Get()) {
            name->fontSize = DETAIL_NAME_SIZE;
            name->minFontSize = DETAIL_NAME_MIN_SIZE;
            if (GameObject* area = name->gameObject()->parent()) {
                auto& box = area->GetComponent<engine::RectTransform>()->sizeDelta;
                box = DETAIL_NAME_AREA_GROWTH;
                area->GetComponent<engine::RectTransform>()->anchoredPosition.y = DETAIL_NAME_BOTTOM;
            }
        }
        if (engine::Image* icon = cell->icon.Get()) {
            icon->rectTransform().sizeDelta = {DETAIL_ICON_SIZE, DETAIL_ICON_SIZE};
            icon->rectTransform().anchoredPosition.y = -DETAIL_ICON_TOP - DETAIL_ICON_SIZE * 0.5f;
        }
        if (engine::Image* lock = cell->collectionLockCover.Get())
            lock->rectTransform().SetOffsetMin({0.0f, DETAIL_NAME_BOTTOM + DETAIL_NAME_AREA_GROWTH.y});
        cell->SetTappable(false);
        if (auto* face = cellObject->GetComponent<engine::Image>()) face->raycastTarget = false;
        cellObject->SetActive(false);
        display->m_ItemDisplays.emplace_back(cell);
    }

    // One pip per required ad, filled for each one watched.
    display->pipFilled = Sprite("UI/swatch");
    display->pipEmpty = Sprite("UI/swatch_ring");
    for (int k = 0; k < MAX_PIPS; ++k) {
        engine::Image* pip = L::Picture(detail, ("Pip" + std::to_string(k + 1)).c_str(), "UI/swatch_ring", {}, {PIP_SIZE, PIP_SIZE});
        pip->color = PIP_COLOUR;
        pip->raycastTarget = false;
        pip->gameObject()->SetActive(false);
        display->pips.emplace_back(pip);
    }
    // The row centres the pips that show (a layout group skips hidden children).
    GameObject* pipRow = L::Element(detail, "Pips", {0.0f, PIPS_Y}, {MAX_PIPS * PIP_PITCH, PIP_SIZE});
    auto* pipLayout = pipRow->AddComponent<engine::HorizontalLayoutGroup>();
    pipLayout->spacing = PIP_PITCH - PIP_SIZE;
    pipLayout->childAlignment = engine::TextAnchor::MiddleCenter;
    for (auto& pip : display->pips) pip->gameObject()->SetParent(pipRow, false);

    // The ad button carries its count, so the count hides with it.
    engine::Button* ad = L::TextButton(detail, "AdUnlockButton", engine::Tr("Watch 0 ads"), L::PRIMARY_BUTTON, {0.0f, ACTION_Y}, ACTION_BUTTON);
    engine::Text* count = PopupController::ButtonLabel(ad);
    count->rectTransform().anchoredPosition = {26.0f, 4.0f};
    L::Picture(ad->gameObject(), "PlayMark", "UI/glyph_play", {-122.0f, 4.0f}, {40.0f, 40.0f})->raycastTarget = false;
    ad->onClick.Subscribe(display, &CollectionSetDisplay::OnUnlockButtonClick).Release();
    ad->gameObject()->AddComponent<engine::AccessibleLabel>();   // the count, kept by the panel
    display->adUnlockButton = ad;
    display->textUnlockCount = count;

    engine::Button* wear = L::TextButton(detail, "WearButton", engine::Tr("WEAR IT"), L::CONFIRM_BUTTON, {0.0f, ACTION_Y}, ACTION_BUTTON);
    PopupController::ButtonLabel(wear)->rectTransform().anchoredPosition = {24.0f, 4.0f};
    L::Picture(wear->gameObject(), "CheckMark", "UI/glyph_check", {-110.0f, 4.0f}, {40.0f, 40.0f})->raycastTarget = false;
    wear->onClick.Subscribe(shop, &CollectionShopController::OnWearButton).Release();
    wear->gameObject()->AddComponent<engine::AccessibleLabel>()->text = engine::Tr("Wear it");
    wear->gameObject()->SetActive(false);
    display->wearButton = wear;

    // Beside the ad button when the shop was opened to try an item on (the panel lays the row out).
    engine::Button* tryOn = L::TextButton(detail, "TryOnButton", engine::Tr(BuyItemPopupController::TRY_ON_LABEL), L::CONFIRM_BUTTON,
                                          {0.0f, ACTION_Y}, ACTION_BUTTON);
    tryOn->onClick.Subscribe(shop, &CollectionShopController::OnTryOnButton).Release();
    tryOn->gameObject()->AddComponent<engine::AccessibleLabel>()->text = engine::Tr("Try it on");
    tryOn->gameObject()->SetActive(false);
    display->tryOnButton = tryOn;

    // The hint belongs to the ad button: once the collection is unlocked it goes with it.
    display->hint = L::Label(ad->gameObject(), "Hint", engine::Tr("Watch the videos to unlock every item of the collection."), {0.0f, -85.0f},
             {480.0f, 40.0f}, L::CAPTION_SIZE, L::SOFT_INK);
}

namespace {

void BuildBuyPopup(BuyItemPopupController& popup, GameObject* root)
{
    GameObject* canvas = L::Canvas(root);
    GameObject* panel = L::Panel(canvas, popup, POPUP_PANEL);
    popup.m_Title = L::Label(panel, "Title", engine::Tr(PopupData::DEFAULT_TITLE), {0.0f, 240.0f}, {460.0f, 64.0f}, L::TITLE_SIZE, L::TITLE,
                             engine::TextAnchor::MiddleCenter, true);
    L::Picture(panel, "IconBackdrop", "UI/cell_bg", {0.0f, 95.0f}, {POPUP_ICON.x + 40.0f, POPUP_ICON.y + 40.0f})->raycastTarget = false;
    engine::Image* icon = L::Picture(panel, "Icon", InventoryItem::PLACEHOLDER_SPRITE, {0.0f, 95.0f}, POPUP_ICON);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    popup.icon = icon;
    popup.m_Text = L::Label(panel, "Message", engine::Tr("Something new for your dolls!"), {0.0f, -65.0f}, {460.0f, 90.0f});
    popup.m_OkButton = L::TextButton(panel, "OkButton", engine::Tr("OK"), L::PRIMARY_BUTTON, {0.0f, -200.0f});
    popup.m_YesButton = L::TextButton(panel, "YesButton", engine::Tr("YES"), L::PRIMARY_BUTTON, {118.0f, -200.0f}, {210.0f, 96.0f});
    popup.m_NoButton = L::TextButton(panel, "NoButton", engine::Tr("NO"), L::SECONDARY_BUTTON, {-118.0f, -200.0f}, {210.0f, 96.0f});
    // The message dialog's own set-up does not run here: the scene wires the answers.
    popup.m_OkButton->onClick.Subscribe(static_cast<PopupController*>(&popup), &PopupController::OnOkButton).Release();
    popup.m_YesButton->onClick.Subscribe(static_cast<PopupController*>(&popup), &PopupController::OnOkButton).Release();
    popup.m_NoButton->onClick.Subscribe(static_cast<PopupController*>(&popup), &PopupController::OnCancelButton).Release();
    for (auto [button, spoken] : {std::pair{popup.m_OkButton.Get(), "OK"}, std::pair{popup.m_YesButton.Get(), "Yes"},
                                  std::pair{popup.m_NoButton.Get(), "No"}})
        button->gameObject()->AddComponent<engine::AccessibleLabel>()->text = spoken;
    popup.m_YesButton->gameObject()->SetActive(false);
    popup.m_NoButton->gameObject()->SetActive(false);
    // Between NO and YES when an offer has it (the popup lays the row out).
    popup.tryOnButton = L::TextButton(panel, "TryOnButton", engine::Tr(BuyItemPopupController::TRY_ON_LABEL), L::CONFIRM_BUTTON, {0.0f, -200.0f}, {150.0f, 96.0f});
    popup.tryOnButton->onClick.Subscribe(&popup, &BuyItemPopupController::OnTryOnButton).Release();
    popup.tryOnButton->gameObject()->SetActive(false);
}

} // namespace

void BuildBuyItemPopupScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(BuyItemPopupController::BUYITEMPOPUP_SCENE_NAME);
    BuildBuyPopup(*root->AddComponent<BuyItemPopupController>(), root);
}

void BuildBuyCollectionPopupScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(BuyCollectionPopupController::BUYCOLLECTIONPOPUP_SCENE_NAME);
    BuildBuyPopup(*root->AddComponent<BuyCollectionPopupController>(), root);
}

// Ties each name to its builder function, so the scenes can be loaded and the entry created by
// name. The names are the same constants that the builders give their root objects.
void RegisterShopScenes()
{
    InventoryTemplates::Register();
    engine::ResourceStore::RegisterTemplate(COLLECTION_ENTRY_TEMPLATE, &BuildCollectionEntry);
    engine::SceneManager::RegisterScene(CollectionShopController::COLLECTION_SHOP_SCENE_NAME, &BuildCollectionShopScene);
    engine::SceneManager::RegisterScene(BuyItemPopupController::BUYITEMPOPUP_SCENE_NAME, &BuildBuyItemPopupScene);
    engine::SceneManager::RegisterScene(BuyCollectionPopupController::BUYCOLLECTIONPOPUP_SCENE_NAME, &BuildBuyCollectionPopupScene);
}

} // namespace game

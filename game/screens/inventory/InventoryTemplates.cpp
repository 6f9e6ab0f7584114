// The inventory's authored look: the tab button, page and cell templates and the panel, in one place.
// Canvas units of the 640 x 1136 reference screen, y up.
#include "game/screens/inventory/InventoryTemplates.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "engine/render/Font.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/components/ButtonAudio.h"
#include "game/components/MgAnimMove.h"
#include "game/components/MgObject.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/inventory/InventoryItem.h"
#include "game/screens/inventory/InventoryTab.h"
#include "game/screens/inventory/InventoryTabButton.h"
#include "game/screens/inventory/SwitchTabButton.h"
#include "game/screens/inventory/SwitchTabMenu.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using L = DialogLayout;

/// The pointer over a cell or a tab: a warm pink wash (the state marks themselves are shapes).
constexpr engine::Color HOVER_TINT{1.0f, 0.88f, 0.94f, 1.0f};
constexpr engine::Color PRESSED_TINT{0.93f, 0.78f, 0.86f, 1.0f};
constexpr float CELL_NAME_SIZE = 24.0f;
constexpr float TAB_NAME_SIZE = 23.0f;
/// Category icons are 128-pixel pictures shown at their native size inside a scaled holder.
constexpr float TAB_ICON_SCALE = 0.4f;
/// The name's box in a cell: its bottom edge above the cell's and its height (two lines at the legible size).
constexpr Vec2 CELL_NAME_AREA{6.0f, 58.0f};
constexpr float PANEL_PADDING = 12.0f;
constexpr float TOGGLE_BUTTON = 88.0f;   // 74 points at 540 across: a main button

engine::SpritePtr Sprite(const char* path) { return engine::App::Current().resources().LoadSprite(path); }

// Adds the rect to an object that has none yet. Where the anchors coincide, size is the real size;
// where they are apart, it is added to the anchored span, so a width of -16 between anchors 0 and
// 1 means 16 units narrower than the parent.
engine::RectTransform* Rect(GameObject* object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size)
{
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

/// An image that takes no taps (the cell's button takes them for all its parts).
engine::Image* Mark(GameObject* parent, const char* name, const char* sprite, Vec2 position, Vec2 size)
{
    engine::Image* image = L::Picture(parent, name, sprite, position, size);
    image->raycastTarget = false;
    return image;
}

// Covers the whole parent and follows its size, so frames and covers need no measurements of their
// own. Like Mark, it leaves the taps to the button underneath.
engine::Image* FillMark(GameObject* parent, const char* name, const char* sprite)
{
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = Sprite(sprite);
    // The null test comes first because the sprite may have failed to load; a picture that is not
    // sliced keeps the image's default type.
    if (image->sprite && image->sprite->IsSliced()) image->type = engine::Image::Type::Sliced;
    image->raycastTarget = false;
    return image;
}

void HoverLook(engine::Button& button)
{
    button.transition = engine::Selectable::Transition::ColorTint;
    button.colors.highlightedColor = HOVER_TINT;
    button.colors.pressedColor = PRESSED_TINT;
    // A control selected by keys looks the same as one under the pointer.
    button.colors.selectedColor = HOVER_TINT;
}

/// A name label: one line, shrunk down to the legible size, then two lines; cut with an ellipsis only when
/// even that does not fit (the layout tests walk the catalogue so that never happens).
engine::Text* NameLabel(GameObject* parent, const char* name, Vec2 position, Vec2 size, float fontSize)
{
    engine::Text* label = L::Label(parent, name, "", position, size, fontSize, L::INK, engine::TextAnchor::MiddleCenter, true);
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    label->verticalOverflow = engine::Text::VerticalOverflow::Truncate;
    label->richText = false;   // catalogue names are shown as written
    label->ellipsis = true;
    label->minFontSize = L::LEGIBLE_SIZE;
    label->maxLines = 2;
    label->lineSpacing = 0.9f;
    return label;
}

/// A round pink button with a glyph on it, and the words a screen reader says for it.
engine::Button* GlyphButton(GameObject* parent, const char* name, const char* glyph, const char* spoken)
{
    engine::Button* button = L::IconButton(parent, name, "UI/btn_round_pink", {}, TOGGLE_BUTTON);
    button->gameObject()->AddComponent<engine::AccessibleLabel>()->text = spoken;
    Mark(button->gameObject(), "Glyph", glyph, {0.0f, 3.0f}, {44.0f, 44.0f});
    return button;
}

} // namespace

GameObject* InventoryTemplates::BuildCell(GameObject* parent)
{
    GameObject* root = GameObject::Create("InventoryItem", parent);
    Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, CELL_SIZE);
    auto* face = root->AddComponent<engine::Image>();
    face->sprite = Sprite("UI/cell_bg");
    face->type = engine::Image::Type::Sliced;
    auto* button = root->AddComponent<engine::Button>();
    HoverLook(*button);
    root->AddComponent<ButtonAudio>();
    root->AddComponent<engine::AccessibleLabel>();
    auto* cell = root->AddComponent<InventoryItem>();
    cell->button = button;

    // Back to front: the equipped frame is a background, the thumbnail, the lock cover, the ad badge, the name.
    engine::Image* equipped = FillMark(root, "Equipped", "UI/cell_equipped");
    equipped->gameObject()->SetActive(false);
    cell->backgroundEquipped = equipped;

    GameObject* iconObject = GameObject::Create("Icon", root);
    Rect(iconObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -8.0f - ICON_SIZE.y * 0.5f}, ICON_SIZE);
    auto* icon = iconObject->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    icon->sprite = Sprite(InventoryItem::PLACEHOLDER_SPRITE);
    cell->icon = icon;

    // The padlock covers the picture, above the name: a locked item's name stays readable.
    engine::Image* lock = FillMark(root, "LockCover", "UI/lock_cover");
    lock->rectTransform().SetOffsetMin({0.0f, CELL_NAME_AREA.y + CELL_NAME_AREA.x});
    lock->gameObject()->SetActive(false);
    cell->collectionLockCover = lock;

    GameObject* badgeObject = GameObject::Create("AdBadge", root);
    Rect(badgeObject, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-4.0f, -4.0f}, {74.0f, 43.0f});
    auto* badge = badgeObject->AddComponent<engine::Image>();
    badge->sprite = Sprite("UI/ad_badge");
    badge->preserveAspect = true;
    badge->raycastTarget = false;
    badgeObject->SetActive(false);
    cell->watchAdIcon = badge;

    GameObject* nameHolder = GameObject::Create("NameArea", root);
    Rect(nameHolder, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, CELL_NAME_AREA.x}, {-12.0f, CELL_NAME_AREA.y});
    engine::Text* name = NameLabel(nameHolder, "Name", {}, {0.0f, 0.0f}, CELL_NAME_SIZE);
    name->rectTransform().Stretch();
    cell->textName = name;

    button->onClick.Subscribe(cell, &InventoryItem::OnClick).Release();
    return root;
}

GameObject* InventoryTemplates::BuildTabButton(GameObject* parent)
{
    GameObject* root = GameObject::Create("InventoryTabButton", parent);
    Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, TAB_BUTTON_SIZE);
    auto* hit = root->AddComponent<engine::Image>();
    hit->color = engine::Color::Clear();   // takes the taps for the faces, which change with the selection

    engine::Image* off = FillMark(root, "OffFace", "UI/tab_button");
    engine::Image* on = FillMark(root, "OnFace", "UI/tab_button_selected");
    on->gameObject()->SetActive(false);

    auto* button = root->AddComponent<engine::Button>();
    HoverLook(*button);
    button->targetGraphic = off;
    root->AddComponent<ButtonAudio>();
    auto* switcher = root->AddComponent<SwitchTabButton>();
    switcher->onDisplay = on->gameObject();
    switcher->offDisplay = off->gameObject();
    root->AddComponent<engine::AccessibleLabel>();
    auto* tab = root->AddComponent<InventoryTabButton>();
    tab->switchTabButton = switcher;
    tab->button = button;

    // The icon keeps the picture's native size (InventoryTabButton::Setup); its holder scales it to fit.
    GameObject* iconObject = GameObject::Create("Icon", root);
    Rect(iconObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -34.0f}, {128.0f, 128.0f});
    iconObject->transform().SetLocalScale({TAB_ICON_SCALE, TAB_ICON_SCALE, 1.0f});
    auto* icon = iconObject->AddComponent<engine::Image>();
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    tab->icon = icon;

    GameObject* nameHolder = GameObject::Create("NameArea", root);
    Rect(nameHolder, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {-10.0f, 54.0f});
    engine::Text* name = NameLabel(nameHolder, "Name", {}, {}, TAB_NAME_SIZE);
    name->rectTransform().Stretch();
    tab->textName = name;

    // One tap, two listeners: the category report and the page switch.
    button->onClick.Subscribe(tab, &InventoryTabButton::OnClick).Release();
    button->onClick.Subscribe(switcher, &SwitchTabButton::OnClick).Release();
    return root;
}

// Nests root, viewport and content: the root scrolls, the viewport clips, and the content carries
// the grid that the cells are added to. InventoryTab sits on the root and gets references to all
// but the mask, whose viewport it reaches through the ScrollRect.
GameObject* InventoryTemplates::BuildPage(GameObject* parent)
{
    GameObject* root = GameObject::Create("InventoryTab", parent);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;

    GameObject* viewport = GameObject::Create("Viewport", root);
    auto* viewRect = viewport->AddComponent<engine::RectTransform>();
    viewRect->Stretch();
    auto* catcher = viewport->AddComponent<engine::Image>();
    catcher->color = engine::Color::Clear();   // catches drags between the cells
    // Clips the cells to the viewport without drawing the mask's own image.
    viewport->AddComponent<engine::RectMask>()->showMaskGraphic = false;

    GameObject* content = GameObject::Create("Content", viewport);
    // Anchored and pivoted at the viewport's top edge, so anchoredPosition.y is 0 at the start and
    // grows as the list scrolls down. InventoryTab::UpdateLiveCells takes it as the scrolled
    // distance, so another anchor or pivot would enable the wrong rows.
    auto* contentRect = Rect(content, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 0.0f});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = CELL_SIZE;
    grid->spacing = CELL_SPACING;
    grid->padding = {6.0f, 6.0f, 8.0f, 12.0f};
    // InventoryTab::OnLateUpdate works with this constraint alone; with another one the cells
    // would neither narrow nor have their buttons trimmed.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = COLUMNS;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    // The height follows the rows and gives the view something to scroll; the width still comes
    // from the anchors, so it tracks the page.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::Fit::PreferredSize;

    scroll->viewport = viewRect;
    scroll->content = contentRect;

    auto* page = root->AddComponent<InventoryTab>();
    page->itemTemplate = CELL;
    page->itemContainer = contentRect;
    page->scrollRect = scroll;
    page->grid = grid;
    return root;
}

InventoryDisplayControl* InventoryTemplates::BuildPanel(GameObject* canvas, const InventoryPanelOptions& options)
{
    if (!engine::ResourceStore::HasTemplate(CELL)) Register();
    const float height = options.height;

    GameObject* root = GameObject::Create("InventoryPanel", canvas);
    Rect(root, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, height});
    auto* sheet = root->AddComponent<engine::Image>();
    sheet->sprite = Sprite("UI/panel");
    sheet->type = engine::Image::Type::Sliced;
    // The slide: out below the screen's bottom edge and back, on real time.
    auto* slide = root->AddComponent<MgAnimMove>();
    slide->startPos = {0.0f, -height - TOGGLE_BUTTON};
    slide->endPos = {0.0f, 0.0f};
    slide->isCustomAnim = true;
    slide->customAnimTime = SLIDE_SECONDS;
    slide->easeType = engine::tween::Ease::OutCubic;
    auto* mg = root->AddComponent<MgObject>();
    auto* menu = root->AddComponent<SwitchTabMenu>();

    // The tab strip: a horizontal scroll view of buttons.
    GameObject* strip = GameObject::Create("TabStrip", root);
    Rect(strip, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {-2.0f * PANEL_PADDING, TAB_STRIP_HEIGHT});
    auto* stripScroll = strip->AddComponent<engine::ScrollRect>();
    stripScroll->horizontal = true;
    stripScroll->vertical = false;
    stripScroll->movementType = engine::ScrollRect::MovementType::Elastic;
    GameObject* stripView = GameObject::Create("Viewport", strip);
    auto* stripViewRect = stripView->AddComponent<engine::RectTransform>();
    stripViewRect->Stretch();
    stripView->AddComponent<engine::Image>()->color = engine::Color::Clear();
    stripView->AddComponent<engine::RectMask>()->showMaskGraphic = false;
    GameObject* stripContent = GameObject::Create("Content", stripView);
    auto* stripContentRect = Rect(stripContent, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {}, {0.0f, 0.0f});
    auto* row = stripContent->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = TAB_SPACING;
    row->padding = {4.0f, 4.0f, 4.0f, 4.0f};
    row->childAlignment = engine::TextAnchor::LowerLeft;
    stripContent->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    stripScroll->viewport = stripViewRect;
    stripScroll->content = stripContentRect;

    GameObject* pages = GameObject::Create("Pages", root);
    auto* pagesRect = pages->AddComponent<engine::RectTransform>();
    pagesRect->anchorMin = {0.0f, 0.0f};
    pagesRect->anchorMax = {1.0f, 1.0f};
    pagesRect->SetOffsetMin({PANEL_PADDING, PANEL_PADDING});
    pagesRect->SetOffsetMax({-PANEL_PADDING, -(TAB_STRIP_HEIGHT + 14.0f)});

    auto* panel = root->AddComponent<InventoryDisplayControl>();
    panel->tabButtonTemplate = TAB_BUTTON;
    panel->tabTemplate = PAGE;
    panel->tabButtonContainer = stripContentRect;
    panel->tabStrip = stripScroll;
    panel->tabContainer = pagesRect;
    panel->switchTabMenu = menu;
    panel->mgObject = mg;

    // Hide sits on the sheet's top edge and leaves with it; show waits in the corner while it is away.
    engine::Button* hide = GlyphButton(root, "HideInventoryButton", "UI/glyph_close", engine::Tr("Hide the items"));
    auto* hideRect = hide->GetComponent<engine::RectTransform>();
    hideRect->anchorMin = hideRect->anchorMax = {1.0f, 1.0f};
    hideRect->anchoredPosition = {-54.0f, HIDE_BUTTON_Y};
    engine::Button* show = GlyphButton(canvas, "ShowInventoryButton", options.showGlyph, engine::Tr(options.showLabel));
    auto* showRect = show->GetComponent<engine::RectTransform>();
    showRect->anchorMin = showRect->anchorMax = {1.0f, 0.0f};
    showRect->anchoredPosition = {-62.0f, 62.0f};
    if (options.showCaption)
        L::Label(show->gameObject(), "ShowInventoryButtonCaption", engine::Tr(options.showCaption), {0.0f, -TOGGLE_BUTTON * 0.5f - 16.0f},
                 {TOGGLE_BUTTON + 40.0f, 28.0f}, L::CAPTION_SIZE, L::INK, engine::TextAnchor::MiddleCenter, true);
    show->gameObject()->SetActive(false);
    panel->hideInventoryBtn = hide;
    panel->showInventoryBtn = show;
    if (options.wireToggleButtons) {
        hide->onClick.Subscribe(panel, [panel] { panel->ToggleShow(false); }).Release();
        show->onClick.Subscribe(panel, [panel] { panel->ToggleShow(true); }).Release();
    }
    return panel;
}

// Pages and panels hold these names instead of the builders, so they must be registered before the
// first clone is requested by name.
void InventoryTemplates::Register()
{
    engine::ResourceStore::RegisterTemplate(TAB_BUTTON, &BuildTabButton);
    engine::ResourceStore::RegisterTemplate(PAGE, &BuildPage);
    engine::ResourceStore::RegisterTemplate(CELL, &BuildCell);
}

// Does the same registration as BuildPanel's own check, which makes the templates available before
// a panel exists.
void RegisterInventoryTemplates() { InventoryTemplates::Register(); }

} // namespace game

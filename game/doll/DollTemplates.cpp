#include "game/doll/DollTemplates.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/platform/Translation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasCache.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/doll/BackgroundEffects.h"
#include "game/doll/CanvasImageCosmeticDisplay.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/ColorPaletteItem.h"
#include "game/doll/ColorPickerControl.h"
#include "game/doll/DollLayers.h"
#include "game/doll/DollPreviewFitter.h"
#include "game/doll/GenericCosmeticDisplay.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using C = CosmeticCategories;
using Control = CharacterCosmeticControl;

/// One slot of the doll: its object's name, the category it shows and the control's field for it.
struct SlotSpec {
    // Names the slot's object in both dolls. A new slot needs a row here, a larger array size and
    // a case in DollLayers::ForCategory; without that case its order is -1, behind the wings at 5.
    const char* name;
    C category;
    engine::ObjRef<engine::GameObject> Control::*field;
};

/// In the control's declaration order.
constexpr std::array<SlotSpec, 23> SLOTS = {{
    {"baseBody", C::skin, &Control::baseBody},
    {"brows", C::brows, &Control::brows},
    {"eyes", C::eyes, &Control::eyes},
    {"mouth", C::lip, &Control::mouth},
    {"faceDecoration", C::face_deco, &Control::faceDecoration},
    {"scarf", C::scarf, &Control::scarf},
    {"hat", C::hat, &Control::hat},
    {"hairFront", C::hair_1, &Control::hairFront},
    {"hairBack", C::hair_2, &Control::hairBack},
    {"foreheadDeco", C::foreheadDeco, &Control::foreheadDeco},
    {"eyesDeco", C::eyesDeco, &Control::eyesDeco},
    {"cheeksDeco", C::cheeksDeco, &Control::cheeksDeco},
    {"lipDeco", C::lipDeco, &Control::lipDeco},
    {"noseDeco", C::noseDeco, &Control::noseDeco},
    {"hairDeco", C::hairDeco, &Control::hairDeco},
    {"tshirt", C::tshirt, &Control::tshirt},
    {"pantsSkirt", C::pants, &Control::pantsSkirt},
    {"dress", C::dress, &Control::dress},
    {"coat", C::coat, &Control::coat},
    {"socks", C::sock, &Control::socks},
    {"shoes", C::shoe, &Control::shoes},
    {"wings", C::wing, &Control::wings},
    {"purse", C::purse, &Control::purse},
}};

/// The palette, one family of colours a row. No pure black: black stores as "no colour" and would show
/// the item's own look instead.
const std::vector<ColorPickerControl::ColorRow>& PresetRows()
{
    using engine::Color;
    static const std::vector<ColorPickerControl::ColorRow> rows = {
        {{Color::FromHex(0xFFFFFF), Color::FromHex(0xC8C8D0), Color::FromHex(0x5A5A66), Color::FromHex(0x2B2B33)},
         {engine::TrLater("White"), engine::TrLater("Silver"), engine::TrLater("Grey"), engine::TrLater("Charcoal")}},
        {{Color::FromHex(0xE84A5F), Color::FromHex(0xFF8C69), Color::FromHex(0xFFB347), Color::FromHex(0xFFE066)},
         {engine::TrLater("Red"), engine::TrLater("Coral"), engine::TrLater("Orange"), engine::TrLater("Yellow")}},
        {{Color::FromHex(0x7ED9A6), Color::FromHex(0x3FAE6A), Color::FromHex(0x7CC6FE), Color::FromHex(0x3F6FD8)},
         {engine::TrLater("Mint"), engine::TrLater("Green"), engine::TrLater("Sky blue"), engine::TrLater("Blue")}},
        {{Color::FromHex(0xC3A6FF), Color::FromHex(0x8E5CD9), Color::FromHex(0xFF9CCB), Color::FromHex(0xD94C9A)},
         {engine::TrLater("Lilac"), engine::TrLater("Purple"), engine::TrLater("Pink"), engine::TrLater("Magenta")}},
        {{Color::FromHex(0xF3D68A), Color::FromHex(0xA0522D), Color::FromHex(0x6B3E26), Color::FromHex(0x9C3D2E)},
         {engine::TrLater("Blonde"), engine::TrLater("Auburn"), engine::TrLater("Brown"), engine::TrLater("Russet")}},
    };
    return rows;
}

constexpr float SWATCH = 84.0f;
constexpr float SWATCH_GAP = 10.0f;
/// The groups' distance from the panel's foot, and with the link toggle (LINK_SIZE tall) under them.
constexpr float GROUPS_INSET_BOTTOM = 24.0f;
constexpr engine::Vec2 LINK_SIZE{250.0f, 66.0f};
constexpr float LINK_INSET_BOTTOM = 18.0f;
constexpr float GROUPS_INSET_BOTTOM_LINKED = LINK_INSET_BOTTOM + LINK_SIZE.y + 8.0f;
constexpr engine::Color LINK_INK = engine::Color::FromHex(0x5A2A48);   // the skin's plum

// Needs a current App, so the builders can run only once the application exists. Register does not
// come through here and has no such need.
engine::SpritePtr UiSprite(std::string_view name) { return engine::App::Current().resources().LoadSprite(name); }

/// The colour panel's tabs: 84 high is 66 units of a phone layout in the dress room's scaled panel.
constexpr engine::Vec2 COLOR_TAB_SIZE{124.0f, 84.0f};
/// The palette and the free control start this far under the panel's top: below the tabs and a gap.
constexpr float COLOR_AREA_TOP = 18.0f + COLOR_TAB_SIZE.y + 14.0f;

/// A tab button of the colour panel with an icon on it, named `spoken` aloud.
engine::Button* AddTab(engine::GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                       std::string_view icon, engine::Vec2 iconSize, const char* spoken)
{
    engine::GameObject* tab = engine::GameObject::Create(name, parent);
    engine::UiPlacement::At(anchor, position, COLOR_TAB_SIZE).ApplyTo(*tab->AddComponent<engine::RectTransform>());
    tab->AddComponent<engine::AccessibleLabel>()->text = spoken;
    auto* background = tab->AddComponent<engine::Image>();
    background->sprite = UiSprite("UI/tab_button");
    background->type = engine::Image::Type::Sliced;
    background->pixelsPerUnitMultiplier = 2.0f;
    auto* button = tab->AddComponent<engine::Button>();
    engine::GameObject* glyph = engine::GameObject::Create("Icon", tab);
    engine::UiPlacement::Center(iconSize).ApplyTo(*glyph->AddComponent<engine::RectTransform>());
    auto* image = glyph->AddComponent<engine::Image>();
    image->sprite = UiSprite(icon);
    image->raycastTarget = false;
    return button;
}

} // namespace

engine::GameObject* DollTemplates::BuildColorSwatch(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::Create(COLOR_SWATCH, parent);
    engine::UiPlacement::Center({SWATCH, SWATCH}).ApplyTo(*root->AddComponent<engine::RectTransform>());
    auto* disc = root->AddComponent<engine::Image>();
    disc->sprite = UiSprite("UI/swatch");
    disc->preserveAspect = true;
    auto* button = root->AddComponent<engine::Button>();
    root->AddComponent<engine::AccessibleLabel>();   // the colour's name, set with the colour
    auto* item = root->AddComponent<ColorPaletteItem>();
    item->icon = disc;
    // The swatch's own colour must stay true: the press look darkens the ring, not the disc.
    engine::GameObject* ring = engine::GameObject::Create("Ring", root);
    engine::UiPlacement::Fill().ApplyTo(*ring->AddComponent<engine::RectTransform>());
    auto* outline = ring->AddComponent<engine::Image>();
    outline->sprite = UiSprite("UI/swatch_ring");
    outline->preserveAspect = true;
    outline->raycastTarget = false;
    button->targetGraphic = outline;
    // The chosen swatch wears a white and plum ring over its own.
    engine::GameObject* chosen = engine::GameObject::Create("Chosen", root);
    engine::UiPlacement::Fill().ApplyTo(*chosen->AddComponent<engine::RectTransform>());
    auto* chosenLook = chosen->AddComponent<engine::Image>();
    chosenLook->sprite = UiSprite("UI/swatch_selected");
    chosenLook->preserveAspect = true;
    chosenLook->raycastTarget = false;
    chosen->SetActive(false);
    item->chosenMark = chosen;
    button->onClick.Subscribe(item, &ColorPaletteItem::OnClick).Release();
    return root;
}

engine::GameObject* DollTemplates::BuildColorPanel(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::Create(COLOR_PANEL, parent);
    engine::UiPlacement::Center(COLOR_PANEL_SIZE).ApplyTo(*root->AddComponent<engine::RectTransform>());
    auto* frame = root->AddComponent<engine::Image>();
    frame->sprite = UiSprite("UI/panel");
    frame->type = engine::Image::Type::Sliced;
    auto* panel = root->AddComponent<ColorPickerControl>();
    panel->presetColorList = PresetRows();
    panel->colorPaletteItemTemplate = std::string(COLOR_SWATCH);

    // The tab of the group shown looks pressed in, whoever switched the groups.
    engine::Button* paletteTab = AddTab(root, "PaletteTab", {0.0f, 1.0f}, {20.0f, -18.0f}, "UI/glyph_palette", {44.0f, 44.0f}, engine::Tr("Colour palette"));
    engine::Button* customTab = AddTab(root, "CustomTab", {1.0f, 1.0f}, {-20.0f, -18.0f}, "UI/hue_track", {84.0f, 14.0f}, engine::Tr("Any colour"));
    paletteTab->onClick.Subscribe(panel, [panel] { panel->ToggleColorSlider(false); }).Release();
    customTab->onClick.Subscribe(panel, [panel] { panel->ToggleColorSlider(true); }).Release();
    engine::ObjRef<engine::Image> paletteLook(paletteTab->GetComponent<engine::Image>());
    engine::ObjRef<engine::Image> customLook(customTab->GetComponent<engine::Image>());
    panel->onSliderToggled.Subscribe([paletteLook, customLook](bool custom) {
        const engine::SpritePtr normal = UiSprite("UI/tab_button");
        const engine::SpritePtr selected = UiSprite("UI/tab_button_selected");
        if (engine::Image* image = paletteLook.Get()) image->sprite = custom ? normal : selected;
        if (engine::Image* image = customLook.Get()) image->sprite = custom ? selected : normal;
    }).Release();
    paletteTab->GetComponent<engine::Image>()->sprite = UiSprite("UI/tab_button_selected");

    // The palette and the free control share the area under the tabs.
    const engine::UiPlacement area = engine::UiPlacement::Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, {26.0f, GROUPS_INSET_BOTTOM},
                                                                  {-26.0f, -COLOR_AREA_TOP});
    // The palette scrolls: swatches a thumb can hit, three a row (SWATCH units, 67 points on a phone in
    // the dress room, SWATCH_GAP apart).
    engine::UiScrollViewOptions scrollOptions;
    scrollOptions.vertical = true;
    scrollOptions.horizontal = false;
    scrollOptions.movement = engine::ScrollRect::MovementType::Clamped;
    engine::UiScrollView paletteScroll = engine::UiFactory::CreateScrollView(root, "Palette", area, scrollOptions);
    engine::GameObject* palette = paletteScroll.scroll->gameObject();
    engine::RectTransform* swatches = paletteScroll.content;   // along the top edge, as wide as the view
    auto* grid = swatches->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {SWATCH, SWATCH};
    grid->spacing = {SWATCH_GAP, SWATCH_GAP};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    swatches->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::Fit::PreferredSize;

    engine::GameObject* sliders = engine::GameObject::Create("Sliders", root);
    area.ApplyTo(*sliders->AddComponent<engine::RectTransform>());
    // The hue strip as wide as a swatch: a press anywhere on it picks the hue there.
    engine::ColorPicker* picker = engine::ColorPicker::Create(sliders, "ColorPicker", engine::UiPlacement::Fill(), SWATCH);
    sliders->SetActive(false);

    panel->colorPaletteContainer = swatches->gameObject();
    panel->colorPalette = palette;
    panel->colorSliderGroup = sliders;
    panel->colorPicker = picker;

    // Under the groups, while the slot has a partner (hair front and back): one pick colours both.
    engine::GameObject* link = engine::GameObject::Create("LinkToggle", root);
    engine::UiPlacement::At({0.5f, 0.0f}, {0.0f, LINK_INSET_BOTTOM}, LINK_SIZE)   // pivot at its foot
        .ApplyTo(*link->AddComponent<engine::RectTransform>());
    auto* linkFace = link->AddComponent<engine::Image>();
    linkFace->sprite = UiSprite("UI/tab_button");
    linkFace->type = engine::Image::Type::Sliced;
    linkFace->pixelsPerUnitMultiplier = 2.0f;
    auto* linkButton = link->AddComponent<engine::Button>();
    engine::Image* box = engine::UiFactory::CreateImage(link, "Box", engine::UiPlacement::At({0.0f, 0.5f}, {30.0f, 0.0f}, {40.0f, 40.0f}),
                                                        UiSprite("UI/swatch_ring"), LINK_INK);
    box->raycastTarget = false;
    engine::Image* mark = engine::UiFactory::CreateImage(box->gameObject(), "On", engine::UiPlacement::Center({30.0f, 30.0f}),
                                                         UiSprite("UI/glyph_check"), LINK_INK);
    mark->raycastTarget = false;
    engine::UiFactory::CreateText(
        link, "Label", engine::UiPlacement::Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, {76.0f, 0.0f}, {-10.0f, 0.0f}), engine::Tr("Front + back"),
        {.size = 26.0f, .color = LINK_INK, .alignment = engine::TextAnchor::MiddleLeft});
    link->AddComponent<engine::AccessibleLabel>()->text = engine::Tr("Colour front and back hair together");
    linkButton->onClick.Subscribe(panel, [panel] { panel->SetLinked(!panel->linked); }).Release();
    link->SetActive(false);
    panel->linkToggle = link;
    panel->linkOnMark = mark->gameObject();
    panel->groupsInsetBottom = GROUPS_INSET_BOTTOM;
    panel->groupsInsetBottomLinked = GROUPS_INSET_BOTTOM_LINKED;
    return root;
}

engine::GameObject* DollTemplates::BuildStageDoll(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::Create(STAGE_DOLL, parent);
    auto* control = root->AddComponent<Control>();
    auto* collider = root->AddComponent<engine::BoxCollider2D>();
    // With the offset of (0, 4) the box spans x from -1.8 to 1.8 and y from -0.1 to 8.1 around the
    // root, which lies between the feet.
    collider->size = COLLIDER_SIZE;
    collider->offset = COLLIDER_OFFSET;
    for (const SlotSpec& spec : SLOTS) {
        engine::GameObject* slot = engine::GameObject::Create(spec.name, root);
        auto* renderer = slot->AddComponent<engine::SpriteRenderer>();
        // This is the order for stacking layer 0. A doll in layer 2 needs 2 * 100 added, which
        // takes the hat from 88 to 288, above everything in layer 1.
        renderer->sortingOrder = DollLayers::ForCategory(spec.category);
        auto* display = slot->AddComponent<GenericCosmeticDisplay>();
        display->m_SpriteRenderer = renderer;
        // The member pointer picks the control's field, so the table row alone ties the object,
        // its category and the field together. A wrong pointer in a row would make the control
        // dress the wrong object.
        control->*spec.field = slot;
    }
    return root;
}

engine::GameObject* DollTemplates::BuildCardDoll(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::Create(CARD_DOLL, parent);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* control = root->AddComponent<Control>();

    engine::GameObject* artboard = engine::GameObject::Create("Artboard", root);
    artboard->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, ARTBOARD_SIZE);
    artboard->AddComponent<DollPreviewFitter>();
    artboard->AddComponent<engine::CanvasCache>();   // the card draws its doll from one picture

    // A canvas draws in tree order: the slots go in back to front.
    std::array<SlotSpec, SLOTS.size()> ordered = SLOTS;
    std::stable_sort(ordered.begin(), ordered.end(), [](const SlotSpec& a, const SlotSpec& b) {
        return DollLayers::ForCategory(a.category) < DollLayers::ForCategory(b.category);
    });
    for (const SlotSpec& spec : ordered) {
        engine::GameObject* slot = engine::GameObject::Create(spec.name, artboard);
        auto* rect = slot->AddComponent<engine::RectTransform>();
        rect->Place(ARTBOARD_ORIGIN, {0.0f, 0.0f}, {0.0f, 0.0f});
        auto* image = slot->AddComponent<engine::Image>();
        image->raycastTarget = false;   // the card's own buttons take the taps
        image->SetEnabled(false);       // nothing worn yet: an image without a picture would draw a box
        auto* display = slot->AddComponent<CanvasImageCosmeticDisplay>();
        display->image = image;
        const int32_t order = DollLayers::ForCategory(spec.category);
        display->slotSortingOrder = order;
        display->defaultSortingOrder = order;
        control->*spec.field = slot;
    }
    return root;
}

void DollTemplates::Register()
{
    // Only function pointers are stored here, so the order of these calls does not matter, even
    // though the panel uses the swatch template.
    engine::ResourceStore::RegisterTemplate(STAGE_DOLL, &DollTemplates::BuildStageDoll);
    engine::ResourceStore::RegisterTemplate(CARD_DOLL, &DollTemplates::BuildCardDoll);
    engine::ResourceStore::RegisterTemplate(COLOR_PANEL, &DollTemplates::BuildColorPanel);
    engine::ResourceStore::RegisterTemplate(COLOR_SWATCH, &DollTemplates::BuildColorSwatch);
    BackgroundEffects::RegisterTemplates();
}

void RegisterDollTemplates() { DollTemplates::Register(); }

} // namespace game

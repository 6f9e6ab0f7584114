#include "game/doll/DollTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/doll/BackgroundEffects.h"
#include "game/doll/CanvasImageCosmeticDisplay.h"
#include "game/doll/CharacterCosmeticControl.h"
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

} // namespace

engine::GameObject* DollTemplates::BuildStageDoll(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::Create(STAGE_DOLL, parent);
    auto* control = root->AddComponent<Control>();
    auto* collider = root->AddComponent<engine::BoxCollider2D>();
    collider->size = COLLIDER_SIZE;
    collider->offset = COLLIDER_OFFSET;
    for (const SlotSpec& spec : SLOTS) {
        engine::GameObject* slot = engine::GameObject::Create(spec.name, root);
        auto* renderer = slot->AddComponent<engine::SpriteRenderer>();
        renderer->sortingOrder = DollLayers::ForCategory(spec.category);
        auto* display = slot->AddComponent<GenericCosmeticDisplay>();
        display->m_SpriteRenderer = renderer;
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
    engine::ResourceStore::RegisterTemplate(STAGE_DOLL, &DollTemplates::BuildStageDoll);
    engine::ResourceStore::RegisterTemplate(CARD_DOLL, &DollTemplates::BuildCardDoll);
    BackgroundEffects::RegisterTemplates();
}

void RegisterDollTemplates() { DollTemplates::Register(); }

} // namespace game

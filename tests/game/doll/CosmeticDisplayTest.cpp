// The slot displays over the real catalogue and pictures: sorting arithmetic, colour precedence, the
// loading flag, empty slots, the UI-card variant, and effect objects recoloured through their modifier.
#include "DollFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/doll/BackgroundEffects.h"
#include "game/doll/CanvasImageCosmeticDisplay.h"
#include "game/doll/ObjectCosmeticDisplay.h"
#include "game/doll/PopupSpy.h"
#include "game/doll/SpecialEffectModifier.h"
#include "game/savedata/EquipSlotSaveData.h"

#include <vector>

namespace game::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::LogLevel;

// Puts catalogue items on slot displays and checks the result: picture, colour, place and draw
// order. A set-up call takes an item and optionally the saved slot; later calls recolour, move by
// layer, clear or save what the display remembers. The same steps are tried on sprite renderers,
// on UI images ordered among their siblings, and on effect objects built from templates, where
// some of them do not apply. Items are copies of real rows that a case may edit freely, since the
// catalogue changes only when a display saves its place.
class CosmeticDisplayTest : public DollFixture {
protected:
    /// A bare slot: an object with a renderer at `slotOrder` and a generic display driving it.
    GenericCosmeticDisplay& Slot(int slotOrder = 34)
    {
        // A new object on each call, so a case does not inherit the item, colour or layer of the
        // one before.
        GameObject* slot = GameObject::Create("slot");
        auto* renderer = slot->AddComponent<engine::SpriteRenderer>();
        renderer->sortingOrder = slotOrder;
        auto* display = slot->AddComponent<GenericCosmeticDisplay>();
        display->m_SpriteRenderer = renderer;
        return *display;
    }
    // Dereferences the display's renderer, so it suits only displays that have one.
    static engine::SpriteRenderer& R(GenericCosmeticDisplay& d) { return *d.GetSpriteRenderer(); }
};

TEST_F(CosmeticDisplayTest, SortingIsTheItemsOrderOrTheSlotsPlusAHundredPerLayer)
{
    CosmeticItemData own = Item(71);
    own.order_in_layer = 7;
    const CosmeticItemData plain = Item(71);   // order_in_layer 0

    struct Case { const char* why; const CosmeticItemData* first; const CosmeticItemData* second; int layer; int expected; };
    // With layer 2 the sums are 7 + 200 = 207 for the item's own order and 34 + 200 = 234 for the
    // slot's.
    const Case cases[] = {
        {"an item's own order in layer 2", &own, nullptr, 2, 207},
        {"an item without one keeps the slot's order", &plain, nullptr, 2, 234},
        {"an item without one after one with one: back to the slot's order", &own, &plain, 2, 234},
        {"layer 0", &own, nullptr, 0, 7},
    };
    for (const Case& c : cases) {
        GenericCosmeticDisplay& d = Slot(34);
        d.Setup(c.first, nullptr);
        // The second item goes onto the same display, so 207 instead of 234 would show that the
        // first item's order had stuck.
        if (c.second) d.Setup(c.second, nullptr);
        d.SetSortingOrder(c.layer);
        EXPECT_EQ(R(d).sortingOrder, c.expected) << c.why;
        EXPECT_EQ(d.additionalSortingOrder, c.layer * 100) << c.why;
    }
    // A layer set before the item: the slot's order is not counted twice when the layer changes.
    GenericCosmeticDisplay& d = Slot(34);
    d.SetSortingOrder(2);
    EXPECT_EQ(R(d).sortingOrder, 234) << "an empty slot moves with its doll";
    d.Setup(&plain, nullptr);
    // Were the already raised 234 taken as the slot's order during set-up, layer 3 would give 534
    // here instead of 334.
    d.SetSortingOrder(3);
    EXPECT_EQ(R(d).sortingOrder, 334);
}

TEST_F(CosmeticDisplayTest, TheColourIsTheSavedColourOfAColourableItemElseItsTintElseWhite)
{
    const Color saved{0.2f, 0.6f, 0.9f, 1.0f};
    EquipSlotSaveData withColour(C::tshirt);
    withColour.SetColor(saved);
    EquipSlotSaveData plainSlot(C::tshirt);
    CosmeticItemData tinted = Item(72);
    // The tint is on a 0..255 scale: hue 0 with full saturation and value is pure red, easily told
    // from the saved blue and from white.
    tinted.color_hue = 0.0f;
    tinted.color_sat = 255.0f;
    tinted.color_val = 255.0f;   // pure red
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};

    // The row is taken by value, so each case gets its own copy and the shared tinted row keeps
    // its flag.
    auto item = [](CosmeticItemData row, bool colourable) {
        row.is_colorable = colourable;
        return row;
    };
    struct Case { const char* why; CosmeticItemData row; const EquipSlotSaveData* slot; Color expected; };
    const Case cases[] = {
        {"colourable with a saved colour, over its own tint", item(tinted, true), &withColour, saved},
        {"not colourable: the saved colour is ignored for the tint", item(tinted, false), &withColour, red},
        {"not colourable and untinted: white", item(Item(72), false), &withColour, Color::White()},
        {"colourable, slot without a colour: its tint", item(tinted, true), &plainSlot, red},
        {"colourable, no slot given: its tint", item(tinted, true), nullptr, red},
        {"colourable and untinted, no colour: white", item(Item(72), true), &plainSlot, Color::White()},
    };
    for (const Case& c : cases) {
        GenericCosmeticDisplay& d = Slot();
        d.SetColor(Color{0.1f, 0.1f, 0.1f, 1.0f});   // an earlier tint is always replaced
        d.Setup(&c.row, c.slot);
        // Compared with a tolerance, because a saved colour has been converted to hue, saturation
        // and value and back.
        EXPECT_TRUE(Near(R(d).color, c.expected)) << c.why << ": " << ToText(R(d).color);
    }
}

TEST_F(CosmeticDisplayTest, AnEmptySlotItemIsPlacedAndOrderedButDrawsNothing)
{
    GenericCosmeticDisplay& d = Slot(88);
    const CosmeticItemData beanie = Item(157);
    // The beanie goes on first so that there is a picture for the empty item to remove.
    d.Setup(&beanie, nullptr);
    ASSERT_NE(R(d).sprite, nullptr);
    CosmeticItemData empty = Item(7);
    empty.position_x = 0.5f;
    empty.position_y = 6.0f;
    empty.order_in_layer = 90;
    d.Setup(&empty, nullptr);
    EXPECT_EQ(R(d).sprite, nullptr);
    // The empty row's own order, 90, replaces the slot's 88 just as a drawn item's would.
    EXPECT_EQ(R(d).sortingOrder, 90);
    EXPECT_EQ(d.transform().localPosition(), (engine::Vec3{0.5f, 6.0f, 0.0f}));
    EXPECT_FALSE(d.isLoadingSprite);
    // An empty item is not a missing picture, so clearing the slot must not log an error.
    EXPECT_TRUE(log().Texts().empty());
}

TEST_F(CosmeticDisplayTest, SetDefaultClearsThePictureAndKeepsTheItem)
{
    GenericCosmeticDisplay& d = Slot();
    const CosmeticItemData top = Item(71);
    d.Setup(&top, nullptr);
    EXPECT_EQ(R(d).sprite->name, "top_basic_tee");
    d.SetDefault();
    EXPECT_EQ(R(d).sprite, nullptr);
    // Clearing touches the picture alone; the display can still say which item it was given.
    ASSERT_NE(d.GetCosmeticItemData(), nullptr);
    EXPECT_EQ(d.GetCosmeticItemData()->id, 71);
}

TEST_F(CosmeticDisplayTest, RefusedSetUpsAreLoggedAndChangeNothing)
{
    GenericCosmeticDisplay& d = Slot();
    const CosmeticItemData top = Item(71);
    d.Setup(&top, nullptr);

    d.Setup(nullptr, nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "Cosmetic Data is null"));

    // Raised by hand to imitate a load in progress, during which a second set-up must be turned
    // away.
    d.isLoadingSprite = true;   // a picture that never arrived
    const CosmeticItemData other = Item(72);
    d.Setup(&other, nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "A sprite is being loaded"));
    // The first item surviving here covers both refusals, the null one and the one during loading.
    EXPECT_EQ(d.GetCosmeticItemData()->id, 71) << "the request is dropped";
    EXPECT_EQ(R(d).sprite->name, "top_basic_tee");
}

TEST_F(CosmeticDisplayTest, AMissingPictureLeavesTheSlotEmptyAndFinishesLoading)
{
    GenericCosmeticDisplay& d = Slot();
    CosmeticItemData ghost = Item(71);
    ghost.filename = "top_that_was_never_drawn";
    d.Setup(&ghost, nullptr);
    EXPECT_EQ(R(d).sprite, nullptr);
    // The flag has to drop on failure too: left up, it would make the display refuse the item set
    // up next.
    EXPECT_FALSE(d.isLoadingSprite);
    const CosmeticItemData top = Item(71);
    d.Setup(&top, nullptr);
    EXPECT_EQ(R(d).sprite->name, "top_basic_tee") << "the next item is not refused";
}

TEST_F(CosmeticDisplayTest, SavingAnItemWritesTheSlotsPlaceToTheCatalogue)
{
    GenericCosmeticDisplay& d = Slot();
    const CosmeticItemData hat = Item(157);
    d.Setup(&hat, nullptr);
    // Moved after the set-up, because the set-up itself places the slot from the row. Saving reads
    // the position from the transform.
    d.transform().SetLocalPosition({0.25f, 7.5f, 0.0f});
    d.SaveData();
    // Read from the catalogue again, since the earlier item is a copy and would not show the
    // write.
    const CosmeticItemData stored = Item(157);
    EXPECT_FLOAT_EQ(stored.position_x, 0.25f);
    EXPECT_FLOAT_EQ(stored.position_y, 7.5f);
    EXPECT_TRUE(log().Has(LogLevel::Info, "<color=green><b>hat_beanie updated!</b></color>"));

    CosmeticItemData unknown = Item(157);
    // An id with no row behind it: the save gets as far as the catalogue, where the write fails.
    unknown.id = 5000;
    d.Setup(&unknown, nullptr);
    // The successful save above logged "updated!" as well, which would spoil the count below.
    log().Clear();
    d.SaveData();
    EXPECT_EQ(log().CountContaining("updated!"), 0u) << "a write that did not happen is not reported as done";
    EXPECT_EQ(log().CountContaining("Save item data failed"), 1u);

    RegisterPopupSpy();
    CosmeticItemData newRow = Item(157);
    newRow.id = 0;   // an authoring row never inserted
    d.Setup(&newRow, nullptr);
    d.SaveData();
    // The popup is waited for over some frames rather than expected at once, and the spy has to be
    // registered before the save that opens it.
    ASSERT_TRUE(game().RunUntil([] { return Popups().opened > 0; }, 30));
    EXPECT_EQ(Popups().last->type, PopupType::OK);
    EXPECT_EQ(Popups().last->text, "Save item data failed, invalid ID 0");
    // Still the height from the first save, so neither the unknown id nor id 0 altered this row.
    EXPECT_FLOAT_EQ(Item(157).position_y, 7.5f) << "nothing written";

    // A display without a set-up has no item to save, and it returns without logging or raising an
    // error.
    GenericCosmeticDisplay& fresh = Slot();
    log().Clear();
    fresh.SaveData();   // nothing remembered: nothing to do
    EXPECT_TRUE(log().Texts().empty());
}

TEST_F(CosmeticDisplayTest, ACardSlotShowsThePictureAsAnImageAtItsPlaceAndInTreeOrder)
{
    GameObject* artboard = GameObject::Create("Artboard");
    artboard->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {}, DollTemplates::ARTBOARD_SIZE);
    auto makeSlot = [&](const char* name, int order) {
        GameObject* slot = GameObject::Create(name, artboard);
        slot->AddComponent<engine::RectTransform>()->Place(DollTemplates::ARTBOARD_ORIGIN, {}, {});
        auto* image = slot->AddComponent<engine::Image>();
        auto* display = slot->AddComponent<CanvasImageCosmeticDisplay>();
        display->image = image;
        // Both orders are given by hand and start out equal, as for a slot that has no item yet.
        display->slotSortingOrder = order;
        display->defaultSortingOrder = order;
        return display;
    };
    // Creation order alone would leave the shoes last, at index 2, so the indices expected below
    // can only come from sorting.
    CanvasImageCosmeticDisplay* pants = makeSlot("pants", DollLayers::PANTS);
    CanvasImageCosmeticDisplay* top = makeSlot("top", DollLayers::TSHIRT);
    CanvasImageCosmeticDisplay* shoes = makeSlot("shoes", DollLayers::SHOE);   // out of order on purpose

    const CosmeticItemData boots = Item(146);   // knee boots: own order 32, over the trousers
    shoes->Setup(&boots, nullptr);
    engine::Image& image = *shoes->image;
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->name, "shoes_knee_boots");
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.rectTransform().sizeDelta, image.NativeSize());
    // Catalogue positions are in world units, and the card uses 100 canvas units for each of them.
    EXPECT_EQ(image.rectTransform().anchoredPosition, (engine::Vec2{boots.position_x * 100.0f, boots.position_y * 100.0f}));
    EXPECT_EQ(shoes->gameObject()->GetSiblingIndex(), 1) << "between the trousers (30) and the top (34)";
    EXPECT_EQ(shoes->GetSpriteRenderer(), nullptr);

    const CosmeticItemData sneakers = Item(141);   // no own order: back under the trousers
    shoes->Setup(&sneakers, nullptr);
    // The boots' order of 32 must not linger: with the slot's own order the shoes drop below the
    // trousers' 30, to index 0.
    EXPECT_EQ(shoes->gameObject()->GetSiblingIndex(), 0);

    const Color lilac{0.7f, 0.5f, 0.9f, 1.0f};
    shoes->SetColor(lilac);
    EXPECT_EQ(image.color, lilac);
    shoes->SetSortingOrder(4);
    // Siblings are ordered relative to each other, so a layer shared by the whole doll has nothing
    // to change here.
    EXPECT_EQ(shoes->gameObject()->GetSiblingIndex(), 0) << "a layer moves the whole card doll alike";

    shoes->SetDefault();
    // These two take part only as siblings to sort against; the casts keep the compiler from
    // warning about unused variables.
    EXPECT_FALSE(image.enabled()) << "an empty slot draws no box";
    (void)pants;
    (void)top;
}

TEST_F(CosmeticDisplayTest, AnEffectIsBuiltFromItsTemplateAndRecolouredThroughItsModifier)
{
    GameObject* host = GameObject::Create("EffectDisplay");
    auto* display = host->AddComponent<ObjectCosmeticDisplay>();
    CosmeticItemData snow = Item(262);
    display->Setup(&snow, nullptr);
    // Set-up replaces the effect object, so this pointer is good only until the next one.
    SpecialEffectModifier* effect = display->currentEffect.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->gameObject()->parent(), host);
    auto* particles = effect->gameObject()->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->startColor, effect->defaultColor) << "no tint, no saved colour: the effect's own colour";

    struct Case { const char* why; bool colourable; bool tinted; bool savedColour; Color expected; };
    const Color saved{0.3f, 0.8f, 0.4f, 1.0f};
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // The default colour is copied into the table now, while the first effect exists; the loop's
    // set-ups replace that effect.
    const Case cases[] = {
        {"a colourable effect with a saved colour", true, true, true, saved},
        {"a saved colour on an effect that is not colourable", false, false, true, effect->defaultColor},
        {"an effect with its own tint", false, true, false, red},
    };
    EquipSlotSaveData slot(C::effect);
    slot.SetColor(saved);
    for (const Case& c : cases) {
        CosmeticItemData row = snow;
        row.is_colorable = c.colourable;
        // Only saturation and value are raised, so the expected red relies on the snow row having
        // hue 0.
        if (c.tinted) {
            row.color_sat = 255.0f;
            row.color_val = 255.0f;
        }
        display->Setup(&row, c.savedColour ? &slot : nullptr);
        // Fetched again after the set-up, because the effect from the previous round has been
        // replaced.
        SpecialEffectModifier* now = display->currentEffect.Get();
        ASSERT_NE(now, nullptr) << c.why;
        auto* p = now->gameObject()->GetComponentInChildren<engine::ParticleSystem>();
        EXPECT_TRUE(Near(p->startColor, c.expected)) << c.why << ": " << ToText(p->startColor);
    }
    display->SetColor(saved);
    EXPECT_TRUE(Near(display->currentEffect->gameObject()->GetComponentInChildren<engine::ParticleSystem>()->startColor, saved));
    // Replaced effects leave the tree with the frame, not at the call. Four set-ups have run by
    // now, and one child must remain.
    game().Frame();
    EXPECT_EQ(host->childCount(), 1u) << "each set-up replaced the effect before it";

    display->Setup(&snow, nullptr);
    GameObject* shown = display->currentEffect->gameObject();
    const CosmeticItemData none = Item(239);
    display->Setup(&none, nullptr);
    // The display lets go of the effect at once, but the object lives until the next frame, which
    // is why it can still be asked below whether it is active.
    EXPECT_EQ(display->currentEffect.Get(), nullptr);
    EXPECT_FALSE(shown->activeSelf()) << "the old effect stops drawing at once";
    game().Frame();
    EXPECT_EQ(host->childCount(), 0u);
    // The empty item is remembered like any other, although it shows no effect.
    EXPECT_EQ(display->GetCosmeticItemData()->id, 239);
    display->SetColor(saved);   // nothing shown: nothing to colour
    display->SetDefaultColor();
    EXPECT_TRUE(log().Texts().empty());
}

TEST_F(CosmeticDisplayTest, AnEffectDisplayRefusesWhatDoesNotApplyToEffects)
{
    auto* display = GameObject::Create("EffectDisplay")->AddComponent<ObjectCosmeticDisplay>();
    EXPECT_EQ(display->GetSpriteRenderer(), nullptr);
    display->SetSortingOrder(2);
    display->SaveData();
    // The whole log is compared, so each of the three calls must log exactly one line, in call
    // order.
    EXPECT_EQ(log().Texts(), (std::vector<std::string>{"GetSpriteRenderer is not implemented for effects",
                                                        "SetSortingOrder is not implemented for effects",
                                                        "SaveData is not implemented for effects"}));
    log().Clear();
    CosmeticItemData unknown = Item(262);
    // The row's filename is the last part of the template path, so an unknown name ends in the
    // error below and leaves no current effect.
    unknown.filename = "Fireworks";
    display->Setup(&unknown, nullptr);
    EXPECT_EQ(display->currentEffect.Get(), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "Template BackgroundEffects/Fireworks not found"));
}

TEST_F(CosmeticDisplayTest, TheModifierRaisesColoursOnlyToItsListeners)
{
    auto* modifier = GameObject::Create("Effect")->AddComponent<SpecialEffectModifier>();
    modifier->SetColor(Color::Black());   // no listeners: nothing happens
    modifier->defaultColor = Color{0.5f, 0.5f, 1.0f, 1.0f};
    std::vector<Color> heard;
    modifier->onColorChange.Subscribe([&](Color c) { heard.push_back(c); }).Release();
    modifier->SetColor(Color::White());
    modifier->SetDefaultColor();
    // Black was set before anyone listened and is not replayed. Resetting goes through the same
    // event as setting, so listeners hear the default colour like any other.
    EXPECT_EQ(heard, (std::vector<Color>{Color::White(), modifier->defaultColor}));
}

TEST_F(CosmeticDisplayTest, EveryShowroomEffectIsARealParticleEffectThatFollowsItsColour)
{
    for (const auto& row : SQLDatabaseWrapper::GetCosmeticItemsByCategory(C::effect)) {
        // The category also holds an empty choice, which has no template to build.
        if (CosmeticItemData::IsEmptySlot(row.filename)) continue;
        SCOPED_TRACE(row.filename);
        GameObject* effect = game()->resources().Instantiate("BackgroundEffects/" + row.filename);
        ASSERT_NE(effect, nullptr);
        auto* modifier = effect->GetComponent<SpecialEffectModifier>();
        ASSERT_NE(modifier, nullptr);
        // An effect may consist of several particle systems, and the colour has to reach each of
        // them, not just the first.
        const auto systems = effect->GetComponentsInChildren<engine::ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        for (const auto* p : systems) {
            ASSERT_NE(p->sprite, nullptr) << "its particle picture is loaded";
            EXPECT_EQ(p->sortingOrder, BackgroundEffects::SORTING_ORDER);
        }
        // Two frames are too short for a slow build-up, so particles present by now show that the
        // effect does not begin empty.
        game().Frames(2);
        EXPECT_GT(systems.front()->particleCount(), 0u) << "it starts full";
        const Color teal{0.1f, 0.7f, 0.7f, 1.0f};
        modifier->SetColor(teal);
        // Exact equality holds here because the colour goes straight to the particles and not
        // through a saved slot.
        for (const auto* p : systems) EXPECT_EQ(p->startColor, teal);
        // Removed before the next row is built, so effects do not pile up in the scene.
        engine::GameObject::Destroy(effect);
    }
    EXPECT_TRUE(log().Texts().empty());
}

} // namespace
} // namespace game::test

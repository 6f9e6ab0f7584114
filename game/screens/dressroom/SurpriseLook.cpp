/*
 * Fills a doll's equip slots with a random look that the seed decides. Dress runs a short-lived
 * Dresser, whose constructor turns locked tabs into categories and draws the palette; Run then
 * settles the hair, the outfit and the remaining categories, and changes slots through Wear alone.
 * All choices draw from one generator, so the order of the draws is part of the result: adding,
 * removing or moving one changes the look a seed gives. OwnedWardrobe gathers the items beforehand
 * and is the part that reads the catalogue and the ownership.
 */
#include "game/screens/dressroom/SurpriseLook.h"

#include "game/catalogue/Const.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/components/Random.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/DecimalKeyLess.h"
#include "game/savedata/User.h"

#include <cmath>
#include <optional>

namespace game {

namespace {

using C = CosmeticCategories;

/// A palette colour, each part 0..1.
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};

float Between(Random& rng, float low, float high) { return low + (high - low) * static_cast<float>(rng.NextDouble()); }

// floor also brings negative hues back into range: -0.05 becomes 0.95, as 1.2 becomes 0.2.
float WrapHue(float hue) { return hue - std::floor(hue); }

/// Four colours around one random base: analogous (the base and its neighbours a twelfth of the wheel
/// away) or complementary (the base, its opposite, and a neighbour of each), all pastel.
std::vector<Hsv> MakePalette(Random& rng)
{
    const float base = static_cast<float>(rng.NextDouble());
    const bool complementary = rng.NextDouble() < 0.5;
    constexpr float STEP = 1.0f / 12.0f;
    // In twelfths of the wheel the offsets are 0, 6, 1, 5 when complementary and 0, 1, -1, 2 when
    // analogous. A complementary base of 0.9 thus gives the hues 0.9, 0.4, 0.983 and 0.317 after
    // wrapping.
    const float offsets[4] = {0.0f, complementary ? 0.5f : STEP, complementary ? STEP : -STEP,
                              complementary ? 0.5f - STEP : 2.0f * STEP};
    std::vector<Hsv> palette;
    for (const float offset : offsets) {
        const float s = Between(rng, SurpriseLook::MIN_SATURATION, SurpriseLook::MAX_SATURATION);
        const float v = Between(rng, SurpriseLook::MIN_VALUE, SurpriseLook::MAX_VALUE);
        palette.push_back({WrapHue(base + offset), s, v});
    }
    return palette;
}

const CosmeticItemData* SameStyle(const std::vector<CosmeticItemData>& items, std::string_view style)
{
    // HairStyle is also empty for a filename without '_', so an empty style would otherwise match
    // such an item. The first match wins, and the result points into `items`.
    if (style.empty()) return nullptr;
    for (const CosmeticItemData& item : items)
        if (SurpriseLook::HairStyle(item.filename) == style) return &item;
    return nullptr;
}

// Holds the doll and the wardrobe by reference, so both must outlive it.
class Dresser {
public:
    Dresser(CharacterData& doll, const SurpriseLook::Wardrobe& wardrobe, const std::set<C>& lockedTabs, uint32_t seed)
        : m_doll(doll), m_wardrobe(wardrobe), m_rng(seed)
    {
        for (const C category : SurpriseLook::LockedCategories(lockedTabs)) m_locked.insert(category);
        // Drawn before any item is chosen, so that all the coloured items share one palette.
        m_palette = MakePalette(m_rng);
    }

    void Run()
    {
        Hair();
        Outfit();
        for (const C category : Const::AvailableCategoriesInGame) {
            // Hair and Outfit have already settled these five; picking again here would break
            // their pairing. A skipped category draws nothing, so a lock also shifts the choices
            // made for the categories after it.
            if (category == C::hair_1 || category == C::hair_2 || category == C::tshirt || category == C::pants ||
                category == C::dress || Locked(category))
                continue;
            const CosmeticItemData* item = Pick(category, SurpriseLook::WearChance(category));
            Wear(category, item, ColourFor(item));
        }
    }

private:
    bool Locked(C category) const { return m_locked.count(category) > 0; }

    const std::vector<CosmeticItemData>& Items(C category) const
    {
        // Static, so that a category missing from the wardrobe can still be returned by reference.
        static const std::vector<CosmeticItemData> none;
        const auto it = m_wardrobe.find(category);
        return it == m_wardrobe.end() ? none : it->second;
    }

    /// The slot the record has for a category, without creating it.
    const EquipSlotSaveData* Slot(C category) const
    {
        const auto it = m_doll.equipSlots.find(DecimalKey(Const::CategoryToInt(category)));
        return it == m_doll.equipSlots.end() ? nullptr : &it->second;
    }
    bool Wears(C category) const
    {
        const EquipSlotSaveData* slot = Slot(category);
        return slot && slot->item_id > 0;
    }

    /// One item of the category with probability `chance`, or none; none for an empty wardrobe.
    const CosmeticItemData* Pick(C category, double chance)
    {
        const auto& items = Items(category);
        if (items.empty()) return nullptr;
        // A chance of 1 makes no draw here. With 0.35, a draw of 0.34 goes on to pick an item and
        // a draw of 0.35 leaves the slot bare.
        if (chance < 1.0 && m_rng.NextDouble() >= chance) return nullptr;
        return &items[static_cast<size_t>(m_rng.Next(0, static_cast<int>(items.size())))];
    }

    std::optional<Hsv> ColourFor(const CosmeticItemData* item)
    {
        // No item, or one that can't be coloured, takes no draw from the generator.
        if (!item || !item->is_colorable) return std::nullopt;
        return m_palette[static_cast<size_t>(m_rng.Next(0, static_cast<int>(m_palette.size())))];
    }

    // Overwrites the slot, or empties it when `item` is null. It doesn't look at the locks, so
    // callers must check Locked first.
    void Wear(C category, const CosmeticItemData* item, std::optional<Hsv> colour)
    {
        EquipSlotSaveData& slot = m_doll.GetEquipSlot(category);
        if (item) slot.SetEquipItem(*item);
        else slot.Unequip();
        // A fresh look: an item without a palette colour shows its own tint, not the last item's colour.
        const Hsv c = item && item->is_colorable && colour ? *colour : Hsv{};
        // The record keeps colour parts as 0..255, so a hue of 0.5 is stored as 127.5. Hair
        // divides by the same 255 when it reads a kept colour back.
        slot.color_hue = c.h * 255.0f;
        slot.color_sat = c.s * 255.0f;
        slot.color_val = c.v * 255.0f;
        slot.layer_nudge.reset();   // the new item sits in its slot's own place
    }

    /// Front and back from one style. A locked half decides the other's style (and colour, so they match);
    /// a locked empty half leaves the other empty too.
    void Hair()
    {
        const bool frontLocked = Locked(C::hair_1);
        const bool backLocked = Locked(C::hair_2);
        if (frontLocked && backLocked) return;
        // One draw for both halves, so they match; a locked half with a colour of its own replaces
        // it below.
        std::optional<Hsv> colour = m_palette[static_cast<size_t>(m_rng.Next(0, static_cast<int>(m_palette.size())))];
        if (!frontLocked && !backLocked) {
            const CosmeticItemData* front = Pick(C::hair_1, SurpriseLook::WearChance(C::hair_1));
            // The back is looked up, not drawn: "hairf_bob" finds "hairb_bob" by the shared "bob".
            // With no front, or no back of that style, the back slot is emptied.
            const CosmeticItemData* back = front ? SameStyle(Items(C::hair_2), SurpriseLook::HairStyle(front->filename)) : nullptr;
            Wear(C::hair_1, front, colour);
            Wear(C::hair_2, back, colour);
            return;
        }
        const C keptCategory = frontLocked ? C::hair_1 : C::hair_2;
        const C freeCategory = frontLocked ? C::hair_2 : C::hair_1;
        const EquipSlotSaveData* kept = Slot(keptCategory);
        // Stays empty when the locked half is missing, bare or has no filename; SameStyle then
        // finds nothing and Wear empties the free half.
        std::string_view style;
        if (kept && kept->item_id > 0 && kept->item_filename) style = SurpriseLook::HairStyle(*kept->item_filename);
        if (kept && kept->HasCustomColor())
            colour = Hsv{kept->color_hue / 255.0f, kept->color_sat / 255.0f, kept->color_val / 255.0f};
        Wear(freeCategory, SameStyle(Items(freeCategory), style), colour);
    }

    /// A dress, or a top and bottoms; a locked slot that wears something decides which.
    void Outfit()
    {
        const bool topLocked = Locked(C::tshirt);
        const bool pantsLocked = Locked(C::pants);
        const bool dressLocked = Locked(C::dress);
        bool dress = false;
        // The order of the cases matters: a locked, worn dress is tested first and wins. After
        // that, a dress slot locked bare, or a locked top or trousers being worn, rules a dress
        // out. Only when no lock decides is there a choice left to draw.
        if (dressLocked && Wears(C::dress)) {
            dress = true;
        } else if (dressLocked || (topLocked && Wears(C::tshirt)) || (pantsLocked && Wears(C::pants))) {
            dress = false;
        } else {
            const bool haveDress = !Items(C::dress).empty();
            // A locked slot that gets here is bare and will stay so, and therefore doesn't count
            // as a possible separate.
            const bool haveSeparates = (!topLocked && !Items(C::tshirt).empty()) || (!pantsLocked && !Items(C::pants).empty());
            // The draw happens only when both outfits are possible. With nothing but dresses to
            // choose from a dress is certain, and without any dress the separates branch runs.
            dress = haveDress && (!haveSeparates || m_rng.NextDouble() < SurpriseLook::DRESS_CHANCE);
        }
        if (dress) {
            if (!dressLocked) {
                const CosmeticItemData* item = Pick(C::dress, 1.0);
                Wear(C::dress, item, ColourFor(item));
            }
            // Takes off what the doll wore before, so that an unlocked top or trousers don't stay
            // on with the dress.
            if (!topLocked) Wear(C::tshirt, nullptr, std::nullopt);
            if (!pantsLocked) Wear(C::pants, nullptr, std::nullopt);
            return;
        }
        if (!dressLocked) Wear(C::dress, nullptr, std::nullopt);
        for (const C category : {C::tshirt, C::pants}) {
            if (Locked(category)) continue;
            // Pick returns null for a category with no items, and Wear then empties that slot.
            const CosmeticItemData* item = Pick(category, 1.0);
            Wear(category, item, ColourFor(item));
        }
    }

    CharacterData& m_doll;
    const SurpriseLook::Wardrobe& m_wardrobe;
    Random m_rng;
    std::set<C> m_locked;
    std::vector<Hsv> m_palette;
};

} // namespace

double SurpriseLook::WearChance(CosmeticCategories category)
{
    // Lowering a 1.0 that Pick receives does more than leave the slot bare at times: it adds a
    // draw, which changes every later choice for the same seed.
    switch (category) {
    case C::skin:
    case C::brows:
    case C::eyes:
    case C::lip:
    case C::tshirt:
    case C::pants:
    case C::dress: return 1.0;
    case C::hair_1: return 0.95;
    case C::shoe: return 0.9;
    case C::sock: return 0.5;
    case C::purse: return 0.35;
    case C::hat: return 0.3;
    case C::coat: return 0.3;
    case C::face_deco: return 0.3;
    case C::scarf: return 0.2;
    case C::wing: return 0.15;
    default: return 0.15;   // each of the six small face decorations
    }
}

std::vector<CosmeticCategories> SurpriseLook::LockedCategories(const std::set<CosmeticCategories>& lockedTabs)
{
    std::vector<CosmeticCategories> out;
    for (const C tab : lockedTabs) {
        // Dresser tests categories, not tabs, so this tab has to be spelled out as its
        // subcategories to lock them all.
        if (tab == C::face_deco) out.insert(out.end(), Const::faceDecoSubcategories.begin(), Const::faceDecoSubcategories.end());
        else out.push_back(tab);
    }
    return out;
}

void SurpriseLook::Dress(CharacterData& doll, const Wardrobe& wardrobe, const std::set<CosmeticCategories>& lockedTabs,
                         uint32_t seed)
{
    Dresser(doll, wardrobe, lockedTabs, seed).Run();
}

std::string_view SurpriseLook::HairStyle(std::string_view filename)
{
    const size_t cut = filename.find('_');
    // Only the first '_' cuts, so "hairf_long_curl" gives "long_curl". The view points into the
    // caller's characters and must not outlive them.
    return cut == std::string_view::npos ? std::string_view{} : filename.substr(cut + 1);
}

SurpriseLook::Wardrobe SurpriseLook::OwnedWardrobe()
{
    Wardrobe wardrobe;
    for (const C category : Const::AvailableCategoriesInGame) {
        // Makes an entry even when the player owns nothing in the category; Pick treats an empty
        // list as nothing to wear.
        auto& items = wardrobe[category];
        for (CosmeticItemData& row : SQLDatabaseWrapper::GetCosmeticItemsByCategory(category)) {
            if (CosmeticItemData::IsEmptySlot(row.filename) || row.id == Const::TEST_DOLL_BODY_ID) continue;
            // Ownership is asked before the move, which may leave the row without its contents.
            if (User::HasItem(row)) items.push_back(std::move(row));
        }
    }
    return wardrobe;
}

} // namespace game

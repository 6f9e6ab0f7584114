#pragma once
#include "game/catalogue/CosmeticCategories.h"
#include "game/catalogue/CosmeticItemData.h"

#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace game {

struct CharacterData;

/// "Surprise me": dresses a doll in one go from what the player owns. Every slot that is not locked gets one
/// item of its category, or nothing with a chance that suits the slot (a face always has eyes, a doll
/// seldom has wings), and the slot rules hold: a dress and a top or trousers are never worn together, and
/// the front and back hair come from one style (the catalogue's "hairf_<style>" and "hairb_<style>").
/// Colourable items get colours of one pastel palette around a random base hue, analogous or
/// complementary, so the look hangs together; other items keep their own tint.
///
/// A locked tab keeps its slots exactly as they are (every field, and a slot the record lacks stays
/// missing); the face-decoration tab locks its seven slots. Unlocked slots the look touches are created when
/// missing. The same wardrobe, locks and seed give the same look. Pure: no catalogue or save access, so any
/// thread may call Dress. Cost: one pass over the 23 slots.
class SurpriseLook {
public:
    SurpriseLook() = delete;

    /// The items the look may choose from, per category: owned, wearable (no empty-slot items) rows.
    using Wardrobe = std::map<CosmeticCategories, std::vector<CosmeticItemData>>;

    /// The analytics event of one surprise look, with the number of locked tabs as "locked_tabs".
    static constexpr std::string_view EVENT_NAME = "DressRoom_SurpriseMe_Click";
    static constexpr std::string_view EVENT_PARAM_LOCKED = "locked_tabs";

    /// Chance (0..1) that an unlocked slot of `category` wears something when the wardrobe has anything for
    /// it. Tops and bottoms, the dress and the hair are decided together (see Dress).
    static double WearChance(CosmeticCategories category);
    /// Chance that a free outfit is a dress rather than a top and bottoms, when both can be worn.
    static constexpr double DRESS_CHANCE = 0.35;
    /// The pastel range: saturation and value of every palette colour (0..1).
    static constexpr float MIN_SATURATION = 0.22f;
    static constexpr float MAX_SATURATION = 0.45f;
    static constexpr float MIN_VALUE = 0.90f;
    static constexpr float MAX_VALUE = 1.00f;

    /// The categories a tab's lock keeps: the face-decoration tab's seven, any other tab its own category.
    static std::vector<CosmeticCategories> LockedCategories(const std::set<CosmeticCategories>& lockedTabs);

    /// Dresses `doll` (see the class comment). `lockedTabs` are tab categories (Const::CategoryTabsInGame).
    static void Dress(CharacterData& doll, const Wardrobe& wardrobe, const std::set<CosmeticCategories>& lockedTabs,
                      uint32_t seed);

    /// The style a hair item belongs to: its filename after the first '_' ("hairf_bob" -> "bob"); empty
    /// for a name without one.
    static std::string_view HairStyle(std::string_view filename);

    /// The player's wardrobe from the catalogue: every item of the doll's 23 categories the player owns
    /// (User::HasItem), without empty-slot items and the debug test body. Main thread (catalogue and save).
    static Wardrobe OwnedWardrobe();
};

} // namespace game

#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// The cosmetic categories: one per doll slot, plus the showroom's background and effect.
///
/// The integer values are stored in the catalogue database (`CosmeticCategoryData.id`,
/// `CosmeticItemData.category_id`) and, as decimal text, as equip-slot keys in the save document. They are
/// data: never renumber a member. Any int converts to a category (Const::IntToCategory); a value without a
/// member travels on as an unnamed category and finds no tab, slot or renderer.
enum class CosmeticCategories : int32_t {
    none = 0,
    skin = 1,          ///< the doll's body (slot baseBody)
    brows = 2,
    eyes = 3,
    lip = 4,           ///< mouth
    face_deco = 5,     ///< face decoration; also the tab of the six decoration sub-categories
    scarf = 6,
    hat = 7,
    hair_1 = 10,       ///< front hair
    hair_2 = 11,       ///< back hair
    tshirt = 20,       ///< top
    pants = 21,        ///< trousers or skirt
    dress = 23,
    coat = 24,
    sock = 30,
    shoe = 31,
    wing = 40,
    purse = 41,
    background = 50,   ///< showroom background, not a doll slot
    pet = 51,          ///< defined, but in no list and no slot
    effect = 52,       ///< showroom particle effect, not a doll slot
    foreheadDeco = 61,
    eyesDeco = 62,
    cheeksDeco = 63,
    lipDeco = 64,
    noseDeco = 65,
    hairDeco = 66,
};

/// The member's name ("hair_1", "foreheadDeco"), for log and error messages; the decimal value for an
/// integer that names no member ("8"), as an enumeration prints an unnamed value.
std::string ToString(CosmeticCategories category);

/// The member's name, or null for a value that names no member. No allocation.
const char* MemberName(CosmeticCategories category);

} // namespace game

/// Log lines format a category by its member name: Log::Error("Category data not found {0}", category).
template <>
struct fmt::formatter<game::CosmeticCategories> : fmt::formatter<std::string_view> {
    template <class FormatContext>
    auto format(game::CosmeticCategories category, FormatContext& ctx) const
    {
        const std::string text = game::ToString(category);
        return fmt::formatter<std::string_view>::format(std::string_view(text), ctx);
    }
};

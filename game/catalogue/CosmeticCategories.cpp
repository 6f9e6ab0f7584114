/*
 * Turns a category value into text: one switch supplies the literal for a known member, and the
 * string form falls back to decimal digits when the switch finds none.
 */
#include "game/catalogue/CosmeticCategories.h"

namespace game {

const char* MemberName(CosmeticCategories category)
{
    using C = CosmeticCategories;
    // With no default label, a compiler that warns about unhandled enumerators can flag a member
    // added to the enum but not here.
    switch (category) {
    case C::none: return "none";
    case C::skin: return "skin";
    case C::brows: return "brows";
    case C::eyes: return "eyes";
    case C::lip: return "lip";
    case C::face_deco: return "face_deco";
    case C::scarf: return "scarf";
    case C::hat: return "hat";
    case C::hair_1: return "hair_1";
    case C::hair_2: return "hair_2";
    case C::tshirt: return "tshirt";
    case C::pants: return "pants";
    case C::dress: return "dress";
    case C::coat: return "coat";
    case C::sock: return "sock";
    case C::shoe: return "shoe";
    case C::wing: return "wing";
    case C::purse: return "purse";
    case C::background: return "background";
    case C::pet: return "pet";
    case C::effect: return "effect";
    case C::foreheadDeco: return "foreheadDeco";
    case C::eyesDeco: return "eyesDeco";
    case C::cheeksDeco: return "cheeksDeco";
    case C::lipDeco: return "lipDeco";
    case C::noseDeco: return "noseDeco";
    case C::hairDeco: return "hairDeco";
    }
    return nullptr;
}

std::string ToString(CosmeticCategories category)
{
    // The null test has to precede the conversion, because building a std::string from a null
    // pointer is undefined. Value 22 matches no case, so it yields "22".
    if (const char* name = MemberName(category)) return name;
    return std::to_string(static_cast<int32_t>(category));
}

} // namespace game

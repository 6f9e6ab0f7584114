#pragma once
#include "game/catalogue/CosmeticCategories.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

namespace game {

/// The stacking of one doll: the sorting order of each slot inside the doll's layer (0..99), back to front,
/// with gaps so that an item's own order_in_layer can slip between two slots (bunny ears at 78 sit under
/// the front hair at 80). A doll in stacking layer n adds n * LAYER_STRIDE to every slot, so the dolls of a
/// stage never interleave. These are the slot orders the art is drawn for; the doll templates set them.
struct DollLayers {
    /// Sorting orders a doll layer spans; stacking layer n adds n times this.
    static constexpr int32_t LAYER_STRIDE = 100;

    static constexpr int32_t WING = 5;
    static constexpr int32_t HAIR_BACK = 10;
    static constexpr int32_t BODY = 20;
    static constexpr int32_t SOCK = 24;
    static constexpr int32_t SHOE = 26;
    static constexpr int32_t PANTS = 30;
    static constexpr int32_t TSHIRT = 34;
    static constexpr int32_t DRESS = 38;
    static constexpr int32_t COAT = 44;
    static constexpr int32_t SCARF = 50;
    static constexpr int32_t PURSE = 54;
    static constexpr int32_t LIP = 60;
    static constexpr int32_t EYES = 62;
    static constexpr int32_t BROWS = 64;
    static constexpr int32_t FACE_DECO = 66;
    static constexpr int32_t CHEEKS_DECO = 67;
    static constexpr int32_t NOSE_DECO = 68;
    static constexpr int32_t LIP_DECO = 69;
    static constexpr int32_t EYES_DECO = 70;
    static constexpr int32_t FOREHEAD_DECO = 71;
    static constexpr int32_t HAIR_FRONT = 80;
    static constexpr int32_t HAIR_DECO = 84;
    static constexpr int32_t HAT = 88;

    /// The slot order of a doll category; -1 for a category that is not a doll slot.
    static constexpr int32_t ForCategory(CosmeticCategories category)
    {
        using C = CosmeticCategories;
        switch (category) {
        case C::wing: return WING;
        case C::hair_2: return HAIR_BACK;
        case C::skin: return BODY;
        case C::sock: return SOCK;
        case C::shoe: return SHOE;
        case C::pants: return PANTS;
        case C::tshirt: return TSHIRT;
        case C::dress: return DRESS;
        case C::coat: return COAT;
        case C::scarf: return SCARF;
        case C::purse: return PURSE;
        case C::lip: return LIP;
        case C::eyes: return EYES;
        case C::brows: return BROWS;
        case C::face_deco: return FACE_DECO;
        case C::cheeksDeco: return CHEEKS_DECO;
        case C::noseDeco: return NOSE_DECO;
        case C::lipDeco: return LIP_DECO;
        case C::eyesDeco: return EYES_DECO;
        case C::foreheadDeco: return FOREHEAD_DECO;
        case C::hair_1: return HAIR_FRONT;
        case C::hairDeco: return HAIR_DECO;
        case C::hat: return HAT;
        default: return -1;
        }
    }

    /// Every slot's order, back to front.
    static constexpr int32_t SLOT_ORDERS[] = {WING, HAIR_BACK, BODY, SOCK, SHOE, PANTS, TSHIRT, DRESS,
                                              COAT, SCARF, PURSE, LIP, EYES, BROWS, FACE_DECO, CHEEKS_DECO,
                                              NOSE_DECO, LIP_DECO, EYES_DECO, FOREHEAD_DECO, HAIR_FRONT, HAIR_DECO, HAT};

    /// The order of an item at `order` nudged one step (`nudge` +1: just above the nearest slot above it, -1:
    /// just below the nearest slot beneath). Nothing when there is no such slot, or no free order between it
    /// and the slot beyond (the face decorations stand one apart): a nudge never shares a slot's order, and
    /// never leaves the doll's layer.
    static constexpr std::optional<int32_t> Nudged(int32_t order, int32_t nudge)
    {
        if (nudge == 0) return order;
        if (nudge > 0) {
            for (size_t i = 0; i < std::size(SLOT_ORDERS); ++i) {
                if (SLOT_ORDERS[i] <= order) continue;
                const int32_t beyond = i + 1 < std::size(SLOT_ORDERS) ? SLOT_ORDERS[i + 1] : LAYER_STRIDE;
                if (SLOT_ORDERS[i] + 1 >= beyond) return std::nullopt;
                return SLOT_ORDERS[i] + 1;
            }
            return std::nullopt;
        }
        for (size_t i = std::size(SLOT_ORDERS); i-- > 0;) {
            if (SLOT_ORDERS[i] >= order) continue;
            const int32_t beyond = i > 0 ? SLOT_ORDERS[i - 1] : -1;
            if (SLOT_ORDERS[i] - 1 <= beyond) return std::nullopt;
            return SLOT_ORDERS[i] - 1;
        }
        return std::nullopt;
    }
};

} // namespace game
